// The 3D tab's info banner and space-weather ticker, the SUN background's
// fade and the hover fades, with every animation stepped by the test.
#include "AppTestSupport.h"

#include "app/Banners.h"
#include "scene3d/Scene.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QGraphicsEffect>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <vector>

using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Resizes the window so that its pages are `pageHeight` high (the tab bar's
// height depends on the style in use).
void SetPageSize(app::TForm1& w, int pageWidth, int pageHeight)
{
    const int tabBar = w.height() - w.TabItem1->height();
    w.resize(pageWidth, tabBar + pageHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.TabItem1->height() == pageHeight && w.width() == pageWidth; }, 30000));
}

// Shown and laid out at the design size of the pages, 320 x 480 (ScaleY 1).
void ShowAndSettle(app::TForm1& w)
{
    apptest::ShowAndSettle(w);
    SetPageSize(w, 320, 480);
    ASSERT_FLOAT_EQ(w.Scale.ScaleY, 1.0f);
}

// Moves every running animation of the window on by `ms` in steps of 10 ms,
// so that an animation started by another one's end starts on time.
void Advance(app::TForm1& w, int ms)
{
    apptest::AdvanceAnimations(w, ms);
}

// The window after its start-up tick, with the start-up hint run out.
std::unique_ptr<app::TForm1> RunningWindow(WindowFixture& fx)
{
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->Timer1Timer();
    w->Timer1->stop();
    Advance(*w, 20000);
    fx.speech->spoken.clear();
    return w;
}

void Hover(QWidget* w, bool enter)
{
    if (enter) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
}

double OpacityOf(QObject* o) { return o->property("opacity").toDouble(); }

}  // namespace

// ---------------------------------------------------------------- info banner

TEST(InfoBanner, StartsHiddenWithTheInfoLineAndButtonAtTheFoot)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Rectangle3->isHidden());
    EXPECT_FALSE(w->Image45->isHidden());
    // 320 x 480 pages: the strip is 320 x 28 at Y 452; the button and the
    // info line share the last 32 units.
    const QWidget* page = w->TabItem1;
    ASSERT_EQ(page->height(), 480);
    EXPECT_EQ(w->Rectangle13->geometry(), QRect(0, 452, 320, 28));
    EXPECT_EQ(w->Image45->geometry(), QRect(0, 448, 32, 32));
    EXPECT_EQ(w->Text1->geometry().bottom(), 479);
    EXPECT_GE(w->Text1->geometry().left(), w->Image45->geometry().right());
    EXPECT_EQ(w->Rectangle3->geometry(), QRect(0, 0, 32, 480));
    EXPECT_EQ(w->Rectangle13->Fill().rgba(), 0xFF4CB2F9u);
    EXPECT_DOUBLE_EQ(w->Rectangle13->Opacity(), 0.4);
    EXPECT_EQ(w->Rectangle3->Fill().rgba(), 0xFF4CB2F9u);
    EXPECT_DOUBLE_EQ(w->Rectangle3->Opacity(), 0.4);
    EXPECT_DOUBLE_EQ(w->Image45->Opacity(), 0.5);
}

TEST(InfoBanner, SecondCallDuringTheRiseIsIgnored)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->ShowInfoText(QStringLiteral("first"), 6.0, 0.5);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_DOUBLE_EQ(w->Text1->Opacity(), 0.0);
    Advance(*w, 200);
    w->ShowInfoText(QStringLiteral("second"), 6.0, 0.5);
    EXPECT_EQ(w->Text7->Text(), QStringLiteral("first"));
    Advance(*w, 300);
    EXPECT_EQ(w->Text7->Text(), QStringLiteral("first"));
    EXPECT_TRUE(w->FloatInfoTextX->Running());
}

