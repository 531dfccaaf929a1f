// Speech and sound: the phrase tables, the four ways of speaking with their
// switch, stage and delays, the speech switches of both menus, texts spoken
// in turn, and the start-up sound.
#include "AppTestSupport.h"

#include "app/DataFiles.h"
#include "app/SpeechQueue.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

using apptest::WindowFixture;
namespace df = app::datafiles;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A window past its start-up tick (stage 2) whose delays run on the stepped clock.
std::unique_ptr<app::TForm1> RunningWindow(WindowFixture& fx)
{
    auto w = fx.MakeWindow();
    w->SpeechDelays->UseSteppedClock();
    w->StartupStage = 2;
    fx.speech->spoken.clear();
    fx.sound->played.clear();
    return w;
}

bool BannerShows(app::TForm1& w, const QString& text)
{
    return w.HintText->Text() == text || !w.Rectangle13->isHidden();
}

}  // namespace

TEST(SpeechFacts, BodyTablesHoldTenPhrasesStartingWithTheBodysName)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    const struct {
        const QStringList* table;
        const char* name;
        int index;
        const char* telling;
    } cases[] = {
        {&w->SunFacts, "The Sun", 5, "The Sun, a type G2 V, yellow dwarf main-sequence star"},
        {&w->MoonFacts, "The Moon", 0, "The Moon, Earths only natural satellite"},
        {&w->MercuryFacts, "Mercury", 2, "Mercury, a year takes 88 Earth days"},
        {&w->VenusFacts, "Venus", 7, "Venus, a planet first observed through a telescope back in 16 10"},
        {&w->MarsFacts, "Mars", 0, "Mars, the fourth planet from the Sun"},
        {&w->JupiterFacts, "Jupiter", 4, "Jupiter, a gas giant"},
        {&w->SaturnFacts, "Saturn", 1, "Saturn, a Helium Gas Giant"},
        {&w->UranusFacts, "Uranus", 8, "Uranus, an ice giant"},
        {&w->NeptuneFacts, "Neptune", 3, "Neptune, an ice giant"},
        {&w->PlutoFacts, "Pluto", 7, "Pluto, a dwarf planet with 5 moons"},
    };
    // A year written in one piece (1610, 2015) would be read out as a number.
    const QRegularExpression wholeYear(QStringLiteral("\\b(1[5-9]|20)\\d\\d\\b"));
    for (const auto& c : cases) {
        ASSERT_EQ(c.table->size(), 10) << c.name;
        EXPECT_EQ((*c.table)[c.index], QString::fromUtf8(c.telling)) << c.name;
        EXPECT_EQ(QSet<QString>(c.table->begin(), c.table->end()).size(), 10) << c.name << ": a phrase twice";
        for (const QString& phrase : *c.table) {
            EXPECT_TRUE(phrase.startsWith(QString::fromUtf8(c.name) + QStringLiteral(", "))) << phrase.toStdString();
            EXPECT_FALSE(phrase.contains(wholeYear)) << phrase.toStdString();
        }
    }
}

TEST(SpeechFacts, RandomFactTakesEveryEntryOfTheTable)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString f = app::TForm1::RandomFact(w->PlutoFacts);
        ASSERT_TRUE(w->PlutoFacts.contains(f)) << f.toStdString();
        seen.insert(f);
    }
    EXPECT_EQ(seen.size(), 10);  // entries 0 and 9 included
}

TEST(SpeakMessage, SpeaksOnlyInNormalRunningWithSpeechOn)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    const struct { int stage; bool on; bool speaks; } cases[] = {
        {-1, true, false}, {0, true, false}, {1, true, false}, {2, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        fx.speech->spoken.clear();
        w->StartupStage = c.stage;
        w->SetSpeechOn(c.on);
        w->SpeakMessage(QStringLiteral("Kp 4.0"));
        EXPECT_EQ(fx.speech->spoken, c.speaks ? QStringList{"Kp 4.0"} : QStringList{})
            << "stage " << c.stage << " on " << c.on;
    }
    EXPECT_TRUE(fx.sound->played.isEmpty());
}

