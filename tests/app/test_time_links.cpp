// Choosing a moment with the sliders and the Kp chart, the now icons, and the
// info icons' web links (checked against a server on 127.0.0.1).
#include "AppTestSupport.h"

#include "../forecast/download_test_server.h"
#include "app/WebLinks.h"
#include "astro/DateTime.h"
#include "forecast/KpForecast.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

using apptest::RecordingBrowser;
using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Holds every check until the test answers it.
class HeldLinkCheck : public app::ILinkCheck {
public:
    // Only notes the address and keeps the callback, so a test can act between the click and the
    // answer.
    void Check(const QUrl& url, std::function<void(bool)> done) override
    {
        asked << url.toString();
        pending.push_back(std::move(done));
    }
    void AnswerAll(bool ok)
    {
        while (!pending.empty()) {
            // The callback is taken off the queue before it runs, so it may ask for another check
            // without disturbing the queue. The loop then answers that one too.
            auto done = std::move(pending.front());
            pending.pop_front();
            done(ok);
        }
    }
    // Keeps the addresses after they are answered, so its size is the number of checks asked for
    // since the start.
    QStringList asked;
    std::deque<std::function<void(bool)>> pending;
};

// A shown window past its start-up step, with a recording browser and a held link check in place
// of the real ones. Both are shared pointers, so a test can still use them when the window is
// gone. The window is declared last and so destroyed first.
struct Window {
    WindowFixture fx;
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<HeldLinkCheck> links = std::make_shared<HeldLinkCheck>();
    std::unique_ptr<app::TForm1> w;

    Window()
    {
        app::AppServices s = fx.Services();
        s.browser = browser;
        s.linkCheck = links;
        w = std::make_unique<app::TForm1>(s);
        w->show();
        // The start-up runs in the event loop, so the wait has to keep events going. EXPECT is
        // used because the ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
        // With the timer stopped, time moves only when a test calls the tick itself.
        w->Timer1->stop();
        w->Timer1Timer();  // the start-up step: running normally from here on
        w->Timer1->stop();
        // Drops whatever was spoken during the start-up, so the tests see their own announcements
        // only.
        fx.speech->spoken.clear();
    }
};

astro::TDateTime Moment(int y, int mo, int d, int h, int mi)
{
    return astro::EncodeDateTime(y, mo, d, h, mi, 0);
}

}  // namespace

TEST(TimeSelection, TrackingWritesOnlyItsClockText)
{
    Window win;
    app::TForm1& w = *win.w;
    const astro::TDateTime before = w.CalcDateTime;
    // The 59 seconds show that the clock text cuts them off: 49559 seconds read 13:45, not 13:46.
    w.TimeOfDay1->SetValue(13 * 3600 + 45 * 60 + 59);
    w.TimeOfDay1Tracking();
    EXPECT_EQ(w.Text15->Text(), "13:45");
    // Compared exactly, since tracking must not write the moment at all, not even the same one
    // recalculated.
    EXPECT_EQ(w.CalcDateTime, before);
    w.TimeOfDay2->SetValue(3600);
    w.TimeOfDay2Tracking();
    EXPECT_EQ(w.Text16->Text(), "01:00");
    EXPECT_EQ(w.Text15->Text(), "13:45");
}

namespace {

// "hh:mm" of a second of the day, worked out by hand.
QString HandClock(int second)
{
    // Example: 49559 / 3600 is 13, the rest 2759 / 60 is 45, giving "13:45". Worked out apart from
    // the program's own formatting, so the two can be checked against each other.
    return QString::asprintf("%02d:%02d", second / 3600, second % 3600 / 60);
}

// The centre of a slider's thumb, from the style that draws it.
QPoint ThumbCentre(QSlider& s)
{
    // Asking the style keeps the test independent of the thumb's size and of the margins in a
    // particular style.
    QStyleOptionSlider opt;
    opt.initFrom(&s);
    opt.orientation = s.orientation();
    opt.minimum = s.minimum();
    opt.maximum = s.maximum();
    opt.sliderPosition = s.sliderPosition();
    opt.sliderValue = s.value();
    opt.subControls = QStyle::SC_All;
    return s.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &s).center();
}

}  // namespace