TEST(InfoBanner, RisesRestsAndScrollsOutThenTheInfoLineReturns)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    ASSERT_FLOAT_EQ(w->Scale.ScaleY, 1.0f);
    w->ShowInfoText(QStringLiteral("Rocket ready to launch!"), 3.0, 0.5);
    // The text starts one text height below the strip's top and rises to
    // 28 / 2 - 12 / 2 = 8, at X 8.
    const double textHeight = w->Text7->height();
    EXPECT_NEAR(w->Text7->PositionY(), textHeight, 1.0);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    Advance(*w, 250);
    EXPECT_NEAR(w->Text7->PositionY(), (textHeight + 8) / 2, 0.6);
    Advance(*w, 250);
    EXPECT_DOUBLE_EQ(w->Text7->PositionY(), 8.0);
    EXPECT_EQ(w->Text7->geometry().topLeft(), QPoint(8, 8));
    // The 3 s rest keeps it in place.
    Advance(*w, 2900);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    // Halfway through the 3 s scroll it has gone half its width to the left.
    Advance(*w, 100 + 1500);
    const double width = w->Text7->width();
    EXPECT_NEAR(w->Text7->PositionX(), -width / 2, 1.0);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    Advance(*w, 1500);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_DOUBLE_EQ(w->Text1->Opacity(), 0.8);
    EXPECT_FALSE(w->Image45->isHidden());
    EXPECT_FALSE(w->FloatInfoTextX->Running());
    EXPECT_FALSE(w->FloatInfoTextY->Running());
}

TEST(InfoBanner, CallTwoSecondsLaterReplacesTheTextAndStartsFromTheRise)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->ShowInfoText(QStringLiteral("Hint: Rotate and zoom to click on planets or star signs with the laser"), 6.0, 0.5);
    Advance(*w, 2000);
    w->ShowInfoText(QStringLiteral("Rocket ready to launch!"), 6.0, 0.5);
    EXPECT_EQ(w->Text7->Text(), QStringLiteral("Rocket ready to launch!"));
    EXPECT_TRUE(w->FloatInfoTextY->Running());
    EXPECT_NEAR(w->Text7->PositionY(), w->Text7->height(), 1.0);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    // The first text's scroll would have ended 9.5 s after the first call;
    // the second text still rests then, in its place, on a visible strip.
    Advance(*w, 7600);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_LT(w->Text7->PositionX(), 8.0);
    // 2 + 0.5 + 3 + 6 s: the second text has scrolled out.
    Advance(*w, 1800);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    Advance(*w, 100);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_DOUBLE_EQ(w->Text1->Opacity(), 0.8);
}

TEST(InfoBanner, CallNearTheEndOfTheScrollShowsTheNewTextFromItsStart)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->ShowInfoText(QStringLiteral("Hint: Rotate and zoom to click on planets or star signs with the laser"), 6.0, 0.5);
    Advance(*w, 9300);  // 0.2 s before the scroll ends
    ASSERT_LT(w->Text7->PositionX(), -100.0);
    w->ShowInfoText(QStringLiteral("Rocket ready to launch!"), 3.0, 0.5);
    Advance(*w, 250);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    Advance(*w, 250);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    EXPECT_DOUBLE_EQ(w->Text7->PositionY(), 8.0);
    Advance(*w, 3000);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 0.0);
    EXPECT_FALSE(w->Rectangle13->isHidden());
}

TEST(InfoBanner, PositionsAreLayoutUnitsAtEveryWindowSize)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    SetPageSize(*w, 640, 960);
    ASSERT_FLOAT_EQ(w->Scale.ScaleY, 2.0f);
    EXPECT_EQ(w->Rectangle13->geometry(), QRect(0, 960 - 56, 640, 56));
    EXPECT_EQ(w->Rectangle3->geometry().width(), 64);
    w->ShowInfoText(QStringLiteral("Clear skies"), 6.0, 0.5);
    Advance(*w, 500);
    // Resting place (28 / 2 - 12 / 2) / 2 = 4 units and X 8 / 2 = 4 units,
    // both 8 pixels into the scaled strip.
    EXPECT_DOUBLE_EQ(w->Text7->PositionY(), 4.0);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 4.0);
    EXPECT_EQ(w->Text7->geometry().topLeft(), QPoint(8, 8));
    w->Timer1->stop();
}

// ---------------------------------------------------------------- space-weather ticker