TEST(SpeakMessage, DelaysComeInTheirOrder)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->Image19->SetOpacity(0.5);
    w->SpeakMessage2(QStringLiteral("Mars, the red planet"));
    w->SpeakMessage3(QStringLiteral("Question one"));
    w->SpeakMessage4(QStringLiteral("Correct"));
    w->SpeakMessage(QStringLiteral("Now"));
    // The effect of the arrival starts at once, the plain message speaks at once.
    ASSERT_EQ(fx.sound->played.size(), 1);
    EXPECT_NE(fx.sound->played[0], w->SoundFiles[0]);
    EXPECT_EQ(fx.speech->spoken, QStringList{"Now"});
    const struct { int to; QStringList spoken; bool quizIcon; } steps[] = {
        {249, {"Now"}, false},
        {250, {"Now", "Correct"}, false},
        {999, {"Now", "Correct"}, false},
        {1000, {"Now", "Correct", "Question one"}, false},
        {2999, {"Now", "Correct", "Question one"}, false},
        {3000, {"Now", "Correct", "Question one", "Mars, the red planet"}, true},
    };
    int at = 0;
    for (const auto& s : steps) {
        w->SpeechDelays->Advance(s.to - at);
        at = s.to;
        EXPECT_EQ(fx.speech->spoken, s.spoken) << "at " << s.to << " ms";
        EXPECT_EQ(!w->Image19->isHidden(), s.quizIcon) << "at " << s.to << " ms";
    }
    EXPECT_DOUBLE_EQ(w->Image19->Opacity(), 1.0);
    EXPECT_TRUE(BannerShows(*w, QStringLiteral("Mars, the red planet")));
    EXPECT_EQ(w->SpeechDelays->Pending(), 0);
    EXPECT_EQ(fx.sound->played.size(), 1);
}

TEST(SpeakMessage, ArrivalEffectIsOneOfTheFourteen)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    for (int i = 0; i < 400; ++i)
        w->SpeakMessage2(QStringLiteral("Venus, a planet without moons"));
    QSet<QString> expected;
    for (int n = 1; n <= 14; ++n)
        expected.insert(w->SoundFiles[size_t(n)]);
    ASSERT_EQ(expected.size(), 14);
    const QSet<QString> played(fx.sound->played.begin(), fx.sound->played.end());
    EXPECT_EQ(played, expected);  // every effect from 1 to 14, never the start-up sound
    EXPECT_EQ(w->MediaPlayerFile, fx.sound->played.last());
}

TEST(SpeakMessage, WithSpeechOffOnlyTheQuizAnswerIsSpoken)
{
    WindowFixture fx;
    auto w = RunningWindow(fx);
    w->SetSpeechOn(false);
    const QString hintBefore = w->HintText->Text();
    w->SpeakMessage2(QStringLiteral("Jupiter, a gas giant"));
    w->SpeakMessage3(QStringLiteral("Question two"));
    w->SpeakMessage(QStringLiteral("Home"));
    w->SpeakMessage4(QStringLiteral("Fail"));
    EXPECT_TRUE(fx.sound->played.isEmpty());
    w->SpeechDelays->Advance(249);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    w->SpeechDelays->Advance(1);
    EXPECT_EQ(fx.speech->spoken, QStringList{"Fail"});
    w->SpeechDelays->Advance(10000);
    EXPECT_EQ(fx.speech->spoken, QStringList{"Fail"});
    EXPECT_TRUE(fx.sound->played.isEmpty());
    EXPECT_TRUE(w->Image19->isHidden());
    EXPECT_EQ(w->HintText->Text(), hintBefore);
    EXPECT_TRUE(w->Rectangle13->isHidden());
}

TEST(SpeakMessage, DelayedTextsRunOnTheWindowsTimers)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    w->StartupStage = 2;
    fx.speech->spoken.clear();
    w->SpeakMessage4(QStringLiteral("Correct"));
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fx.speech->spoken.isEmpty(); }, 30000));
    EXPECT_EQ(fx.speech->spoken, QStringList{"Correct"});
}

TEST(SpeakMessage, ClosingWindowDropsPendingTexts)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    w->StartupStage = 2;
    w->SpeakMessage2(QStringLiteral("Saturn, the sixth planet from the Sun"));
    w->SpeakMessage3(QStringLiteral("Question three"));
    w->SpeakMessage4(QStringLiteral("Correct"));
    ASSERT_EQ(w->SpeechDelays->Pending(), 3);
    fx.speech->spoken.clear();
    EXPECT_TRUE(w->FormCloseQuery());
    ASSERT_EQ(fx.speech->spoken.size(), 1);
    EXPECT_TRUE(w->GoodbyeFacts.contains(fx.speech->spoken[0]));
    EXPECT_EQ(w->SpeechDelays->Pending(), 0);
    QTest::qWait(400);  // past the shortest delay
    EXPECT_EQ(fx.speech->spoken.size(), 1);
    EXPECT_TRUE(w->Image19->isHidden());
}

