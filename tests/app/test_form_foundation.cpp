// The main window's start-up stages, main timer counters, scaling and
// shutdown rules.
#include "AppTestSupport.h"

#include "app/Layout.h"
#include "astro/Angles.h"
#include "astro/Planets.h"
#include "scene3d/Scene.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using apptest::WindowFixture;

namespace {

void ShowAndSettle(app::TForm1& w)
{
    w.show();
    // The first-show work runs once the window is on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupStage >= 0; }, 3000));
    w.Timer1->stop();  // the tests drive the ticks themselves
}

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 3000));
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
    w->resize(200, 300);
    QApplication::processEvents();
    w->FormResize();
    EXPECT_GE(w->width(), 320);
    EXPECT_GE(w->height(), 529);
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
        const auto& b = astro::PlanetElements[static_cast<size_t>(c.body)];
        double x, y, z;
        astro::LatLonToXYZ(x, y, z, b.DEC, astro::Modulo(b.RA - w->GMSTDegrees, 360), b.sR);
        EXPECT_FLOAT_EQ(w->LIDAR2.X, static_cast<float>(x));
        EXPECT_FLOAT_EQ(w->LIDAR2.Z, static_cast<float>(z));
    }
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