TEST(SpaceWeatherTicker, TextAndSpeech)
{
    struct Case {
        const char *note, *rationale, *text, *speech;
    } cases[] = {
        {"", "G1 storms likely.", "   G1 storms likely.   ", "Space weather forecast.  G1 storms likely."},
        {"Check the sky", "G1 storms likely.", "   Check the sky   G1 storms likely.   ",
         "Space weather forecast.  G1 storms likely."},
        {"Check the sky", "", "   Check the sky      ", "Space weather forecast.  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::SpaceWeatherTickerText(QString::fromLatin1(c.note), QString::fromLatin1(c.rationale)),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(app::SpaceWeatherSpeech(QString::fromLatin1(c.rationale)), QString::fromLatin1(c.speech));
    }
}

TEST(SpaceWeatherTicker, ButtonSlidesTheTextInAndSpeaksTheRationale)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->ForecastNote = QStringLiteral("Note");
    w->ForecastRationale = QStringLiteral("Minor storms are likely.");
    emit w->Image45->Clicked();
    EXPECT_FALSE(w->Rectangle3->isHidden());
    EXPECT_TRUE(w->Text10->isHidden());
    EXPECT_TRUE(w->Image45->isHidden());
    EXPECT_EQ(w->Text11->Text(), QStringLiteral("   Note   Minor storms are likely.   "));
    ASSERT_EQ(fx.speech->spoken.size(), 1);
    EXPECT_EQ(fx.speech->spoken.last(), QStringLiteral("Space weather forecast.  Minor storms are likely."));
    // The text stands at the band's foot, the foot of the 3D view.
    EXPECT_DOUBLE_EQ(w->Text11->PositionY(), 480.0);
    EXPECT_EQ(w->Text11->geometry().bottom(), 479);
    // It slides in from left of the band to 2 units left of centre.
    const double thickness = w->Text11->width();
    EXPECT_NEAR(w->Text11->PositionX(), -thickness, 1.0);
    Advance(*w, 500);
    EXPECT_NEAR(w->Text11->PositionX(), (32 - thickness) / 2 - 2, 0.6);
    EXPECT_FALSE(w->FloatAnimationTextX->Running());
    EXPECT_TRUE(w->FloatAnimationTextY->Running());
    // After the 3 s rest the text scrolls down its own length in 20 s.
    Advance(*w, 3000 + 10000);
    const double length = w->Text11->height();
    EXPECT_NEAR(w->Text11->PositionY(), 480 + length / 2, 1.0);
    EXPECT_FALSE(w->Rectangle3->isHidden());
    Advance(*w, 10000);
    EXPECT_TRUE(w->Rectangle3->isHidden());
    EXPECT_FALSE(w->Text10->isHidden());
    EXPECT_FALSE(w->Image45->isHidden());
}

TEST(SpaceWeatherTicker, NothingWithoutRationaleOrNote)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->ForecastNote.clear();
    w->ForecastRationale.clear();
    w->Image45Click();
    EXPECT_TRUE(w->Rectangle3->isHidden());
    EXPECT_FALSE(w->Image45->isHidden());
    EXPECT_FALSE(w->FloatAnimationTextX->Running());
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
}

TEST(SpaceWeatherTicker, TapDuringTheSlideInIsIgnored)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->ForecastValid = true;
    w->ForecastRationale = QStringLiteral("first");
    w->Image45Click();
    Advance(*w, 200);
    const double x = w->Text11->PositionX();
    w->ForecastRationale = QStringLiteral("second");
    w->Text17Click();
    w->Image45Click();
    EXPECT_EQ(w->Text11->Text(), QStringLiteral("   first   "));
    EXPECT_DOUBLE_EQ(w->Text11->PositionX(), x);
    EXPECT_EQ(fx.speech->spoken.size(), 1);
}

TEST(SpaceWeatherTicker, TapOnTheStatusLineDuringTheScrollStartsItAgain)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->ForecastValid = true;
    w->ForecastRationale = QStringLiteral("Quiet to unsettled levels are expected.");
    w->Image45Click();
    Advance(*w, 500 + 3000 + 5000);
    ASSERT_GT(w->Text11->PositionY(), 480.0);
    ASSERT_TRUE(w->Image45->isHidden());
    w->Text17Click();
    EXPECT_TRUE(w->FloatAnimationTextX->Running());
    EXPECT_FALSE(w->FloatAnimationTextY->Running());
    EXPECT_DOUBLE_EQ(w->Text11->PositionY(), 480.0);
    EXPECT_EQ(fx.speech->spoken.size(), 2);
    // The slide-in leaves the text at the foot; then the scroll starts anew.
    Advance(*w, 500);
    EXPECT_DOUBLE_EQ(w->Text11->PositionY(), 480.0);
    EXPECT_TRUE(w->FloatAnimationTextY->Running());
}