TEST(SpeakMessage, DestroyedWindowFiresNothing)
{
    WindowFixture fx;
    {
        auto w = fx.MakeWindow();
        w->StartupStage = 2;
        w->SpeakMessage4(QStringLiteral("Correct"));
        fx.speech->spoken.clear();
        w->CloseQueryDone = true;  // no goodbye
    }
    QTest::qWait(400);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
}

TEST(SpeechSwitch, EitherMenuSwitchesBothMenus)
{
    WindowFixture fx;
    auto w = fx.MakeWindow();
    struct Case { app::ImageView* icon; bool onAfter; };
    const Case cases[] = {{w->Image26, false}, {w->Image18, true}, {w->Image24, false}, {w->Image15, true},
                          {w->Image24, false}, {w->Image18, true}, {w->Image26, false}, {w->Image15, true}};
    for (const Case& c : cases) {
        w->GestureBegun = true;
        emit c.icon->Clicked();
        const std::string who = c.icon->objectName().toStdString();
        EXPECT_EQ(w->SpeechOn(), c.onAfter) << who;
        EXPECT_EQ(w->Image24->isHidden(), !c.onAfter) << who;
        EXPECT_EQ(w->Image26->isHidden(), !c.onAfter) << who;
        EXPECT_EQ(w->Image15->isHidden(), c.onAfter) << who;
        EXPECT_EQ(w->Image18->isHidden(), c.onAfter) << who;
        // Switching off clears the gesture flag; switching on leaves it.
        EXPECT_EQ(w->GestureBegun, c.onAfter) << who;
    }
}

TEST(StartupSound, PlaysWhenSpeechIsOnInTheStoredSettings)
{
    WindowFixture fx;
    {
        auto w = fx.MakeWindow();  // a first start writes the default settings: speech on
        ASSERT_EQ(fx.sound->played.size(), 1);
        EXPECT_EQ(fx.sound->played[0], w->SoundFiles[0]);
        EXPECT_TRUE(fx.sound->played[0].endsWith(QStringLiteral("0_SFX_96k.mp3")));
    }
    // Line 19 other than 1 switches speech off: no start-up sound, no welcome.
    const QString settings = QDir(fx.documents.path()).filePath(QStringLiteral("GlimmerfallR/NX4GINIE.txt"));
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = df::SplitLines(f.readAll());
    f.close();
    ASSERT_GE(lines.size(), 19);
    lines[18] = "2";
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(df::JoinLines(lines));
    f.close();
    fx.sound->played.clear();
    fx.speech->spoken.clear();
    auto w = fx.MakeWindow();
    ASSERT_FALSE(w->SpeechOn());
    EXPECT_TRUE(fx.sound->played.isEmpty());
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= 0; }, 30000));
    w->Timer1->stop();
    w->Timer1Timer();
    EXPECT_EQ(w->StartupStage, 2);
    EXPECT_TRUE(fx.speech->spoken.isEmpty());
    EXPECT_TRUE(fx.sound->played.isEmpty());
}

TEST(SpeechQueue, TextsAreSpokenInTurn)
{
    QStringList said;
    app::SpeechQueue q([&](const QString& t) { said << t; });
    q.Add(QStringLiteral("Welcome to Glimmerfall, Skyfarer"));
    q.Add(QStringLiteral("Home"));
    q.Add(QStringLiteral("Kp 3.0"));
    // The second and third wait: saying them now would cut the first off.
    EXPECT_EQ(said, QStringList{"Welcome to Glimmerfall, Skyfarer"});
    q.StateChanged(QTextToSpeech::Speaking);
    EXPECT_EQ(said.size(), 1);
    q.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(said, (QStringList{"Welcome to Glimmerfall, Skyfarer", "Home"}));
    q.StateChanged(QTextToSpeech::Speaking);
    q.StateChanged(QTextToSpeech::Paused);
    EXPECT_EQ(said.size(), 2);
    q.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(said.last(), "Kp 3.0");
    q.StateChanged(QTextToSpeech::Ready);
    EXPECT_FALSE(q.Busy());
    // Idle again: a new text is said at once.
    q.Add(QStringLiteral("Now"));
    EXPECT_EQ(said.last(), "Now");
    EXPECT_EQ(said.size(), 4);
}

