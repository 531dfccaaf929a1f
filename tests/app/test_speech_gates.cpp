// What reaches the speech engine when the user starts the ticker, plays the
// quiz or flies to a body, with speech switched off, before start-up is done
// and in normal running; and the banner that a fly-to arrival shows.
#include "AppTestSupport.h"

#include "astro/Planets.h"
#include "scene3d/Scene.h"

#include <QAbstractAnimation>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using apptest::WindowFixture;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Moves every running animation of the window on by `ms` in steps of 10 ms.
void Advance(app::TForm1& w, int ms)
{
    apptest::AdvanceAnimations(w, ms);
}

using apptest::Click;

// Shown at the design size of the pages (320 x 480, ScaleY 1) before the
// first tick (stage 0), the spoken delays on a stepped clock.
std::unique_ptr<app::TForm1> ShownWindow(WindowFixture& fx)
{
    auto w = fx.MakeWindow();
    apptest::ShowAndSettle(*w);
    const int tabBar = w->height() - w->TabItem1->height();
    w->resize(320, tabBar + 480);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->TabItem1->height() == 480 && w->width() == 320; }, 30000));
    w->SpeechDelays->UseSteppedClock();
    fx.speech->spoken.clear();
    fx.sound->played.clear();
    return w;
}

}  // namespace

// ---------------------------------------------------------------- the ticker

TEST(SpeechGates, TickerSpeaksOnlyWithSpeechOnInNormalRunning)
{
    WindowFixture fx;
    auto w = ShownWindow(fx);
    w->SetTabIndex(1);
    QApplication::processEvents();
    w->ForecastRationale = QStringLiteral("Minor storms are likely.");
    const struct {
        int stage;
        bool on;
        bool speaks;
    } cases[] = {{0, true, false}, {1, true, false}, {2, false, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " speech " << c.on);
        fx.speech->spoken.clear();
        w->StartupStage = c.stage;
        w->SetSpeechOn(c.on);
        Click(w->Image45);
        // The band runs in every case; only the voice depends on the switch and the stage.
        EXPECT_TRUE(w->FloatAnimationTextX->Running());
        w->SpeechDelays->Advance(10000);
        EXPECT_EQ(fx.speech->spoken, c.speaks ? QStringList{"Space weather forecast.  Minor storms are likely."}
                                               : QStringList{});
        Advance(*w, 24000);  // the ticker runs out and its button is back
        ASSERT_TRUE(w->Rectangle3->isHidden());
    }
}

// ---------------------------------------------------------------- the quiz

TEST(SpeechGates, WithSpeechOffAQuizGameSpeaksOnlyItsJudgements)
{
    WindowFixture fx;
    auto w = ShownWindow(fx);
    w->StartupStage = 2;
    w->SetSpeechOn(false);
    w->QuizPauseMs = 1;
    w->SetTabIndex(5);
    QApplication::processEvents();
    Click(w->StartQuizButton);
    ASSERT_FALSE(w->QuizPanel->isHidden());
    ASSERT_TRUE(w->QuestionLabel->Text().startsWith(QStringLiteral("Q 1 ")));
    w->SpeechDelays->Advance(5000);
    EXPECT_TRUE(fx.speech->spoken.isEmpty()) << fx.speech->spoken.join(" | ").toStdString();
    // Ten answers; each is judged aloud 250 ms later even with speech off,
    // the questions and the result stay silent.
    for (int answer = 1; answer <= 10; ++answer) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(w->Alt1Button->isVisible());
        Click(w->Alt1Button);
        w->SpeechDelays->Advance(5000);
        ASSERT_EQ(fx.speech->spoken.size(), answer);
        EXPECT_TRUE(fx.speech->spoken.last() == "Correct" || fx.speech->spoken.last() == "Fail")
            << fx.speech->spoken.last().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizJudging; }, 30000));
        w->SpeechDelays->Advance(5000);
        ASSERT_EQ(fx.speech->spoken.size(), answer);
    }
    EXPECT_TRUE(w->QuizPanel->isHidden());
    EXPECT_FALSE(w->Resultpanel->Text().isEmpty());
    EXPECT_EQ(w->SpeechDelays->Pending(), 0);
}