TEST(TimeSelection, DraggedThumbShowsItsOwnTimeOnBothSliders)
{
    Window win;
    app::TForm1& w = *win.w;
    struct Case {
        int tab;
        app::TimeSlider* slider;
        app::TextLabel* clock;
    } cases[] = {{1, w.TimeOfDay1, w.Text15}, {2, w.TimeOfDay2, w.Text16}};
    // Each slider is dragged on its own tab and has its own clock text, so wiring one to the
    // other's text would show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider->objectName().toStdString());
        w.SetTabIndex(c.tab);
        // The slider gets its real width only when its tab is laid out. The moves below go up to
        // 100 pixels, so a narrower one would be of no use.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.slider->isVisible() && c.slider->width() > 100; }, 30000));
        // Starts away from the left end; the grab point is taken afterwards, because the thumb
        // moves with the value.
        c.slider->SetValue(2 * 3600);
        const astro::TDateTime before = w.CalcDateTime;
        const QPoint grab = ThumbCentre(*c.slider);
        QTest::mousePress(c.slider, Qt::LeftButton, Qt::NoModifier, grab);
        // A press beside the thumb would not start a drag, and the moves below would then prove
        // nothing.
        ASSERT_TRUE(c.slider->isSliderDown());
        int last = c.slider->sliderPosition();
        // Four moves to the right, then one back to the left: each lands the
        // thumb on a new second of the day, and the clock shows that one.
        for (const int dx : {25, 50, 75, 100, 40}) {
            // The offsets count from the grab point, not from the last move, so 40 after 100 is a
            // move to the left.
            QTest::mouseMove(c.slider, grab + QPoint(dx, 0));
            const int pos = c.slider->sliderPosition();
            // If the thumb had not moved, the old clock text would still match and the check below
            // would pass for nothing.
            ASSERT_NE(pos, last) << "the move did not reach the thumb";
            EXPECT_EQ(c.clock->Text(), HandClock(pos)) << "thumb at " << pos;
            last = pos;
        }
        // Only the clock text moved with the thumb.
        EXPECT_EQ(w.CalcDateTime, before);
        QTest::mouseRelease(c.slider, Qt::LeftButton, Qt::NoModifier, grab + QPoint(40, 0));
        // Runs the event loop once, so that work queued by the release is done before the checks.
        QTest::qWait(0);
        // Letting go chooses the moment where the thumb stands.
        EXPECT_EQ(w.Text15->Text(), HandClock(last));
        EXPECT_EQ(w.Text16->Text(), HandClock(last));
        // The choice is copied to both sliders and both clock texts, whichever slider was dragged.
        EXPECT_EQ(w.TimeOfDay1->Value(), last);
        EXPECT_EQ(w.TimeOfDay2->Value(), last);
    }
}

TEST(TimeSelection, SliderClickSetsTheMomentOfTheSameDayAndStopsTheClock)
{
    Window win;
    app::TForm1& w = *win.w;
    // Started so that the click has a running clock to stop.
    w.Timer1->start();
    w.TimeOfDay2->SetValue(23 * 3600 + 59 * 60);
    w.TimeOfDay2Click(w.TimeOfDay2);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.TimeOfDay1->Value(), 23 * 3600 + 59 * 60);
    // The fixture's clock stands on 2026-12-25: 23:59 of that day, not the next.
    EXPECT_NEAR(w.CalcDateTime, Moment(2026, 12, 25, 23, 59), 1e-9);
    EXPECT_EQ(w.Text15->Text(), "23:59");
    EXPECT_EQ(w.Text16->Text(), "23:59");
    EXPECT_EQ(w.KpSource, 3);
    ASSERT_FALSE(win.fx.speech->spoken.isEmpty());
    EXPECT_EQ(win.fx.speech->spoken.last(), "23:59 UT");

    // The same in the other direction: the first slider is used and the second must follow.
    w.TimeOfDay1->SetValue(6 * 3600);
    w.TimeOfDay1Click(w.TimeOfDay1);
    EXPECT_EQ(w.TimeOfDay2->Value(), 6 * 3600);
    EXPECT_NEAR(w.CalcDateTime, Moment(2026, 12, 25, 6, 0), 1e-9);
}

TEST(TimeSelection, SliderTakesTheForecastKpOrKeepsItOutsideTheForecast)
{
    Window win;
    app::TForm1& w = *win.w;
    // The 24 slots are three hours long and cover three days from the given midnight.
    w.ForecastTimes = forecast::SlotTimes(Moment(2026, 12, 25, 0, 0));
    for (int i = 0; i < 24; ++i)
        w.ForecastKp[static_cast<std::size_t>(i)] = 1 + i * 0.25;
    w.ForecastValid = true;
    w.TimeOfDay1->SetValue(10 * 3600);  // slot 3 (09-12 UT)
    w.TimeOfDay1Click(w.TimeOfDay1);
    EXPECT_EQ(w.ForecastIndex, 3);
    // 10:00 lies in slot 10 / 3 = 3, whose value is 1 + 3 * 0.25 = 1.75.
    EXPECT_DOUBLE_EQ(w.KpValue, 1.75);

    w.ForecastTimes = forecast::SlotTimes(Moment(2026, 12, 1, 0, 0));  // long gone
    w.TimeOfDay1->SetValue(11 * 3600);
    w.TimeOfDay1Click(w.TimeOfDay1);
    // The slots now end weeks before the chosen moment, so the index says "no slot" with -1, while
    // the Kp value of the earlier choice stays.
    EXPECT_EQ(w.ForecastIndex, -1);
    EXPECT_DOUBLE_EQ(w.KpValue, 1.75);
}

