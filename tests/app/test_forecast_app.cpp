// The window's forecast: the hourly check, the download and its installation,
// the Kp in force, the Kp texts and dials, against a local HTTP server.
#include "app/TForm1.h"

#include "app/DataFiles.h"

#include "../forecast/download_test_server.h"
#include "astro/DateTime.h"
#include "forecast/KpChart.h"
#include "forecast/KpForecast.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using app::TForm1;
using astro::TDateTime;

// It stands outside the unnamed namespace because GoogleTest finds PrintTo by the argument's own
// namespace, which for QString is the global one. Failure messages then show quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The test and the window share one instance, so what the window says can be read back in the
// order spoken.
class RecordingSpeech : public app::ISpeech {
public:
    void Speak(const QString& text) override { spoken << text; }
    QStringList spoken;
};

// The open is checked with EXPECT_TRUE because the ASSERT macros return void and cannot be used in
// a function that returns a value.
QByteArray RealIssue()
{
    QFile f(QStringLiteral(GLIMMERFALL_SOURCE_DIR "/tests/forecast/data/3-day-forecast-2025-07-03-0030.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QDateTime Utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

TDateTime Days(const QDateTime& t) { return astro::FromUnixMilliseconds(t.toMSecsSinceEpoch()); }

class ForecastAppTest : public ::testing::Test {
protected:
    // Clock, reply body and listening server must be ready before MakeForm, which hands the window
    // the server's address and a lambda that reads now.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.Listening());
        server.body = RealIssue();
        now = Utc(2025, 7, 3, 10, 0);  // slot 3 of the real issue
        MakeForm(server.BaseUrl());
    }
    // The window goes first, while the server, the folder and the clock it was given still exist.
    void TearDown() override { form.reset(); }

    // Builds a window with an out-of-date forecast in memory and records the state a failed
    // download must leave alone. A test may call it again for another address or time-out; that
    // also starts the window's counters afresh.
    void MakeForm(const QString& base, int responseTimeoutMs = 3000)
    {
        // The old window is destroyed before its successor is built, so two windows never work on
        // the same data folder.
        form.reset();
        app::AppServices s;
        // The lambda reads the member at each call, so a test moves the window's clock simply by
        // assigning now.
        s.nowUtc = [this] { return now; };
        s.timeZone = QTimeZone::utc();
        s.documentsRoot = dir.path();
        s.speech = speech;
        s.forecastBaseUrl = base;
        s.forecastConnectTimeoutMs = 3000;
        s.forecastResponseTimeoutMs = responseTimeoutMs;
        s.goodbyeDelaySeconds = 0;
        form = std::make_unique<TForm1>(s);
        // A table of an earlier forecast, stale by now.
        previousTimes = forecast::SlotTimes(Days(Utc(2025, 6, 1, 12, 0)));
        // No slot of the real issue is as low as 1.0 (its minimum is 1.67), so a table that was
        // partly overwritten cannot pass for this one.
        previousKp.fill(1.0);
        form->ForecastTimes = previousTimes;
        form->ForecastKp = previousKp;
        form->LastForecastTime = Days(Utc(2025, 6, 1, 12, 0));
        // These are the bytes on disk once the window is built. The table set above exists in
        // memory and is not written out, so file and memory are compared separately.
        cacheBefore = ReadData(app::datafiles::ForecastFile);
        messageBefore = ReadData(app::datafiles::MessageFile);
        // A marker: a text still reading "before" after a check shows that no result was reported.
        form->ForecastStatusText = QStringLiteral("before");
        form->Text17->SetText(QStringLiteral("before"));
    }

    // The hourly check, then until its download (if any) has ended.
    void Check()
    {
        // The click may return while the download is still running, and its replies arrive through
        // the event loop. The loop below therefore pumps events, and gives up after 10 seconds so
        // that a stuck download ends in failed expectations instead of a hanging test.
        form->GetKp3DayButtonClick();
        QElapsedTimer t;
        t.start();
        while (form->ForecastDownloader && form->ForecastDownloader->Running() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass delivers events still queued when the downloader stopped running.
        QCoreApplication::processEvents();
        // With the live clock stopped, its ticks cannot alter the values the test is about to
        // compare.
        form->Timer1->stop();
    }

    // A missing file gives a marker instead of an empty array, so it can be told from a file that
    // exists but is empty.
    QByteArray ReadData(const QString& name) const
    {
        QFile f(QDir(form->DataFolder).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    // Compares disk, memory and bookkeeping with what MakeForm recorded. It suits a window that
    // has had no successful download, since it expects zero cache writes.
    void ExpectPreviousTableKept()
    {
        // Without this, a cache file missing both before and after would count as unchanged.
        EXPECT_NE(cacheBefore, QByteArray("<absent>"));
        EXPECT_EQ(ReadData(app::datafiles::ForecastFile), cacheBefore);
        EXPECT_EQ(ReadData(app::datafiles::MessageFile), messageBefore);
        EXPECT_EQ(form->ForecastTimes, previousTimes);
        EXPECT_EQ(form->ForecastKp, previousKp);
        EXPECT_DOUBLE_EQ(form->LastForecastTime, Days(Utc(2025, 6, 1, 12, 0)));
        // Catches a rewrite with identical bytes, which the file comparison would miss.
        EXPECT_EQ(form->ForecastCacheWrites, 0);
        EXPECT_FALSE(form->ForecastValid);
    }

    // Members are destroyed in reverse order, so the window declared further down also goes before
    // the server and the folder if TearDown is not reached.
    QTemporaryDir dir;
    DownloadTestServer server;
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    QDateTime now;
    std::unique_ptr<TForm1> form;
    forecast::KpTable previousTimes{}, previousKp{};
    QByteArray cacheBefore, messageBefore;
};

}  // namespace

TEST_F(ForecastAppTest, FreshForecastSendsNoRequest)
{
    // With now at 10:00 on 3 July this is 22:00 on 2 July. The limit is inclusive.
    form->LastForecastTime = Days(now) - 0.5;  // exactly 12 hours: still fresh
    Check();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("3-day forecast is up to date"));
    EXPECT_TRUE(form->TabControl1->isTabEnabled(4));
    EXPECT_TRUE(form->ForecastValid);  // even though the table doesn't cover the present
    EXPECT_EQ(form->DownloadCount, 0);
    EXPECT_FALSE(form->Image58->Image().isNull());
}

TEST_F(ForecastAppTest, ChartDrawnOnDownloadShowsThePreviousIssueTime)
{
    Check();
    // By now the new time is stored, so a chart drawn again at this point would show 00:30 and
    // fail the comparison below.
    ASSERT_DOUBLE_EQ(form->LastForecastTime, Days(Utc(2025, 7, 3, 0, 30)));
    // The chart is drawn before the new issue time is stored: its "Time
    // issued" value (second table row, y 422 + 23.4, from x 300) is the
    // earlier forecast's 12:00, not the new 00:30.
    const QRect cell(290, 434, 160, 23);
    // Draws a reference chart from the same table and slot, so that the issue time is the one
    // input that differs between the two calls.
    auto cellOf = [&](TDateTime issued) {
        forecast::KpChartInput in;
        in.times = form->ForecastTimes;
        in.kp = form->ForecastKp;
        in.forecastIndex = 3;
        in.lastForecastTime = issued;
        return forecast::DrawKpChart(in).image.copy(cell);
    };
    const QImage shown = form->Image58->Image().copy(cell);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, cellOf(Days(Utc(2025, 6, 1, 12, 0))));
    // Proves that the cell really covers the printed time. If the rectangle missed it, both
    // reference charts would look alike there and the check above would prove nothing.
    EXPECT_NE(shown, cellOf(Days(Utc(2025, 7, 3, 0, 30))));
}

TEST_F(ForecastAppTest, StaleForecastIsFetchedAndInstalled)
{
    // Starting values that must change: the counter goes to 6 and the old rationale is replaced by
    // the text of the new issue.
    form->ForecastCounter = 5;
    form->ForecastRationale = QStringLiteral("old");
    Check();
    // The HEAD request probes the server first; the forecast is requested once that has succeeded.
    EXPECT_EQ(server.requests, (QStringList{"HEAD /", "GET /text/3-day-forecast.txt"}));
    EXPECT_EQ(form->DownloadCount, 1);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("Forecast data valid #1"));
    EXPECT_EQ(form->ForecastStatusText, QStringLiteral("Forecast data valid #1"));
    EXPECT_DOUBLE_EQ(form->ForecastKp[0], 4.67);
    EXPECT_DOUBLE_EQ(form->ForecastKp[23], 2.67);
    EXPECT_DOUBLE_EQ(form->LastForecastTime, Days(Utc(2025, 7, 3, 0, 30)));
    EXPECT_TRUE(form->ForecastValid);
    EXPECT_EQ(form->ForecastCacheWrites, 1);  // WriteForecastFiles was called
    // The file must match the table in memory, so that a later start reads back the same forecast.
    EXPECT_EQ(ReadData(app::datafiles::ForecastFile),
              app::datafiles::FormatForecastCache(form->ForecastTimes, form->ForecastKp));
    EXPECT_NE(ReadData(app::datafiles::ForecastFile), cacheBefore);
    EXPECT_TRUE(ReadData(app::datafiles::MessageFile).contains("G1 (Minor)"));
    EXPECT_EQ(form->ForecastCounter, 6);
    EXPECT_TRUE(form->ForecastRationale.startsWith(QStringLiteral("G1 (Minor)")));
    EXPECT_TRUE(form->TabControl1->isTabEnabled(4));
    EXPECT_FALSE(form->Image58->Image().isNull());
    // Slots last three hours from 00:00, so 10:00 falls in the one running from 09:00 to 12:00: 10
    // / 3 gives index 3.
    EXPECT_EQ(form->ForecastIndex, 3);
    EXPECT_DOUBLE_EQ(form->KpValue, 2.67);
    EXPECT_DOUBLE_EQ(form->KpNow, 2.67);
    EXPECT_DOUBLE_EQ(form->KpNext3h, 2.33);
    EXPECT_DOUBLE_EQ(form->KpNext6h, 2.67);
    EXPECT_DOUBLE_EQ(form->KpMax3Day, 4.67);
    EXPECT_DOUBLE_EQ(form->KpMin3Day, 1.67);
    // The text rounds to one decimal, 2.67 to 2.7, while KpValue keeps the full figure.
    EXPECT_EQ(form->Text5->Text(), QStringLiteral("Kp = 2.7"));
    EXPECT_NE(form->windowTitle(), QStringLiteral("Failed"));
    EXPECT_TRUE(QFile::exists(QDir(form->DataFolder).filePath(QStringLiteral("3day_orginal.txt"))));
}

// A refused connection ends the check silently: no count, no status text, no caption. An HTTP
// error status, as in the next test, is counted and reported.
TEST_F(ForecastAppTest, RefusedHeadAppliesNothing)
{
    MakeForm(DownloadTestServer::RefusingBaseUrl());
    Check();
    EXPECT_EQ(form->DownloadCount, 0);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("before"));
    EXPECT_NE(form->windowTitle(), QStringLiteral("Failed"));
    ExpectPreviousTableKept();
}

