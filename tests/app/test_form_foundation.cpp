// The main window's start-up stages, main timer counters, scaling and
// shutdown rules.
#include "AppTestSupport.h"

#include "app/Layout.h"
#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "forecast/KpForecast.h"
#include "scene3d/Scene.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using apptest::ShowAndSettle;
using apptest::WindowFixture;

namespace {

}  // namespace

TEST(FormStartup, CreationLeavesStageMinusOneAndDefaults)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    EXPECT_EQ(w->StartupStage, -1);
    EXPECT_EQ(w->ForecastCounter, -1);
    EXPECT_DOUBLE_EQ(w->KpValue, 3.0);
    EXPECT_EQ(w->MonthNames[9], "Sept");
    EXPECT_EQ(w->MonthNames[12], "Dec");
    EXPECT_EQ(w->ScratchMemo.value(0), "START");
    // The stored forecast time of the default settings replaced 10 December 1966.
    EXPECT_NEAR(w->LastForecastTime, 44131.77801, 1e-9);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(w->TabControl1->isTabEnabled(4));
}

TEST(FormStartup, ResizeBeforeFirstShowChangesNothing)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    const QRect before = w->Text1->geometry();
    w->resize(900, 1200);
    w->FormResize();
    EXPECT_FLOAT_EQ(w->Scale.ScaleX, 1.0f);
    EXPECT_FLOAT_EQ(w->Scale.ScaleMin, 1.0f);
    EXPECT_EQ(w->Text1->geometry(), before);
}

TEST(FormStartup, FirstShowRunsOnceAndEnablesTimer)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    w->show();
    EXPECT_EQ(w->StartupStage, -1);  // the first-show work waits for the window to be on the screen
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
    EXPECT_EQ(w->StartupStage, 0);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    // A second show repeats nothing.
    w->Timer1->stop();
    w->hide();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->StartupStage, 0);
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST(FormStartup, TabChangeDoesNothingBeforeStartupTick)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->HintText->show();
    w->SetTabIndex(2);
    EXPECT_FALSE(w->HintText->isHidden());  // TabControl1Change returned at once
    w->Timer1Timer();                       // start-up tick: stage 2
    ASSERT_EQ(w->StartupStage, 2);
    w->HintText->show();
    w->SetTabIndex(1);
    EXPECT_TRUE(w->HintText->isHidden());
}

TEST(FormStartup, StartupTickWelcomesAndStatusTexts)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    EXPECT_EQ(w->StartupStage, 2);
    ASSERT_FALSE(fx.speech->spoken.isEmpty());
    EXPECT_EQ(fx.speech->spoken.first(), "Welcome to Glimmerfall, Skyfarer");
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST(FormTimer, CountersRunBlocksOnTickThreeAndSix)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    // Ticks 1..6: values of the counters at the end of each tick.
    const int expect15[] = {14, 15, 1, 2, 3, 4};
    const int expectHour[] = {3596, 3597, 3598, 3599, 3600, 1};
    for (int tick = 0; tick < 6; ++tick) {
        w->Timer1Timer();
        EXPECT_EQ(w->TickCount15, expect15[tick]) << "tick " << tick + 1;
        EXPECT_EQ(w->TickCountHour, expectHour[tick]) << "tick " << tick + 1;
    }
    // Then every 15 ticks: the block runs again on tick 18.
    for (int tick = 7; tick <= 18; ++tick)
        w->Timer1Timer();
    EXPECT_EQ(w->TickCount15, 1);
}

TEST(FormTimer, HeldSliderOfVisibleTabSkipsTheTick)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    const int before = w->TickCount15;
    w->SetTabIndex(1);
    w->Timer1->start();
    w->TimeOfDay1->SetHeldForTest(true);
    w->Timer1Timer();
    EXPECT_EQ(w->TickCount15, before);
    EXPECT_TRUE(w->Timer1->isActive());  // the timer stays enabled meanwhile
    // The SKY tab's slider does not pause the clock while the 3D tab shows.
    w->TimeOfDay1->SetHeldForTest(false);
    w->TimeOfDay2->SetHeldForTest(true);
    w->Timer1Timer();
    EXPECT_EQ(w->TickCount15, before + 1);
}