TEST(SpeechQueue, ErrorDropsWaitingTextsAndEmptyTextsAreSkipped)
{
    QStringList said;
    app::SpeechQueue q([&](const QString& t) { said << t; });
    q.Add(QString());
    q.Add(QStringLiteral("  "));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_FALSE(q.Busy());
    q.Add(QStringLiteral("one"));
    q.Add(QStringLiteral("two"));
    q.StateChanged(QTextToSpeech::Error);
    EXPECT_EQ(q.Waiting(), 0);
    EXPECT_FALSE(q.Busy());
    q.Add(QStringLiteral("three"));
    EXPECT_EQ(said, (QStringList{"one", "three"}));
}

TEST(SpeechQueue, EngineThatReportsAtOnceStillSpeaksEveryText)
{
    // A synthesizer that is done with each text as soon as it is given it.
    QStringList said;
    app::SpeechQueue* queue = nullptr;
    app::SpeechQueue q([&](const QString& t) {
        said << t;
        queue->StateChanged(QTextToSpeech::Ready);
    });
    queue = &q;
    q.Add(QStringLiteral("a"));
    q.Add(QStringLiteral("b"));
    EXPECT_EQ(said, (QStringList{"a", "b"}));
    EXPECT_FALSE(q.Busy());
}

TEST(SpeechQueue, EachSourceHasOneTextWaitingAndQuizTextsGoFirst)
{
    using S = app::SpeechSource;
    QStringList said;
    app::SpeechQueue q([&](const QString& t) { said << t; });
    q.GiveUpTimer().UseSteppedClock();
    q.Add(QStringLiteral("Mars, the red planet"), S::Fact);
    q.Add(QStringLiteral("Space weather forecast.  Old text."), S::Ticker);
    q.Add(QStringLiteral("Kp 3.0"));
    // The ticker started again with a new forecast: its newer text waits in
    // the old one's place.
    q.Add(QStringLiteral("Space weather forecast.  New text."), S::Ticker);
    q.Add(QStringLiteral("What is the colour of Mars?"), S::QuizQuestion);
    q.Add(QStringLiteral("How long is one day?"), S::QuizQuestion);
    // Already being said, and already waiting: neither comes a second time.
    q.Add(QStringLiteral("Mars, the red planet"), S::Fact);
    q.Add(QStringLiteral("Kp 3.0"));
    q.Add(QStringLiteral("Correct"), S::QuizAnswer);
    EXPECT_EQ(q.Waiting(), 4);
    for (int i = 0; i < 6; ++i)
        q.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(said, (QStringList{"Mars, the red planet", "How long is one day?", "Correct",
                                 "Space weather forecast.  New text.", "Kp 3.0"}));
    EXPECT_FALSE(q.Busy());

    // Texts of no particular source keep their turn, four at most: the
    // oldest make room.
    said.clear();
    for (const char* t : {"one", "two", "three", "four", "five", "six", "seven"})
        q.Add(QString::fromLatin1(t));
    EXPECT_EQ(q.Waiting(), 4);
    for (int i = 0; i < 5; ++i)
        q.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(said, (QStringList{"one", "four", "five", "six", "seven"}));
}