TEST_F(ForecastAppTest, Head404ShowsNoValidForecastAndFailed)
{
    server.headStatus = 404;
    Check();
    // The error status ends the check at the probe, so no GET follows.
    EXPECT_EQ(server.requests, QStringList{"HEAD /"});
    EXPECT_EQ(form->DownloadCount, 1);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("No valid forcast"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Failed"));
    ExpectPreviousTableKept();
}

// Each case passes the HEAD probe and fails in the GET or in reading its body. However it fails,
// the visible result must be the same and the old forecast must survive.
TEST_F(ForecastAppTest, FailedGetKeepsThePreviousTableAndCache)
{
    struct Case {
        const char* name;
        DownloadTestServer::GetMode mode;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"stalling past the response time-out", DownloadTestServer::GetMode::Stall, 200, RealIssue()},
        {"status 500", DownloadTestServer::GetMode::Status, 500, RealIssue()},
        {"oversize body", DownloadTestServer::GetMode::OversizeWithLength, 200, RealIssue()},
        {"empty body", DownloadTestServer::GetMode::Body, 200, QByteArray()},
        {"unreadable issue time", DownloadTestServer::GetMode::Body, 200,
         RealIssue().replace("2025 Jul 03 0030", "2025 Jul 03 0060")},
        {"old column format", DownloadTestServer::GetMode::Body, 200, [] {
             QFile f(QStringLiteral(GLIMMERFALL_SOURCE_DIR
                                    "/tests/forecast/data/3-day-forecast-2022-02-18-1230-integer-format.txt"));
             f.open(QIODevice::ReadOnly);
             return f.readAll();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case resets the counters and the caption. The 300 ms limit keeps the
        // stalling case short.
        MakeForm(server.BaseUrl(), 300);
        // The server outlives the windows, so requests from the previous case must be dropped.
        server.requests.clear();
        server.getMode = c.mode;
        server.getStatus = c.status;
        server.body = c.body;
        Check();
        // HEAD and GET: the failure came after the probe, not at it.
        EXPECT_EQ(server.requests.size(), 2);
        EXPECT_EQ(form->DownloadCount, 1);
        EXPECT_EQ(form->Text17->Text(), QStringLiteral("No valid forcast"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Failed"));
        ExpectPreviousTableKept();
    }
}

// Both checks run in one window. The failure leaves the stored issue time at 1 June, so the second
// check still finds the forecast stale and downloads again.
TEST_F(ForecastAppTest, FailureThenSuccessCountsBothApplySteps)
{
    server.getMode = DownloadTestServer::GetMode::Status;
    server.getStatus = 500;
    Check();
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("No valid forcast"));
    server.getMode = DownloadTestServer::GetMode::Body;
    server.getStatus = 200;
    Check();
    // The number counts applied outcomes, failed ones included, which is why the first success is
    // shown as #2.
    EXPECT_EQ(form->DownloadCount, 2);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("Forecast data valid #2"));
    EXPECT_TRUE(form->ForecastValid);
    // The caption stays for the rest of the run.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Failed"));
}

TEST_F(ForecastAppTest, ForecastCounterWrapsToZero)
{
    form->ForecastCounter = 525600;
    Check();
    EXPECT_EQ(form->ForecastCounter, 0);
    // The first check stored an issue time of 00:30, which is fresh at 10:00. Setting it back to
    // zero forces the second download.
    form->LastForecastTime = 0;
    Check();
    EXPECT_EQ(form->ForecastCounter, 1);
}

TEST_F(ForecastAppTest, TableNotCoveringThePresentIsInstalledButKeepsTheStatus)
{
    // 71 hours after the first slot begins: 71 / 3 gives 23, the last slot.
    now = Utc(2025, 7, 5, 23, 0);  // slot 23: no current Kp
    // A value the download must not touch, because no current Kp can be taken from the table.
    form->KpValue = 6.0;
    Check();
    EXPECT_EQ(form->DownloadCount, 1);
    EXPECT_DOUBLE_EQ(form->ForecastKp[0], 4.67);
    EXPECT_TRUE(form->ForecastValid);
    EXPECT_EQ(form->ForecastCacheWrites, 1);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("before"));
    // The issue time is not taken over either, so the forecast still counts as stale at the next
    // check.
    EXPECT_DOUBLE_EQ(form->LastForecastTime, Days(Utc(2025, 6, 1, 12, 0)));
    EXPECT_DOUBLE_EQ(form->KpValue, 6.0);
    EXPECT_FALSE(form->TabControl1->isTabEnabled(4));
}

// Probes where a slot begins and how near the table's end a time may lie. The search finds slots
// up to 22, but a current Kp is given up to 21, the last slot with two more after it.
TEST_F(ForecastAppTest, SlotEdgesOfTheWindow)
{
    const forecast::KpTable t = forecast::SlotTimes(Days(Utc(2025, 7, 3, 0, 30)));
    // With Kp = j / 3 each slot has its own value, so the Kp obtained tells which slot was used.
    form->ForecastTimes = t;
    for (int j = 0; j < 24; ++j)
        form->ForecastKp[j] = j / 3.0;
    // A slot includes its starting moment: t[5] is 15:00 and belongs to slot 5, while a fraction
    // of a millisecond earlier is still slot 4.
    EXPECT_EQ(form->Find3DKpIndex(t[5]), 5);
    EXPECT_EQ(form->Find3DKpIndex(t[5] - 1e-9), 4);
    // Slot 22: found, but not current.
    now = Utc(2025, 7, 5, 19, 0);
    // Not a multiple of one third, so it cannot have come from the table.
    form->KpValue = 1.25;
    EXPECT_EQ(form->Find3DKpIndex(Days(now)), 22);
    EXPECT_FALSE(form->GetCurrentKp3Day());
    EXPECT_DOUBLE_EQ(form->KpValue, 1.25);
    // The three-day maximum is worked out even though the call reports no current Kp. It is the
    // last slot's value, 23 / 3 or about 7.67.
    EXPECT_DOUBLE_EQ(form->KpMax3Day, 23 / 3.0);
    // Slot 23: neither.
    now = Utc(2025, 7, 5, 22, 0);
    EXPECT_EQ(form->Find3DKpIndex(Days(now)), -1);
    EXPECT_FALSE(form->GetCurrentKp3Day());
    EXPECT_EQ(form->Find3DKpIndexNow(), -1);
    // Slot 21: current.
    now = Utc(2025, 7, 5, 16, 0);
    EXPECT_TRUE(form->GetCurrentKp3Day());
    EXPECT_EQ(form->ForecastIndex, 21);
    // Slot 21 holds 21 / 3 = 7.0.
    EXPECT_DOUBLE_EQ(form->KpValue, 7.0);
}

// Covers values on both sides of the storm threshold at 5 and one beyond the end of the scale,
// which gets a Kp text but no storm text.
TEST_F(ForecastAppTest, KpTextsAndNeedles)
{
    const struct {
        double kp;
        const char* storm;
        const char* text;
    } cases[] = {{4.9, "", "Kp = 4.9"},
                 {5.0, "(G1) Minor geomagnetic storm ", "Kp = 5.0"},
                 {6.5, "(G2) Moderate geomagetic storm ", "Kp = 6.5"},
                 {7.5, "(G4) Severe geomagnetic storm ", "Kp = 7.5"},
                 {9.5, "", "Kp = 9.5"},
                 {3.0, "", "Kp = 3.0"}};
    for (const auto& c : cases) {
        form->KpValue = c.kp;
        form->KpIndexChange();
        EXPECT_EQ(form->Text10->Text(), QString::fromLatin1(c.storm)) << c.kp;
        EXPECT_EQ(form->Text5->Text(), QString::fromLatin1(c.text)) << c.kp;
        EXPECT_EQ(form->Text4->Text(), QString::fromLatin1(c.text)) << c.kp;
        // The needle turns 20 degrees per Kp unit and stands upright at 4.5: Kp 5.0 gives 5 * 20 -
        // 90 = 10 degrees, Kp 3.0 gives -30.
        EXPECT_FLOAT_EQ(static_cast<float>(form->Image8->RotationAngle()), static_cast<float>(c.kp * 20 - 90));
        EXPECT_FLOAT_EQ(static_cast<float>(form->Image11->RotationAngle()), static_cast<float>(c.kp * 20 - 90));
    }
    EXPECT_EQ(TForm1::KPColor(3.5, 0xFF), 0xFFFFA500u);
    EXPECT_EQ(form->StormScaleText(8.0), QStringLiteral("(G4) Severe geomagnetic storm "));
}

// The dial maps the half circle above its centre to 0..9, from left over the top to right. Both
// dial faces set the same KpValue, a drag silently and a release with speech.
TEST_F(ForecastAppTest, DialReleaseStraightAboveTheCentreGives45)
{
    form->StartupStage = 2;  // spoken messages on
    form->SetSpeechOn(true);
    // At 80 x 80 a widget pixel equals one unit of the face, with the centre at (40, 40).
    form->Image7->resize(80, 80);
    form->Image9->resize(80, 80);
    form->KpValue = 2.0;
    // The clock has to be running, or the check that a press stops it would pass without proving
    // anything.
    form->Timer1->start();
    // A press at the centre only stops the live clock.
    emit form->Image7->MouseDown(Qt::LeftButton, QPointF(40, 40));
    emit form->Image7->MouseUp(Qt::LeftButton, QPointF(40, 40));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_DOUBLE_EQ(form->KpValue, 2.0);
    EXPECT_TRUE(speech->spoken.isEmpty());
    // Dragging with the left button moves the needle without speech.
    form->Timer1->start();
    // 30 units left of the centre and level with it is the left end of the scale, Kp 0.
    emit form->Image9->MouseMove(Qt::LeftButton, QPointF(10, 40));
    EXPECT_FALSE(form->Timer1->isActive());
    // The angle comes from floating-point trigonometry, hence a tolerance instead of an exact
    // zero.
    EXPECT_NEAR(form->KpValue, 0.0, 1e-6);
    EXPECT_EQ(form->KpSource, 2);
    EXPECT_TRUE(speech->spoken.isEmpty());
    // Moves without the button do nothing.
    emit form->Image9->MouseMove(Qt::NoButton, QPointF(70, 40));
    EXPECT_NEAR(form->KpValue, 0.0, 1e-6);
    // The release straight above the centre.
    emit form->Image9->MouseUp(Qt::LeftButton, QPointF(40, 10));
    // Straight up is 90 of the 180 degrees, half of the scale: 9 / 2 = 4.5.
    EXPECT_DOUBLE_EQ(form->KpValue, 4.5);
    EXPECT_EQ(form->Text5->Text(), QStringLiteral("Kp = 4.5"));
    EXPECT_EQ(form->Text4->Text(), QStringLiteral("Kp = 4.5"));
    // One entry in all, so the drag before it added none.
    EXPECT_EQ(speech->spoken, QStringList{QStringLiteral("Kp 4.5")});
    EXPECT_FALSE(form->Timer1->isActive());
    // Below the centre's horizontal: only the clock stops.
    emit form->Image7->MouseUp(Qt::LeftButton, QPointF(20, 50));
    EXPECT_DOUBLE_EQ(form->KpValue, 4.5);
    EXPECT_EQ(speech->spoken.size(), 1);
}

// The window has not been shown here, so the pictures must exist from its construction.
TEST_F(ForecastAppTest, DialFacesAndNeedlesArePainted)
{
    EXPECT_FALSE(form->Image7->Image().isNull());
    EXPECT_FALSE(form->Image8->Image().isNull());
    EXPECT_FALSE(form->Image9->Image().isNull());
    EXPECT_FALSE(form->Image11->Image().isNull());
}

TEST_F(ForecastAppTest, ChartFillsTheForecastPageOnceShown)
{
    form->show();
    // The start-up stage is negative until start-up has got under way after the window is shown.
    // Resizing and switching tabs wait for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->StartupStage >= 0; }, 30000));
    form->resize(700, 900);
    QCoreApplication::processEvents();
    // No check has run in this test to enable the forecast tab, so it is enabled by hand.
    form->TabControl1->setTabEnabled(4, true);
    form->SetTabIndex(4);
    QElapsedTimer t;
    t.start();
    // Events are pumped for a while so that the layout can settle before sizes are compared.
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    form->Timer1->stop();
    EXPECT_EQ(form->Image58->size(), form->TabItem6->size());
    // Equal sizes alone would also hold if both widgets had stayed small.
    EXPECT_GT(form->TabItem6->width(), 600);
}

TEST_F(ForecastAppTest, ScaledDialReadsInItsOwnUnits)
{
    // At twice its size the dial still spans 0..9 over its ring: the
    // pointer is read in the face's own 80 x 80 units.
    form->Image7->resize(160, 160);
    // The point lies 90 pixels up, outside the widget, yet it reads 4.5 just like the 30 units in
    // the test above: the direction counts, not the distance.
    emit form->Image7->MouseMove(Qt::LeftButton, QPointF(80, 80 - 90));  // 45 units above the centre
    EXPECT_DOUBLE_EQ(form->KpValue, 4.5);
    emit form->Image7->MouseMove(Qt::LeftButton, QPointF(80 + 90, 80));  // right end of the ring
    EXPECT_NEAR(form->KpValue, 9.0, 1e-6);
    // Straight up would read 4.5, so an unchanged 1.0 shows that the move was ignored.
    form->KpValue = 1.0;
    emit form->Image7->MouseMove(Qt::LeftButton, QPointF(80, 80 - 8));  // 4 units: the dead centre
    EXPECT_DOUBLE_EQ(form->KpValue, 1.0);
}

// An issue time may lie up to one day ahead, that day included, and still count as fresh. One
// minute more (1 / 1440 day) causes a download.
TEST_F(ForecastAppTest, ForecastDatedAheadOfThePresentIsFetchedAgain)
{
    // now is 2025-07-03 10:00; the stored issue time lies ahead of it.
    const struct {
        const char* name;
        double ahead;  // days
        bool fetched;
    } cases[] = {
        {"a year ahead", 365.0, true},
        {"a day and a half ahead", 1.5, true},
        {"a little more than a day ahead", 1.0 + 1.0 / 1440, true},
        {"exactly a day ahead", 1.0, false},
        {"an hour ahead", 1.0 / 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        // Set anew for each case, so a download in one case does not affect the next.
        form->LastForecastTime = Days(now) + c.ahead;
        Check();
        EXPECT_EQ(!server.requests.isEmpty(), c.fetched) << server.requests.join(QStringLiteral(", ")).toStdString();
        if (c.fetched) {
            // The forecast fetched replaces the one from the future.
            EXPECT_DOUBLE_EQ(form->LastForecastTime, Days(Utc(2025, 7, 3, 0, 30)));
            // The window is shared by the cases and its count grows, so the expected number is
            // read from it.
            EXPECT_EQ(form->Text17->Text(), QStringLiteral("Forecast data valid #%1").arg(form->DownloadCount));
        } else {
            EXPECT_EQ(form->Text17->Text(), QStringLiteral("3-day forecast is up to date"));
        }
    }
}

// The issue time inside the download is compared with the clock before anything is installed, so
// an implausible product is treated like a failed download.
TEST_F(ForecastAppTest, ProductDatedFarAheadFailsAndKeepsTheCache)
{
    server.body.replace(":Issued: 2025 Jul 03", ":Issued: 9999 Jul 03");
    // Confirms that the replacement took effect. Otherwise the test would download the ordinary
    // issue.
    ASSERT_TRUE(server.body.contains(":Issued: 9999 Jul 03 0030 UTC"));
    Check();
    EXPECT_EQ(server.requests, (QStringList{"HEAD /", "GET /text/3-day-forecast.txt"}));
    EXPECT_EQ(form->DownloadCount, 1);
    EXPECT_EQ(form->Text17->Text(), QStringLiteral("No valid forcast"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Failed"));
    ExpectPreviousTableKept();
    // So the next hourly check fetches again.
    server.requests.clear();
    Check();
    EXPECT_FALSE(server.requests.isEmpty());
}

// A cache whose slot times do not increase is no forecast, however fresh the
// stored issue time: the hourly check downloads again and the cache is
// replaced; once it is, a fresh forecast is not fetched again.
TEST_F(ForecastAppTest, CacheWhoseSlotsDoNotIncreaseIsFetchedAgain)
{
    // Slot times 2 January 2027 00:00 (46389) and three hours apart.
    auto cache = [](double step) {
        QByteArray text;
        // Two lines per slot, its start time and its Kp. With a step of -0.125 slot 1 starts at
        // 46388.875, before slot 0.
        for (int k = 0; k < 24; ++k)
            text += QByteArray::number(46389.0 + k * step, 'f', 6) + "\n3\n";
        return text;
    };
    const struct {
        const char* name;
        QByteArray cache;
        bool fetched;
    } cases[] = {
        {"descending", cache(-0.125), true},
        {"all equal", cache(0), true},
        {"two slots equal", [&] {
             QList<QByteArray> l = app::datafiles::SplitLines(cache(0.125));
             l[10] = l[8];  // slot 5 starts with slot 4
             return app::datafiles::JoinLines(l);
         }(), true},
        {"increasing", cache(0.125), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window reads the cache while it is built, so the old one is closed and the file
        // written before the new one is made.
        form.reset();
        const QString folder = QDir(dir.path()).filePath("GlimmerfallR");
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            QFile f(QDir(folder).filePath("NX4GFCST.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.cache);
        }
        server.requests.clear();
        // MakeForm is not used because it would replace the table read from the file with its own.
        app::AppServices s;
        s.nowUtc = [this] { return now; };
        s.timeZone = QTimeZone::utc();
        s.documentsRoot = dir.path();
        s.speech = speech;
        s.forecastBaseUrl = server.BaseUrl();
        s.forecastConnectTimeoutMs = 3000;
        s.forecastResponseTimeoutMs = 3000;
        s.goodbyeDelaySeconds = 0;
        form = std::make_unique<TForm1>(s);
        // A fresh issue time leaves the slot order as the one reason for a download.
        form->LastForecastTime = Days(now) - 0.25;  // six hours ago: fresh
        Check();
        if (!c.fetched) {
            EXPECT_TRUE(server.requests.isEmpty());
            EXPECT_EQ(form->Text17->Text(), QStringLiteral("3-day forecast is up to date"));
            continue;
        }
        EXPECT_EQ(server.requests, (QStringList{"HEAD /", "GET /text/3-day-forecast.txt"}));
        EXPECT_EQ(form->Text17->Text(), QStringLiteral("Forecast data valid #1"));
        EXPECT_DOUBLE_EQ(form->ForecastKp[0], 4.67);
        // The next hourly check finds the downloaded table fresh.
        server.requests.clear();
        // The installed issue time, 00:30, is nine and a half hours old at 10:00, within the
        // twelve-hour limit, and its slots increase.
        Check();
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_EQ(form->Text17->Text(), QStringLiteral("3-day forecast is up to date"));
    }
}