TEST(FormTimer, ClockTexts)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    EXPECT_EQ(w->UTClockText, "25.12.26 21:05:09 UT");
    EXPECT_TRUE(w->Text3->Text().startsWith("25.12.26 21:05:09 UT\n"));
    EXPECT_TRUE(w->Text3->Text().endsWith(" AST"));
    EXPECT_EQ(w->Text15->Text(), "21:05");
    EXPECT_EQ(w->Text16->Text(), "21:05");
    EXPECT_EQ(w->RecText2->Text(), w->Text3->Text());
    EXPECT_EQ(w->TimeOfDay1->Value(), 21 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(w->TimeOfDay2->Value(), w->TimeOfDay1->Value());
}

TEST(FormTimer, ExceptionInsideTickIsReportedAndTimerKeepsRunning)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    bool fail = true;
    w->Services().nowUtc = [&]() -> QDateTime {
        if (fail)
            throw std::runtime_error("clock broke");
        return fx.now;
    };
    w->Timer1Timer();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Text1->Text().contains("clock broke"));
    fail = false;
    const int before = w->TickCount15;
    w->Timer1Timer();
    EXPECT_EQ(w->TickCount15, before + 1);
}

TEST(FormClock, UtcOffsetIsTheHoursPart)
{
    const QDateTime utc(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
    struct Case { int offsetSeconds; int hours; } cases[] = {
        {5 * 3600 + 1800, 5}, {-(3 * 3600 + 1800), -3}, {0, 0}, {3600, 1}, {12 * 3600 + 2700, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(app::TForm1::UtcOffsetHoursAt(QTimeZone(c.offsetSeconds), utc), c.hours) << c.offsetSeconds;
}

TEST(FormClock, PresentMomentComesFromUtcWhateverTheZone)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    w->Services().timeZone = QTimeZone(5 * 3600 + 1800);
    w->UpdateUtClock();
    EXPECT_EQ(w->UtcOffsetHours, 5);
    EXPECT_EQ(QString::fromStdString(astro::FormatDateTime(w->CalcDateTime)), "25.12.26 21:05:09");

    // Oslo leaves summer time on 25 October 2026 at 01:00 UT: the local hour
    // from 02:00 to 03:00 comes twice. Both 02:30 are told apart by their UT,
    // where the local time with the summer offset would put the second one
    // an hour early.
    const QTimeZone oslo("Europe/Oslo");
    ASSERT_TRUE(oslo.isValid()) << "the system's time zone data lacks Europe/Oslo";
    w->Services().timeZone = oslo;
    struct Case { int utcHour; int offset; const char* ut; } cases[] = {
        {0, 2, "25.10.26 00:30:00"},  // 02:30 summer time
        {1, 1, "25.10.26 01:30:00"},  // 02:30 again, standard time
    };
    for (const auto& c : cases) {
        const QDateTime utc(QDate(2026, 10, 25), QTime(c.utcHour, 30), QTimeZone::utc());
        ASSERT_EQ(utc.toTimeZone(oslo).time(), QTime(2, 30));
        w->Services().nowUtc = [utc] { return utc; };
        w->UpdateUtClock();
        EXPECT_EQ(w->UtcOffsetHours, c.offset) << c.ut;
        EXPECT_EQ(QString::fromStdString(astro::FormatDateTime(w->CalcDateTime)), c.ut);
    }
}

TEST(FormLayout, ScaleFactorTable)
{
    struct Case { double w, h; float sx, sy, sxl, syl, smin, sminl; } cases[] = {
        {320, 480, 1, 1, 1, 1, 1, 1},
        {640, 480, 2, 1, 1.8f, 1, 1, 1},
        {640, 960, 2, 2, 1.8f, 1.8f, 2, 1.8f},
        {1280, 751, 4, 751 / 480.0f, 3.6f, 0.9f * 751 / 480.0f, 751 / 480.0f, 0.9f * 751 / 480.0f},
    };
    for (const auto& c : cases) {
        const app::ScaleFactors f = app::ComputeScaleFactors(c.w, c.h);
        EXPECT_FLOAT_EQ(f.ScaleX, c.sx) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(f.ScaleY, c.sy);
        EXPECT_FLOAT_EQ(f.ScaleXLimited, c.sxl);
        EXPECT_FLOAT_EQ(f.ScaleYLimited, c.syl);
        EXPECT_FLOAT_EQ(f.ScaleMin, c.smin);
        EXPECT_FLOAT_EQ(f.ScaleMinLimited, c.sminl);
    }
}

TEST(FormLayout, ShrinkingBelowMinimumSnapsBack)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    // Without the window's own minimum, so that only the resize handling
    // can bring the size back.
    w->setMinimumSize(0, 0);
    w->resize(200, 300);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_EQ(w->width(), 320);
    EXPECT_EQ(w->height(), 49 + 480);
}

TEST(FormLayout, PagesScaleWithTheWindow)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->resize(640, 49 + 960);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_NEAR(w->Scale.ScaleMin, 2.0f, 0.05f);
    // The icon column stands against the right edge, scaled by ScaleMin.
    const QRect menu = w->amenu->geometry();
    EXPECT_EQ(menu.right() + 1, w->TabControl1->width());
    EXPECT_NEAR(menu.width(), 100, 3);
    // The 3D view fills its page.
    EXPECT_EQ(w->Viewport3D1->size(), w->TabItem1->size());
}