TEST(TimeSelection, KpChartColumnsHaveStrictBorders)
{
    // Columns 320/24 pixels wide from x = 70; borders at 70, 83.33, 96.67, 110 ...
    struct Case {
        int x, y, column;
    } cases[] = {
        {71, 100, 0},   {83, 100, 0},  {84, 100, 1},   {109, 100, 2}, {110, 100, -1},  // a border
        {111, 100, 3},  {70, 100, -1}, {389, 100, 23}, {390, 100, -1},  // the right edge
        {200, 69, -1},  {200, 70, 9},  {200, 310, 9},  {200, 311, -1}, {391, 200, -1},
    };
    // Worked examples: x = 109 is 39 pixels into the plot, 39 / 13.33 = 2.9, so column 2. x = 110
    // is exactly three columns in, a border, so -1. Three columns make 40 whole pixels, so an
    // integer x meets a border only at 70, 110, 150 and so on up to 390. The top and bottom edges,
    // 70 and 310, still count as inside.
    for (const Case& c : cases)
        EXPECT_EQ(app::KpChartColumnAt(QPoint(c.x, c.y)), c.column) << c.x << ',' << c.y;
}

TEST(TimeSelection, KpChartClickPicksTheSlotAndSpeaksIt)
{
    Window win;
    app::TForm1& w = *win.w;
    // 2026-12-28 is a Monday.
    w.ForecastTimes = forecast::SlotTimes(Moment(2026, 12, 28, 0, 0));
    w.ForecastKp.fill(2.0);
    // One value differs from all the others, so reading a neighbouring slot would be noticed.
    w.ForecastKp[3] = 4.3;
    w.ForecastValid = true;
    w.Make3DayKpPlot();
    ASSERT_FALSE(w.Image58->Image().isNull());
    // The chart shown pixel for pixel: control and picture both 450 x 675.
    w.Image58->setGeometry(0, 0, 450, 675);
    w.Timer1->start();
    // The middle of column 3: 70 + 3.5 * 13.33 = 116.7, well away from both borders.
    w.Image58MouseDown(Qt::LeftButton, QPointF(70 + 3.5 * 320 / 24, 200));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.ForecastIndex, 3);
    // The SUN tab's hour takes the column number as well, 3 here, although the slot starts at 9
    // UT.
    EXPECT_EQ(w.HourIndex, 3);
    EXPECT_DOUBLE_EQ(w.KpValue, 4.3);
    EXPECT_EQ(w.KpSource, 3);
    // The SUN tab reads this mark as a reason to make its background again.
    EXPECT_EQ(w.Image58->Tag, 1);
    EXPECT_DOUBLE_EQ(w.CalcDateTime, w.ForecastTimes[3]);
    // Slot 3 starts at 3 * 3 = 9 hours, and both sliders go to the start of the slot.
    EXPECT_EQ(w.TimeOfDay1->Value(), 9 * 3600);
    EXPECT_EQ(w.TimeOfDay2->Value(), 9 * 3600);
    ASSERT_FALSE(win.fx.speech->spoken.isEmpty());
    // Compared letter for letter, including the leading blank and the missing blanks around the
    // number.
    EXPECT_EQ(win.fx.speech->spoken.last(), " Kp is4.3at Monday 9 UT");
}