TEST(SpeechQueue, AnEngineThatNeverReportsReadyIsGivenUpAfterATimeFittingTheText)
{
    // 5 s and 2/3 s a word (90 words a minute).
    const struct {
        const char* text;
        int ms;
    } limits[] = {{"Now", 5667}, {"Space weather forecast.  G1 storms likely.", 9000}, {"a  b\tc", 7000}};
    for (const auto& c : limits)
        EXPECT_EQ(app::SpeechQueue::GiveUpMs(QString::fromLatin1(c.text)), c.ms) << c.text;

    QStringList said;
    app::SpeechQueue q([&](const QString& t) { said << t; });
    q.GiveUpTimer().UseSteppedClock();
    q.Add(QStringLiteral("Space weather forecast.  G1 storms likely."), app::SpeechSource::Ticker);
    q.StateChanged(QTextToSpeech::Speaking);
    q.Add(QStringLiteral("Now"));
    q.GiveUpTimer().Advance(8999);
    EXPECT_EQ(said.size(), 1);
    q.GiveUpTimer().Advance(1);
    EXPECT_EQ(said, (QStringList{"Space weather forecast.  G1 storms likely.", "Now"}));
    // The next text gets its own time, counted from when it was handed over.
    q.GiveUpTimer().Advance(5666);
    EXPECT_TRUE(q.Busy());
    q.GiveUpTimer().Advance(1);
    EXPECT_FALSE(q.Busy());
    q.Add(QStringLiteral("Kp 5.0"));
    EXPECT_EQ(said.last(), "Kp 5.0");
    // A Ready in time ends the turn; the give-up of that text never comes.
    q.Add(QStringLiteral("Home"));
    q.GiveUpTimer().Advance(3000);
    q.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(said.last(), "Home");
    q.GiveUpTimer().Advance(5000);  // 8 s after "Kp 5.0": within the time of "Home"
    EXPECT_TRUE(q.Busy());
    q.GiveUpTimer().Advance(667);
    EXPECT_FALSE(q.Busy());
}

namespace {

// The window's speech going through the queue to an engine that reports
// only what the test tells it to.
class QueuedEngineSpeech : public app::ISpeech {
public:
    QueuedEngineSpeech() { queue.GiveUpTimer().UseSteppedClock(); }
    void Speak(const QString& t) override { queue.Add(t); }
    void SpeakFrom(app::SpeechSource s, const QString& t) override { queue.Add(t, s); }
    QStringList said;  // what reached the engine
    app::SpeechQueue queue{[this](const QString& t) { said << t; }};
};

// Moves the window's running animations on by ms in 10 ms steps.
void AdvanceAnimations(app::TForm1& w, int ms)
{
    apptest::AdvanceAnimations(w, ms);
}

}  // namespace

TEST(SpeechQueue, TickerRestartedDuringItsScrollIsNotReadTwice)
{
    WindowFixture fx;
    auto engine = std::make_shared<QueuedEngineSpeech>();
    app::AppServices s = fx.Services();
    s.speech = engine;
    app::TForm1 w(s);
    apptest::ShowAndSettle(w);
    w.Timer1Timer();  // start-up: the welcome is said
    w.Timer1->stop();
    ASSERT_EQ(w.StartupStage, 2);
    ASSERT_TRUE(w.SpeechOn());
    engine->queue.StateChanged(QTextToSpeech::Ready);
    AdvanceAnimations(w, 20000);  // the start-up hint runs out
    engine->said.clear();

    const QString speech = QStringLiteral("Space weather forecast.  Quiet to unsettled levels are expected.");
    w.ForecastValid = true;
    w.ForecastRationale = QStringLiteral("Quiet to unsettled levels are expected.");
    emit w.Text17->Clicked();
    ASSERT_EQ(engine->said, QStringList{speech});
    engine->queue.StateChanged(QTextToSpeech::Speaking);
    // Slide-in, rest, and well into the scroll; then a tap on the forecast
    // status line starts the ticker again.
    AdvanceAnimations(w, 500 + 3000 + 5000);
    ASSERT_TRUE(w.FloatAnimationTextY->Running());
    emit w.Text17->Clicked();
    ASSERT_TRUE(w.FloatAnimationTextX->Running()) << "the ticker did not start again";
    EXPECT_EQ(engine->queue.Waiting(), 0);
    engine->queue.StateChanged(QTextToSpeech::Ready);
    EXPECT_EQ(engine->said, QStringList{speech});
    EXPECT_FALSE(engine->queue.Busy());

    // Read once more from a later start; this time the engine never reports
    // back. Past the text's time, a new text is spoken again.
    AdvanceAnimations(w, 30000);
    emit w.Text17->Clicked();
    ASSERT_EQ(engine->said.size(), 2);
    w.SpeakMessage(QStringLiteral("Now"));
    EXPECT_EQ(engine->said.size(), 2);
    engine->queue.GiveUpTimer().Advance(11000);  // 5 s + 9 words x 2/3 s
    EXPECT_EQ(engine->said.last(), "Now");
}