TEST(FormEvents, StatusTextsOfApplicationEvents)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    struct Case { app::AppEvent e; const char* text; } cases[] = {
        {app::AppEvent::FinishedLaunching, "Launched"},
        {app::AppEvent::BecameActive, "Application active"},
        {app::AppEvent::WillBecomeInactive, "Lost focus"},
        {app::AppEvent::EnteredBackground, "Application in background"},
        {app::AppEvent::WillBecomeForeground, "Restoring application"},
        {app::AppEvent::WillTerminate, "Quit the application"},
        {app::AppEvent::LowMemory, "Device running out of memory"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(w->HandleAppEvent(c.e));
        EXPECT_EQ(w->Text1->Text(), c.text);
        EXPECT_EQ(w->RecText5->Text(), c.text);
    }
    w->ShowStatus("x");
    EXPECT_TRUE(w->HandleAppEvent(app::AppEvent::Other));
    EXPECT_EQ(w->Text1->Text(), "x");
}

TEST(FormEvents, BackKeyGoesToGlobeThenCloses)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    w->SetTabIndex(2);
    int key = 137;
    w->FormKeyUp(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->TabIndex(), 1);
    EXPECT_TRUE(w->isVisible());
    key = 137;
    w->FormKeyUp(key);
    EXPECT_FALSE(w->isVisible());
    // With an on-screen keyboard the key is left to the keyboard.
    auto w2 = fx.MakeWindow();
    w2->VirtualKeyboardVisible = [] { return true; };
    w2->SetTabIndex(2);
    key = 137;
    w2->FormKeyUp(key);
    EXPECT_EQ(key, 137);
    EXPECT_EQ(w2->TabIndex(), 2);
}

TEST(FormEvents, CloseSavesSaysGoodbyeAndClearsHighlight)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    w->HighlightedAsterism = 3;
    fx.speech->spoken.clear();
    EXPECT_TRUE(w->FormCloseQuery());
    EXPECT_EQ(w->Text1->Text(), "Shutdown");
    EXPECT_EQ(w->HighlightedAsterism, -1);
    ASSERT_EQ(fx.speech->spoken.size(), 1);
    EXPECT_TRUE(w->GoodbyeFacts.contains(fx.speech->spoken.first()));
}

TEST(FormEvents, DelaySecondsKeepsTheEventLoopRunning)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    int fired = 0;
    QTimer t;
    t.setInterval(100);
    QObject::connect(&t, &QTimer::timeout, [&] { ++fired; });
    t.start();
    QElapsedTimer e;
    e.start();
    w->DelaySeconds(1);
    EXPECT_GE(e.elapsed(), 1000);
    EXPECT_LT(e.elapsed(), 3000);  // about one second, with room for a loaded machine
    EXPECT_GE(fired, 3);  // events are processed every 250 ms
}

TEST(FormEvents, ClosingWithSpeechOffStillWaitsOneSecond)
{
    WindowFixture fx;
    app::AppServices s = fx.Services();
    s.goodbyeDelaySeconds = 1;
    app::TForm1 w(s);
    ShowAndSettle(w);
    w.Timer1Timer();
    w.SetSpeechOn(false);
    fx.speech->spoken.clear();
    QElapsedTimer e;
    e.start();
    EXPECT_TRUE(w.close());
    EXPECT_GE(e.elapsed(), 1000);
    EXPECT_LT(e.elapsed(), 3000);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    EXPECT_FALSE(w.isVisible());
}