TEST(TimeSelection, KpChartClickOnABorderOrOutsideOnlyStopsTheClock)
{
    Window win;
    app::TForm1& w = *win.w;
    w.ForecastTimes = forecast::SlotTimes(Moment(2026, 12, 28, 0, 0));
    w.ForecastKp.fill(2.0);
    w.ForecastValid = true;
    w.Make3DayKpPlot();
    w.Image58->setGeometry(0, 0, 450, 675);
    // Values no click here would give, so any write to them is seen.
    w.KpValue = 5;
    w.ForecastIndex = 7;
    const astro::TDateTime before = w.CalcDateTime;
    // A column border, a point left of the plot and a point below it.
    for (QPointF p : {QPointF(110, 200), QPointF(30, 200), QPointF(200, 400)}) {
        // Started again for each point, because the click before has stopped it.
        w.Timer1->start();
        w.Image58MouseDown(Qt::LeftButton, p);
        EXPECT_FALSE(w.Timer1->isActive());
        EXPECT_EQ(w.ForecastIndex, 7) << p.x() << ',' << p.y();
        EXPECT_DOUBLE_EQ(w.KpValue, 5);
        EXPECT_EQ(w.CalcDateTime, before);
        EXPECT_EQ(w.Image58->Tag, 0);
    }
    EXPECT_TRUE(win.fx.speech->spoken.isEmpty());
}

TEST(TimeSelection, NowIconReturnsToLiveTime)
{
    Window win;
    app::TForm1& w = *win.w;
    // First leaves live time by choosing a moment, so there is something to return from.
    w.TimeOfDay1->SetValue(3600);
    w.TimeOfDay1Click(w.TimeOfDay1);
    ASSERT_FALSE(w.Timer1->isActive());
    w.Image30Click();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.KpSource, 0);
    // A full count, so the present moment appears at the next tick instead of up to 15 ticks
    // later.
    EXPECT_EQ(w.TickCount15, 15);
    EXPECT_EQ(win.fx.speech->spoken.last(), "Now");
    w.Timer1->stop();
    // The next tick runs the 15-tick block and shows the present moment again.
    w.Timer1Timer();
    // The block ran and the count began again, this tick being the first.
    EXPECT_EQ(w.TickCount15, 1);
    // The fixture's clock stands at 21:05:09. The tolerance of 1e-6 day is about 0.09 seconds.
    EXPECT_NEAR(w.CalcDateTime, Moment(2026, 12, 25, 21, 5) + 9 / 86400.0, 1e-6);
    // Called by the forecast logic (no user) it says nothing.
    win.fx.speech->spoken.clear();
    // The argument tells whether a user asked; with false the time still returns to live, but
    // silently.
    w.Image29Click(false);
    EXPECT_TRUE(win.fx.speech->spoken.isEmpty());
}

TEST(TimeSelection, ForecastSlotStartsAtZero)
{
    WindowFixture fx;
    // Made by the fixture directly, without the start-up tick that Window adds, to see the value a
    // new window begins with.
    auto w = fx.MakeWindow();
    EXPECT_EQ(w->ForecastIndex, 0);
}

TEST(WebLinks, StatusTable)
{
    // Success and redirect codes count as reachable, up to 399. So do 405 and 501: they refuse the
    // HEAD method, but come from a server that is there.
    for (int s : {200, 204, 301, 302, 304, 399, 405, 501})
        EXPECT_TRUE(app::LinkStatusIsReachable(s)) << s;
    for (int s : {0, 400, 403, 404, 500, 502, 503})
        EXPECT_FALSE(app::LinkStatusIsReachable(s)) << s;
}

TEST(WebLinks, WeatherMapAddressUsesFourDigitsAndThreeDecimals)
{
    // Rounded to four significant digits first, then written with three decimals: 18.9553 becomes
    // 18.96 and 18.960, 151.2093 becomes 151.2 and 151.200.
    EXPECT_EQ(app::WeatherMapUrl(69.6492, 18.9553), "https://www.yr.no/en/map/weather/69.650,18.960");
    EXPECT_EQ(app::WeatherMapUrl(-33.8688, 151.2093), "https://www.yr.no/en/map/weather/-33.870,151.200");
}

namespace {

// Runs one real check and waits for its answer.
std::optional<bool> CheckOnce(app::HttpLinkCheck& check, const QString& url)
{
    // An optional keeps "no answer came" apart from the answer false, so a lost callback is not
    // taken for an unreachable page.
    std::optional<bool> answer;
    check.Check(QUrl(url), [&](bool ok) { answer = ok; });
    // A missing answer shows as an empty result to the caller.
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 30000);
    return answer;
}

}  // namespace