TEST(SpaceWeatherTicker, TapOnTheStatusLineWithoutValidForecastDoesNothing)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->ForecastValid = false;
    w->ForecastRationale = QStringLiteral("Quiet to unsettled levels are expected.");
    w->Text17Click();
    EXPECT_TRUE(w->Rectangle3->isHidden());
    EXPECT_FALSE(w->FloatAnimationTextX->Running());
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    // A click on the line reaches the same handler.
    w->ForecastValid = true;
    emit w->Text17->Clicked();
    EXPECT_TRUE(w->FloatAnimationTextX->Running());
}

// ---------------------------------------------------------------- SUN background fade

TEST(PerezFade, EnablingFadesTheBackgroundInOnceThenDisablesIt)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->FloatAnimationPerez->SetEnabled(true);
    EXPECT_DOUBLE_EQ(w->Image66->Opacity(), 0.0);
    Advance(*w, 120);
    EXPECT_GT(w->Image66->Opacity(), 0.0);
    EXPECT_LT(w->Image66->Opacity(), 120.0 / 500);  // eases in
    Advance(*w, 130);
    EXPECT_NEAR(w->Image66->Opacity(), 0.5, 1e-9);
    Advance(*w, 250);
    EXPECT_DOUBLE_EQ(w->Image66->Opacity(), 1.0);
    EXPECT_FALSE(w->FloatAnimationPerez->Enabled());
    EXPECT_FALSE(w->FloatAnimationPerez->Running());
}

// ---------------------------------------------------------------- hover fades

TEST(HoverFades, EnterAndLeaveReachTheTableOpacitiesIn200Ms)
{
    struct Row {
        const char *control, *faded;
        double enter, leave;
        bool skyOverlay;
    } rows[] = {
        {"Image1", "Image1", 1.0, 0.5, false},   {"Image2", "Image2", 1.0, 0.5, false},
        {"Image3", "Image3", 1.0, 0.5, false},   {"Image4", "Image4", 1.0, 0.5, false},
        {"Image10", "Image10", 1.0, 0.7, false}, {"Image12", "Image12", 1.0, 0.5, true},
        {"Image22", "Image22", 1.0, 0.5, false}, {"Image24", "Image24", 1.0, 0.5, false},
        {"Image26", "Image26", 1.0, 0.5, false}, {"Image15", "Image15", 1.0, 0.5, false},
        {"Image18", "Image18", 1.0, 0.5, false}, {"Image34", "Image34", 1.0, 0.5, false},
        {"Image52", "Image52", 1.0, 0.5, false}, {"Image7", "Image7", 1.0, 0.6, false},
        {"Image9", "Image9", 1.0, 0.6, false},   {"Image45", "Image45", 1.0, 0.5, false},
        {"ArcDial1", "Image13a", 1.0, 0.7, true}, {"Image67", "Image67", 1.0, 0.5, false},
        {"Image68", "Image68", 1.0, 0.5, false}, {"Image29", "Image29", 1.0, 0.5, false},
        {"Image30", "Image30", 1.0, 0.5, false}, {"Image16", "Image16", 1.0, 0.5, false},
        {"Image19", "Image19", 1.0, 0.5, false},
    };
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    w->OvalSkyOpacity = 0.25;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(r.control));
        auto* faded = w->findChild<QWidget*>(QString::fromLatin1(r.faded));
        ASSERT_TRUE(control && faded);
        faded->setProperty("opacity", 0.3);
        w->Image65->SetOpacity(0.9);
        Hover(control, true);
        EXPECT_DOUBLE_EQ(OpacityOf(faded), 0.3);  // from where it stands
        if (r.skyOverlay)
            EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.5);
        else
            EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.9);
        Advance(*w, 100);
        EXPECT_NEAR(OpacityOf(faded), 0.3 + (r.enter - 0.3) / 2, 1e-9);  // linear
        Advance(*w, 100);
        EXPECT_DOUBLE_EQ(OpacityOf(faded), r.enter);
        Hover(control, false);
        if (r.skyOverlay) {
            EXPECT_DOUBLE_EQ(w->Image65->Opacity(), 0.25);
        }
        Advance(*w, 200);
        EXPECT_DOUBLE_EQ(OpacityOf(faded), r.leave);
    }
}