TEST(FormTimer, BodyTargetFollowsTheSelectedBody)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    w->LaserMode = 2;
    w->SetTabIndex(1);
    struct Case { int body; const char* start; const char* end; } cases[] = {
        {astro::MoonIndex, "Moon m", "%"}, {astro::JupiterIndex, "Jupiter m", "AU"}, {astro::SunIndex, "Sun m-26.7 ", "AU"}};
    for (const auto& c : cases) {
        w->BodyIndex = c.body;
        w->UpdateDisplaysNoTimer();
        EXPECT_TRUE(w->Text1->Text().startsWith(c.start)) << w->Text1->Text().toStdString();
        EXPECT_TRUE(w->Text1->Text().endsWith(c.end)) << w->Text1->Text().toStdString();
        EXPECT_TRUE(w->Text1->Text().contains(" DEC ")) << w->Text1->Text().toStdString();
    }
    // Bodies of known place, worked by hand: the target stands above the
    // point where the body is in the zenith (longitude RA - GMST, latitude
    // DEC) at the body's distance sR, in the frame with Y pointing down.
    struct Pinned {
        int body;
        double ra, dec, sR, gmst, mv, phase, distance;
        float x, y, z;
        const char* text;
    } pinned[] = {
        // Longitude 90: cos 270 = 0, sin 270 = -1; Y = -2 sin 30 = -1; Z = -2 cos 30.
        {astro::JupiterIndex, 100, 30, 2, 10, 0.5, 100, 4.2, 0.0f, -1.0f, -1.7320508f,
         "Jupiter m+0.5 RA 06h40'00\" DEC 30.0\u00B0 4.20AU"},
        // RA 5 - GMST 350 wraps to longitude 15: cos 195 = -0.9659258, sin 195 = -0.2588190.
        {astro::MoonIndex, 5, 0, 1, 350, -12.7, 42.5, 0.0026, -0.9659258f, 0.0f, -0.2588190f,
         "Moon m-12.7 RA 00h20'00\" DEC 0.0\u00B0 42.5%"},
    };
    for (const Pinned& c : pinned) {
        astro::TOrbital_Elements& b = astro::PlanetElements[static_cast<size_t>(c.body)];
        b.RA = c.ra;
        b.DEC = c.dec;
        b.sR = c.sR;
        b.Mv = c.mv;
        b.Phase = c.phase;
        b.DISTANCE = c.distance;
        w->GMSTDegrees = c.gmst;
        w->BodyIndex = c.body;
        w->RefreshLaserTarget();
        EXPECT_NEAR(w->LIDAR2.X, c.x, 1e-6) << c.text;
        EXPECT_NEAR(w->LIDAR2.Y, c.y, 1e-6) << c.text;
        EXPECT_NEAR(w->LIDAR2.Z, c.z, 1e-6) << c.text;
        EXPECT_EQ(w->Text1->Text(), QString::fromUtf8(c.text));
    }
    w->ComputeMoment();  // the shared planet table back at the window's moment
    // A body index outside the table is an error of the tick, reported in
    // the status line; the clock goes on.
    w->BodyIndex = 12;
    w->TickCount15 = 15;
    w->Timer1->start();
    w->Timer1Timer();
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->Text1->Text().contains("body index")) << w->Text1->Text().toStdString();
}

TEST(FormStartup, LaunchedIsShownOnceTheEventLoopRuns)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    EXPECT_EQ(w->Text1->Text(), "Read settings ...");
    QApplication::processEvents();
    EXPECT_EQ(w->Text1->Text(), "Launched");
    EXPECT_EQ(w->RecText5->Text(), "Launched");
}

TEST(FormStartup, StoredLaserSwitchChoosesTheStarSphere)
{
    for (int tag : {0, 1}) {
        WindowFixture fx;
        auto w = fx.MakeWindow();
        ShowAndSettle(*w);
        w->Image34->Tag = tag;
        w->Timer1Timer();
        ASSERT_TRUE(w->Scene3D);
        EXPECT_EQ(w->Scene3D->Aster->visible, tag == 0) << tag;
        EXPECT_EQ(w->Scene3D->Starmap->visible, tag != 0) << tag;
    }
}