TEST(WebLinks, HeadCheckAgainstALocalServer)
{
    DownloadTestServer server;
    ASSERT_TRUE(server.Listening());
    app::HttpLinkCheck check(400);
    struct Case {
        int status;
        bool reachable;
    } cases[] = {{200, true}, {301, true}, {404, false}, {405, true}, {500, false}, {501, true}};
    for (const Case& c : cases) {
        // The server reads this for its next reply, so one server can play all the cases in turn.
        server.headStatus = c.status;
        const std::optional<bool> answer = CheckOnce(check, server.BaseUrl() + "/wiki/Aurora");
        ASSERT_TRUE(answer) << c.status;
        EXPECT_EQ(*answer, c.reachable) << c.status;
    }
    EXPECT_EQ(server.requests.value(0), "HEAD /wiki/Aurora");
    // Six cases make six requests. Following the 301 would have added a seventh.
    EXPECT_EQ(server.requests.size(), 6) << "a redirect is not followed";

    // A server that never answers: the check gives up at its time-out.
    server.headStalls = true;
    QElapsedTimer clock;
    clock.start();
    const std::optional<bool> stalled = CheckOnce(check, server.BaseUrl() + "/");
    ASSERT_TRUE(stalled);
    EXPECT_FALSE(*stalled);
    // Stays below the 30 seconds CheckOnce waits, so the answer must have come from the check
    // itself.
    EXPECT_LT(clock.elapsed(), 20000);  // its own time-out, well before the test's wait

    // Nothing listening.
    const std::optional<bool> refused = CheckOnce(check, DownloadTestServer::RefusingBaseUrl() + "/");
    // A refused connection must also end in an answer; the callback may not be left out on an
    // error.
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
}

TEST(WebLinks, APageOpensOnceARunEvenForTwoQuickClicks)
{
    Window win;
    app::TForm1& w = *win.w;
    w.InfoURL = "https://en.m.wikipedia.org/wiki/Jupiter";
    // Both icons lead to InfoURL, and neither click is answered yet, so the second cannot know
    // that the first will open the page.
    w.Image2Click();
    w.Image22Click();
    EXPECT_DOUBLE_EQ(w.Image2->Opacity(), 0.5);
    EXPECT_DOUBLE_EQ(w.Image22->Opacity(), 0.5);
    // Each click asks for its own check; whether the page was opened before is decided when the
    // answer comes, which leaves one opening out of two good answers.
    ASSERT_EQ(win.links->asked.size(), 2);
    win.links->AnswerAll(true);
    EXPECT_EQ(win.browser->opened, QStringList{"https://en.m.wikipedia.org/wiki/Jupiter"});
    // Checked again on a later click, but not opened again.
    w.Image2Click();
    win.links->AnswerAll(true);
    EXPECT_EQ(win.links->asked.size(), 3);
    EXPECT_EQ(win.browser->opened.size(), 1);
    // The memo begins with a "START" line and collects the addresses opened in this run; an
    // address found there is not opened again.
    EXPECT_EQ(w.ScratchMemo.first(), "START");
    EXPECT_TRUE(w.ScratchMemo.contains("https://en.m.wikipedia.org/wiki/Jupiter"));
}

TEST(WebLinks, AFailedCheckSaysNoInternetAndSwitchesTheIconsOff)
{
    Window win;
    app::TForm1& w = *win.w;
    w.Image68Click();
    EXPECT_DOUBLE_EQ(w.Image68->Opacity(), 0.5);
    ASSERT_EQ(win.links->asked.size(), 1);
    // This icon has a fixed address and does not depend on InfoURL.
    EXPECT_EQ(win.links->asked.first(), "https://www.swpc.noaa.gov/");
    win.links->AnswerAll(false);
    EXPECT_TRUE(win.browser->opened.isEmpty());
    EXPECT_EQ(w.Text1->Text(), "No Internet");
    EXPECT_EQ(w.RecText5->Text(), "No Internet");
    // The failed check came from another icon, yet these are switched off too: one failure stands
    // for the whole connection.
    EXPECT_FALSE(w.Image2->isEnabled());
    EXPECT_FALSE(w.Image22->isEnabled());
    // Later clicks only dim the icons.
    w.Image2->SetOpacity(1);
    // The handler is called directly, so it runs although the icons are disabled. It dims them and
    // asks for no further check.
    w.Image67Click();
    EXPECT_DOUBLE_EQ(w.Image2->Opacity(), 0.5);
    EXPECT_EQ(win.links->asked.size(), 1);
}

TEST(WebLinks, AnAnswerAfterTheWindowClosedDoesNothing)
{
    auto win = std::make_unique<Window>();
    win->w->Image2Click();
    // Copies of the shared pointers, so the pending callback and the browser's record stay
    // reachable once the window is gone.
    auto links = win->links;
    auto browser = win->browser;
    win->w.reset();
    // The callback now runs without its window. It has to notice that and return before touching
    // any member, or it would use freed memory.
    links->AnswerAll(true);
    EXPECT_TRUE(browser->opened.isEmpty());
}