TEST(HoverFades, LeavingMidwayFadesBackFromThePresentOpacity)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    ASSERT_DOUBLE_EQ(w->Image1->Opacity(), 0.5);
    Hover(w->Image1, true);
    Advance(*w, 100);
    ASSERT_NEAR(w->Image1->Opacity(), 0.75, 1e-9);
    Hover(w->Image1, false);
    Advance(*w, 100);
    EXPECT_NEAR(w->Image1->Opacity(), 0.625, 1e-9);
    Advance(*w, 100);
    EXPECT_DOUBLE_EQ(w->Image1->Opacity(), 0.5);
}

TEST(HoverFades, StatusLineChangesAtOnce)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    Hover(w->Text17, true);
    EXPECT_DOUBLE_EQ(w->Text17->Opacity(), 1.0);
    Hover(w->Text17, false);
    EXPECT_DOUBLE_EQ(w->Text17->Opacity(), 0.8);
}

TEST(HoverFades, ControlsCreatedLaterFadeByTheirName)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    // The SKY zoom buttons are made by the sky views, after the window.
    auto* zoomOut = new app::ImageView(QStringLiteral("Image20"), w->Menu2);
    zoomOut->SetOpacity(0.5);
    Hover(zoomOut, true);
    Advance(*w, 200);
    EXPECT_DOUBLE_EQ(zoomOut->Opacity(), 1.0);
    // A plain widget without an opacity of its own fades through an effect.
    auto* plain = new QWidget(w->Menu2);
    plain->setObjectName(QStringLiteral("Image21"));
    Hover(plain, true);
    Advance(*w, 200);
    Hover(plain, false);
    Advance(*w, 100);
    ASSERT_NE(plain->graphicsEffect(), nullptr);
    EXPECT_NEAR(plain->graphicsEffect()->property("opacity").toDouble(), 0.75, 1e-9);
    // Another window's control of the same name is not this window's business.
    QWidget other;
    auto* stranger = new app::ImageView(QStringLiteral("Image28"), &other);
    stranger->SetOpacity(0.5);
    Hover(stranger, true);
    EXPECT_EQ(stranger->findChild<QAbstractAnimation*>(), nullptr);
    EXPECT_DOUBLE_EQ(stranger->Opacity(), 0.5);
}

TEST(HoverFades, SiteMarkerOnTheGlobe)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    ShowAndSettle(*w);
    ASSERT_TRUE(w->Scene3D && w->Scene3D->Ball2);
    scene3d::Node* ball = w->Scene3D->Ball2;
    ball->opacity = 0.5f;
    w->SceneNodeHover(ball);
    Advance(*w, 100);
    EXPECT_NEAR(ball->opacity, 0.65, 1e-6);
    Advance(*w, 100);
    EXPECT_NEAR(ball->opacity, 0.8, 1e-6);
    w->SceneNodeHover(ball);  // still over it: nothing new
    w->SceneNodeHover(nullptr);
    Advance(*w, 200);
    EXPECT_NEAR(ball->opacity, 0.4, 1e-6);
}

// The window's animations step 30 times a second, not at the framework's
// 60: an animation of one second takes about 30 steps. A loaded machine may
// step less often, never more, so only the upper bound is checked.
TEST(AnimationFrameRate, TheWindowsAnimationsStepThirtyTimesASecond)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    QVariantAnimation a;
    a.setStartValue(0.0);
    a.setEndValue(1.0);
    a.setDuration(1000);
    int steps = 0;
    QObject::connect(&a, &QVariantAnimation::valueChanged, [&] { ++steps; });
    a.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.state() == QAbstractAnimation::Stopped; }, 60000));
    EXPECT_GT(steps, 0);
    EXPECT_LE(steps, 36) << "steps of a one-second animation";
}