TEST(FormSpeech, PhraseTablesAndTheSpokenHomeFlight)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ASSERT_EQ(w->GoodbyeFacts.size(), 10);
    ASSERT_EQ(w->HomeFacts.size(), 10);
    EXPECT_EQ(w->GoodbyeFacts[0], "Bye");
    EXPECT_EQ(w->GoodbyeFacts[1], "Welcome back");
    EXPECT_EQ(w->GoodbyeFacts[5], "I will be back");
    EXPECT_EQ(w->GoodbyeFacts[9], "Cu");
    EXPECT_EQ(w->HomeFacts[0], "Home");
    EXPECT_EQ(w->HomeFacts[1], "My location");
    EXPECT_EQ(w->HomeFacts[9], "Home, The Blue Marble");
    // The start-up flight home is silent; one in normal running speaks.
    ShowAndSettle(*w);
    w->Timer1Timer();
    EXPECT_EQ(fx.speech->spoken, QStringList{"Welcome to Glimmerfall, Skyfarer"});
    w->GotoButtonClick();
    ASSERT_EQ(fx.speech->spoken.size(), 2);
    EXPECT_TRUE(w->HomeFacts.contains(fx.speech->spoken[1]));
}

TEST(FormTimer, FailingTicksReportTheirFailureOnceUntilATickSucceeds)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    QString failure;  // empty: the clock works
    w->Services().nowUtc = [&]() -> QDateTime {
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        return fx.now;
    };
    failure = "clock broke once";
    w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), "Timer: clock broke once");
    EXPECT_EQ(w->RecText5->Text(), "Timer: clock broke once");
    // The next failing ticks leave the report as it is.
    failure = "clock broke again";
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), "Timer: clock broke once");
    EXPECT_EQ(w->RecText5->Text(), "Timer: clock broke once");
    EXPECT_TRUE(w->Timer1->isActive());
    // A good tick ends the failure; the next one is reported again.
    failure.clear();
    w->Timer1Timer();
    failure = "clock broke later";
    w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), "Timer: clock broke later");
}

TEST(FormTimer, FailedStartupStepKeepsItsReportWhileItIsTriedAgain)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    // Ticks that fail while the start-up step is still to be done: the step
    // runs again in each of them.
    w->Services().nowUtc = []() -> QDateTime { throw std::runtime_error("no clock"); };
    w->Timer1Timer();
    EXPECT_EQ(w->Text1->Text(), "Timer: no clock");
    w->StartupStage = 0;
    w->Timer1Timer();
    w->Timer1Timer();
    // "Initializes" of the step tried again does not hide what failed.
    EXPECT_EQ(w->Text1->Text(), "Timer: no clock");
}

TEST(FormTimer, FifteenTickBlockPlacesTheBodiesAndRebuildsTheOvals)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    auto sunDirection = [&] {
        w->Scene3D->UpdateTransforms();
        return (w->Scene3D->Sun->AbsolutePosition() - w->Scene3D->SphereEarth->AbsolutePosition()).normalized();
    };
    // The subsolar point in the scene's frame (Y down), from the Sun's
    // declination near the December solstice, -23.4 degrees, and the hour
    // angle of the mean Sun: longitude (12 h - UT) x 15 degrees (the equation
    // of time is below 1 minute at Christmas).
    auto subsolar = [](double ut) {
        const double lat = -23.4 * astro::DegToRad, lon = (12.0 - ut) * 15.0 * astro::DegToRad;
        return QVector3D(static_cast<float>(std::cos(lat) * std::cos(lon + astro::Pi)),
                         static_cast<float>(-std::sin(lat)),
                         static_cast<float>(std::cos(lat) * std::sin(lon + astro::Pi)));
    };
    auto degreesApart = [](QVector3D a, QVector3D b) {
        return std::acos(std::clamp(QVector3D::dotProduct(a, b), -1.0f, 1.0f)) * astro::RadToDeg;
    };
    const double evening = 21 + 5 / 60.0 + 9 / 3600.0;  // 21:05:09 UT, the fixture's clock

    w->Timer1Timer();  // tick 1, the start-up step: no block
    EXPECT_LT(degreesApart(sunDirection(), subsolar(evening)), 1.0);
    std::vector<forecast::TOvalPoint> kp3 = w->Ovals.OvalPointsN;
    ASSERT_EQ(kp3.size(), 482u);
    const std::uint64_t revision = w->OvalMeshes.OvalN.revision;

    // Six hours later at Kp 7: tick 2 neither moves the bodies nor rebuilds
    // the ovals.
    fx.now = fx.now.addSecs(6 * 3600);
    w->KpValue = 7;
    w->Timer1Timer();
    EXPECT_LT(degreesApart(sunDirection(), subsolar(evening)), 1.0);
    EXPECT_EQ(w->OvalMeshes.OvalN.revision, revision);

    // Tick 3 runs the block: the Sun stands over 03:05 UT and the ovals are
    // built for Kp 7, reaching further towards the equator.
    w->Timer1Timer();
    EXPECT_LT(degreesApart(sunDirection(), subsolar(evening + 6 - 24)), 1.0);
    EXPECT_NE(w->OvalMeshes.OvalN.revision, revision);
    auto lowest = [](const std::vector<forecast::TOvalPoint>& p) {
        float m = 90;
        for (int i = 0; i <= 240; ++i)
            m = std::min(m, p[static_cast<size_t>(i)].latitude);
        return m;
    };
    EXPECT_LT(lowest(w->Ovals.OvalPointsN), lowest(kp3) - 3);
}