TEST(SpeechGates, WithSpeechOnTheQuestionIsSpokenOneSecondAfterTheStart)
{
    WindowFixture fx;
    auto w = ShownWindow(fx);
    w->StartupStage = 2;
    w->SetSpeechOn(true);
    w->SetTabIndex(5);
    QApplication::processEvents();
    Click(w->StartQuizButton);
    const QString label = w->QuestionLabel->Text();
    ASSERT_TRUE(label.startsWith(QStringLiteral("Q 1 ")));
    w->SpeechDelays->Advance(999);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    w->SpeechDelays->Advance(1);
    EXPECT_EQ(fx.speech->spoken, QStringList{label.mid(4)});  // the question without its number
}

// ---------------------------------------------------------------- the fly-to arrival

TEST(SpeechGates, ArrivalShowsAndSpeaksTheFactThreeSecondsAfterTheLaunch)
{
    WindowFixture fx;
    auto w = ShownWindow(fx);
    w->StartupStage = 2;
    w->SetSpeechOn(true);
    w->SetTabIndex(1);
    w->JupiterMouseDown();
    fx.speech->spoken.clear();
    QApplication::processEvents();
    Click(w->Image16);
    ASSERT_EQ(fx.sound->played.size(), 1);
    EXPECT_TRUE(w->Rectangle13->isHidden());
    w->SpeechDelays->Advance(2999);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_TRUE(w->Image19->isHidden());
    w->SpeechDelays->Advance(1);
    ASSERT_EQ(fx.speech->spoken.size(), 1);
    const QString fact = fx.speech->spoken[0];
    EXPECT_TRUE(w->JupiterFacts.contains(fact)) << fact.toStdString();
    // The banner shows the same fact: it rises in 0.5 s, rests 3 s and
    // scrolls out in 6 s.
    EXPECT_FALSE(w->Image19->isHidden());
    EXPECT_DOUBLE_EQ(w->Image19->Opacity(), 1.0);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_EQ(w->Text7->Text(), fact);
    EXPECT_DOUBLE_EQ(w->FloatInfoTextY->Duration, 0.5);
    EXPECT_DOUBLE_EQ(w->FloatInfoTextX->Duration, 6.0);
    Advance(*w, 500);
    EXPECT_DOUBLE_EQ(w->Text7->PositionY(), 8.0);
    EXPECT_DOUBLE_EQ(w->Text7->PositionX(), 8.0);
    Advance(*w, 3000 + 3000);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    EXPECT_NEAR(w->Text7->PositionX(), -w->Text7->width() / 2.0, 1.0);  // halfway out
    Advance(*w, 2900);
    EXPECT_FALSE(w->Rectangle13->isHidden());
    Advance(*w, 200);
    EXPECT_TRUE(w->Rectangle13->isHidden());
}

TEST(SpeechGates, ArrivalWithSpeechOffIsSilentAndShowsNothing)
{
    WindowFixture fx;
    auto w = ShownWindow(fx);
    w->StartupStage = 2;
    w->SetSpeechOn(false);
    w->SetTabIndex(1);
    w->MarsMouseDown();
    fx.speech->spoken.clear();
    QApplication::processEvents();
    Click(w->Image16);
    EXPECT_EQ(w->Scene3D->CameraZ->target, w->Scene3D->Mars);  // the flight itself goes
    w->SpeechDelays->Advance(10000);
    Advance(*w, 10000);
    EXPECT_TRUE(fx.speech->spoken.isEmpty()) << fx.speech->spoken.join(" | ").toStdString();
    EXPECT_TRUE(fx.sound->played.isEmpty());
    EXPECT_TRUE(w->Image19->isHidden());
    EXPECT_TRUE(w->Rectangle13->isHidden());
    EXPECT_FALSE(w->MarsFacts.contains(w->Text7->Text()));
}