TEST(FormTimer, RocketHintIsShownOncePerRun)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    w->Timer1->stop();
    // The banner's text drops in for half a second; a new one waits for that.
    auto letTheBannerSettle = [&] { QTest::qWait(800); };
    letTheBannerSettle();
    EXPECT_NE(w->Text7->Text(), "Rocket ready to launch!");  // no body picked yet
    w->Image16->show();  // a body was picked
    w->Timer1Timer();
    w->Timer1->stop();
    EXPECT_EQ(w->Text7->Text(), "Rocket ready to launch!");
    EXPECT_EQ(w->Image16->Tag, 1);
    // Further ticks and a second picked body say nothing more.
    letTheBannerSettle();
    w->Text7->SetText("something else");
    w->Timer1Timer();
    w->Image16->hide();
    w->Image16->show();
    w->Timer1Timer();
    w->Timer1->stop();
    EXPECT_EQ(w->Text7->Text(), "something else");
}

TEST(FormTabs, EnteringATabRefreshesItsView)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Image34->Tag = 1;  // the laser off: the star catalogue waits for the SKY tab
    w->Timer1Timer();
    ASSERT_EQ(w->TabIndex(), 1);
    // The web-link icons dim, the FCST and SUN menu icons light up, whatever the tab.
    w->Image2->SetOpacity(1);
    w->Image22->SetOpacity(1);
    w->Image67->SetOpacity(0.2);
    w->Image68->SetOpacity(0.2);
    w->Image19->show();
    w->SetTabIndex(3);
    EXPECT_DOUBLE_EQ(w->Image2->Opacity(), 0.5);
    EXPECT_DOUBLE_EQ(w->Image22->Opacity(), 0.5);
    EXPECT_DOUBLE_EQ(w->Image67->Opacity(), 1.0);
    EXPECT_DOUBLE_EQ(w->Image68->Opacity(), 1.0);
    EXPECT_TRUE(w->Image19->isHidden());

    // The first SKY entry with the laser off builds the catalogue, which
    // reports itself in the status lines; a later entry leaves them alone.
    ASSERT_FALSE(w->StarCatalogLoaded);
    w->SetTabIndex(2);
    EXPECT_TRUE(w->StarCatalogLoaded);
    EXPECT_EQ(w->Text1->Text(), "89 Constellations with 764 Stars");
    EXPECT_EQ(w->RecText5->Text(), "89 Constellations with 764 Stars");
    w->SetTabIndex(3);
    w->ShowStatus("read me");
    w->SetTabIndex(2);
    EXPECT_EQ(w->Text1->Text(), "read me");

    // FCST: the Kp chart is drawn only for a valid forecast.
    w->TabControl1->setTabEnabled(4, true);
    w->SetTabIndex(4);
    EXPECT_TRUE(w->Image58->Image().isNull());
    w->SetTabIndex(1);
    w->ForecastTimes = forecast::SlotTimes(astro::EncodeDateTime(2026, 12, 25, 0, 30, 0));
    w->ForecastKp.fill(2.0);
    w->ForecastIndex = 7;
    w->ForecastValid = true;
    w->SetTabIndex(4);
    EXPECT_EQ(w->Image58->Image().size(), QSize(450, 675));
}
