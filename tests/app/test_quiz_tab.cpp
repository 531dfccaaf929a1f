// The QUIZ tab: choosing a quiz, playing a game through the answer buttons,
// the lamps, the result texts, the spoken texts and the kept scores.
#include "AppTestSupport.h"

#include "scene3d/Scene.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr QRgb Grey = 0xFFA9A9A9, Green = 0xFF00FF00, Red = 0xFFFF0000;

struct QuizTab : ::testing::Test {
    apptest::WindowFixture fx;
    std::unique_ptr<app::TForm1> w = fx.MakeWindow();

    void SetUp() override
    {
        // The pause between an answer and the next question, shortened.
        w->QuizPauseMs = 1;
    }

    QStringList& Spoken() { return fx.speech->spoken; }

    // Waits until `text` has been spoken `times` times in all.
    bool WaitSpoken(const QString& text, int times = 1, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return Spoken().count(text) >= times; }, timeoutMs);
    }

    QPushButton* Button(int alternative)
    {
        QPushButton* b[4] = {w->Alt1Button, w->Alt2Button, w->Alt3Button, w->Alt4Button};
        return b[alternative - 1];
    }

    QList<QRgb> Lamps() const
    {
        return {w->LED1->Fill().rgba(), w->LED2->Fill().rgba(), w->LED3->Fill().rgba(), w->LED4->Fill().rgba()};
    }

    // The question on show without its "Q n " number.
    QString ShownQuestion() const { return w->QuestionLabel->Text().section(QLatin1Char(' '), 2); }
    int ShownNumber() const { return w->QuestionLabel->Text().section(QLatin1Char(' '), 1, 1).toInt(); }

    struct BankQuestion {
        QString alts[4];
        int correct = 0;
    };
    BankQuestion Lookup(const QString& quizName, const QString& question) const
    {
        BankQuestion b;
        quiz::THardCodedQuizManager bank;
        for (int i = 0; i < bank.GetNumberOfQuestions(quizName); ++i) {
            QString q;
            std::int32_t c = 0;
            bank.GetQuestion(quizName, i, q, b.alts[0], b.alts[1], b.alts[2], b.alts[3], c);
            if (q == question) {
                b.correct = c;
                return b;
            }
        }
        return BankQuestion{};
    }
    int RightAnswer() const { return Lookup(w->QuizesListbox->itemText(w->QuizPlayedIndex), ShownQuestion()).correct; }

    // Clicks an answer and lets the pause run out.
    void Answer(int alternative)
    {
        Button(alternative)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizStepTimer->isActive(); }, 30000));
    }

    void Select(int index) { w->QuizesListbox->setCurrentIndex(index); }

    // Plays the selected quiz to the end with `right` right answers first.
    QStringList Play(int right)
    {
        QStringList asked;
        w->StartQuizButton->click();
        for (int k = 0; k < 10; ++k) {
            asked << ShownQuestion();
            const int c = RightAnswer();
            Answer(k < right ? c : c % 4 + 1);
        }
        return asked;
    }

    QStringList ScoreLines()
    {
        QFile f(QDir(w->DataFolder).filePath("Scores.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split('\n');
    }
};

}  // namespace

TEST_F(QuizTab, TheSelectorListsTheElevenQuizzesAndShowsTheStoredScore)
{
    ASSERT_EQ(w->QuizesListbox->count(), 11);
    EXPECT_EQ(w->QuizesListbox->itemText(0), "Sun");
    EXPECT_EQ(w->QuizesListbox->itemText(10), "Aurora");
    EXPECT_EQ(w->QuizProgressBar->maximum(), 10);
    // The default score file selects the first quiz, never played.
    EXPECT_EQ(w->QuizesListbox->currentIndex(), 0);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Sun mission");
    EXPECT_EQ(w->QuizProgressBar->value(), 0);
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 0 out of 10");
    EXPECT_TRUE(w->QuizPanel->isHidden());
    EXPECT_TRUE(w->QuestionLabel->isHidden());

    w->QuizScores[0] = 10;
    w->QuizScores[7] = 6;
    Select(7);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Uranus mission");
    EXPECT_EQ(w->QuizProgressBar->value(), 6);
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 6 out of 10");
    EXPECT_EQ(w->QuizIndex, 7);
    Select(0);
    EXPECT_EQ(w->Resultpanel->Text(), "Sun mission complete!");
    EXPECT_EQ(w->QuizProgressBar->value(), 10);
}

TEST_F(QuizTab, StartShowsTheFirstQuestionWithItsAlternativesAndGreyLamps)
{
    Select(3);
    w->StartQuizButton->click();
    EXPECT_FALSE(w->QuizPanel->isHidden());
    EXPECT_FALSE(w->QuestionLabel->isHidden());
    EXPECT_TRUE(w->QuestionLabel->Text().startsWith("Q 1 "));
    const BankQuestion b = Lookup("Venus", ShownQuestion());
    ASSERT_NE(b.correct, 0) << w->QuestionLabel->Text().toStdString();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Button(i)->text(), b.alts[i - 1]);
    EXPECT_EQ(Lamps(), QList<QRgb>({Grey, Grey, Grey, Grey}));
    // The stored score stays on show until the first right answer.
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 0 out of 10");
}

TEST_F(QuizTab, AGameOfRightAnswersCompletesTheMissionAndIsSpokenAndStored)
{
    w->StartQuizButton->click();
    QStringList asked;
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(ShownNumber(), k);
        asked << ShownQuestion();
        const int c = RightAnswer();
        Button(c)->click();
        // Judged at once: the right lamp green, the others red.
        QList<QRgb> expected = {Red, Red, Red, Red};
        expected[c - 1] = Green;
        EXPECT_EQ(Lamps(), expected);
        EXPECT_EQ(w->QuizProgressBar->value(), k);
        EXPECT_EQ(w->Resultpanel->Text(), QString("Status: %1 out of 10").arg(k));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizStepTimer->isActive(); }, 30000));
    }
    EXPECT_EQ(QSet<QString>(asked.begin(), asked.end()).size(), 10);
    EXPECT_TRUE(w->QuizPanel->isHidden());
    EXPECT_TRUE(w->QuestionLabel->isHidden());
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Sun mission");
    EXPECT_EQ(w->Resultpanel->Text(), "Sun mission complete!");
    EXPECT_EQ(w->QuizProgressBar->value(), 10);
    EXPECT_EQ(w->QuizScores[0], 10);
    EXPECT_EQ(w->QuizDone[0], 1);

    // Spoken: each question, each "Correct", and the result.
    ASSERT_TRUE(WaitSpoken("Sun mission complete!"));
    ASSERT_TRUE(WaitSpoken("Correct", 10));
    for (const QString& q : asked)
        EXPECT_EQ(Spoken().count(q), 1) << q.toStdString();
    EXPECT_EQ(Spoken().count("Fail"), 0);
    EXPECT_EQ(Spoken().size(), 21);

    // The score file written when the window goes holds the result.
    const QString folder = w->DataFolder;
    w.reset();
    QFile f(QDir(folder).filePath("Scores.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "0");
    EXPECT_EQ(lines.value(1), "1 10");
    for (int i = 2; i <= 11; ++i)
        EXPECT_EQ(lines.value(i), "0 0") << i;
}

TEST_F(QuizTab, AMixedGameGivesTheScoreTextAndWrongAnswersLeaveTheStoredScore)
{
    w->QuizScores[1] = 5;
    Select(1);
    w->StartQuizButton->click();
    // A first wrong answer: the right lamp green, the other three red, the
    // clicked one included; the stored score stays.
    const int c = RightAnswer();
    const int wrong = c % 4 + 1;
    Button(wrong)->click();
    QList<QRgb> expected = {Red, Red, Red, Red};
    expected[c - 1] = Green;
    EXPECT_EQ(Lamps(), expected);
    EXPECT_EQ(w->QuizProgressBar->value(), 5);
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 5 out of 10");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizStepTimer->isActive(); }, 30000));
    EXPECT_EQ(Lamps(), QList<QRgb>({Grey, Grey, Grey, Grey}));
    // A first right answer: the bar and the status start from 1.
    Answer(RightAnswer());
    EXPECT_EQ(w->QuizProgressBar->value(), 1);
    EXPECT_EQ(w->Resultpanel->Text(), "Status: 1 out of 10");
    // Eight more: wrong, wrong, then six right (seven right in all).
    for (int k = 0; k < 8; ++k) {
        const int r = RightAnswer();
        Answer(k < 2 ? r % 4 + 1 : r);
    }
    EXPECT_TRUE(w->QuizPanel->isHidden());
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 7 out of 10");
    EXPECT_EQ(w->QuizProgressBar->value(), 7);
    EXPECT_EQ(w->QuizScores[1], 7);
    EXPECT_EQ(w->QuizDone[1], 1);
    ASSERT_TRUE(WaitSpoken("Score: 7 out of 10"));
    ASSERT_TRUE(WaitSpoken("Correct", 7));
    EXPECT_EQ(Spoken().count("Fail"), 3);

    const QString folder = w->DataFolder;
    w.reset();
    QFile f(QDir(folder).filePath("Scores.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "1");
    EXPECT_EQ(lines.value(2), "1 7");
}

TEST_F(QuizTab, AClickDuringTheJudgingSecondIsNotASecondAnswer)
{
    w->QuizPauseMs = 200;
    w->StartQuizButton->click();
    const QString first = ShownQuestion();
    const int c = RightAnswer();
    Button(c)->click();
    Button(c)->click();
    Button(c % 4 + 1)->click();
    EXPECT_EQ(w->QuizGame->NumberOfCorrectAnswers(), 1);
    EXPECT_EQ(w->QuizGame->NumberOfIncorrectAnswers(), 0);
    EXPECT_EQ(w->Resultpanel->Text(), "Status: 1 out of 10");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizStepTimer->isActive(); }, 30000));
    // One step only: the second question, not a third.
    EXPECT_EQ(ShownNumber(), 2);
    EXPECT_NE(ShownQuestion(), first);
    QTest::qWait(250);
    EXPECT_EQ(ShownNumber(), 2);
    ASSERT_TRUE(WaitSpoken("Correct"));
    QTest::qWait(300);
    EXPECT_EQ(Spoken().count("Correct"), 1);
    EXPECT_EQ(Spoken().count("Fail"), 0);
}

TEST_F(QuizTab, ANewGameDuringTheJudgingSecondStartsClean)
{
    w->QuizPauseMs = 100;
    w->StartQuizButton->click();
    Button(RightAnswer())->click();
    ASSERT_TRUE(w->QuizStepTimer->isActive());
    Select(4);
    w->StartQuizButton->click();
    const QString first = w->QuestionLabel->Text();
    EXPECT_TRUE(first.startsWith("Q 1 "));
    EXPECT_NE(Lookup("Mars", ShownQuestion()).correct, 0);
    EXPECT_EQ(w->QuizGame->NumberOfCorrectAnswers(), 0);
    // The old game's next step never comes.
    QTest::qWait(250);
    EXPECT_EQ(w->QuestionLabel->Text(), first);
    EXPECT_EQ(w->QuizGame->NumberOfCorrectAnswers() + w->QuizGame->NumberOfIncorrectAnswers(), 0);
    // The new game takes answers at once.
    Answer(RightAnswer());
    EXPECT_EQ(w->Resultpanel->Text(), "Status: 1 out of 10");
    EXPECT_EQ(ShownNumber(), 2);
    w->QuizPauseMs = 1;
    for (int k = 0; k < 9; ++k)
        Answer(RightAnswer());
    EXPECT_EQ(w->Resultpanel->Text(), "Mars mission complete!");
    EXPECT_EQ(w->QuizScores[4], 10);
    EXPECT_EQ(w->QuizScores[0], 0);
    EXPECT_EQ(w->QuizDone[0], 0);
}

TEST_F(QuizTab, TheResultIsFiledUnderTheQuizThatWasPlayed)
{
    Select(2);
    w->StartQuizButton->click();
    for (int k = 0; k < 5; ++k)
        Answer(RightAnswer());
    // The user looks at another quiz while the game runs.
    Select(8);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Neptune mission");
    for (int k = 0; k < 5; ++k)
        Answer(RightAnswer() % 4 + 1);
    EXPECT_EQ(w->QuizScores[2], 5);
    EXPECT_EQ(w->QuizDone[2], 1);
    EXPECT_EQ(w->QuizScores[8], 0);
    EXPECT_EQ(w->QuizDone[8], 0);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Mercury mission");
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 5 out of 10");
}

TEST_F(QuizTab, TheTotalScoreOnceEveryQuizIsDone)
{
    struct Case {
        int othersScore;   // score of each of the other ten quizzes
        int otherNotDone;  // index of a quiz never completed, or -1
        int sunRight;
        const char* expected;
    };
    const Case cases[] = {
        {10, -1, 10, "You are now a true Skyfarer"},
        {9, -1, 10, "Total score: 91%"},   // total 100
        {10, -1, 9, "Total score: 99%"},   // total 109
        {0, -1, 5, "Total score: 5%"},     // total 5
        {0, -1, 0, "Total score: 0%"},
        {10, 6, 10, "Sun mission complete!"},
        {10, 6, 4, "Score: 4 out of 10"},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < 11; ++i) {
            w->QuizScores[size_t(i)] = c.othersScore;
            w->QuizDone[size_t(i)] = i == c.otherNotDone ? 0 : 1;
        }
        Select(0);
        Play(c.sunRight);
        EXPECT_EQ(w->Resultpanel->Text(), c.expected) << c.expected;
        EXPECT_EQ(w->QuizProgressBar->value(), c.sunRight);
    }
    ASSERT_TRUE(WaitSpoken("You are now a true Skyfarer"));
    ASSERT_TRUE(WaitSpoken("Total score: 91%"));
}

TEST_F(QuizTab, WithSpeechOffTheJudgementIsStillSpokenButNotTheQuestion)
{
    w->SetSpeechOn(false);
    w->StartQuizButton->click();
    const QString question = ShownQuestion();
    Answer(RightAnswer());
    ASSERT_TRUE(WaitSpoken("Correct"));
    QTest::qWait(1200);
    EXPECT_EQ(Spoken(), QStringList({"Correct"})) << question.toStdString();
}

TEST_F(QuizTab, TheQuizInvitationOpensTheQuizTab)
{
    w->SetTabIndex(1);
    emit w->Image19->Clicked();
    EXPECT_EQ(w->TabIndex(), 5);
}

TEST_F(QuizTab, ComingHomeFromABodySelectsTheAuroraQuiz)
{
    w->QuizScores[10] = 3;
    w->Scene3D->CameraZ->target = w->Scene3D->Sun;
    w->GoHome1();
    EXPECT_EQ(w->QuizesListbox->currentIndex(), 10);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Aurora mission");
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 3 out of 10");
    EXPECT_EQ(w->QuizIndex, 10);
}

TEST_F(QuizTab, TheStoredSelectionAndScoresComeBackInTheSelector)
{
    {
        w->QuizScores[5] = 8;
        w->QuizDone[5] = 1;
        Select(5);
        w.reset();
    }
    w = fx.MakeWindow();
    EXPECT_EQ(w->QuizesListbox->currentIndex(), 5);
    EXPECT_EQ(w->Quiztitle->Text(), "Checklist Jupiter mission");
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 8 out of 10");
    EXPECT_EQ(w->QuizProgressBar->value(), 8);
}

namespace {

// Ten lines "line\n".
QByteArray Ten(const QByteArray& line)
{
    QByteArray t;
    for (int i = 0; i < 10; ++i)
        t += line + '\n';
    return t;
}

// Scores of a user's file outside their ranges: a score is 0..10 and a done
// flag 0 or 1, anything else reads as 0, so the total after a game is the
// sum of the good entries.
TEST(QuizScoresFromTheFile, ValuesOutsideTheirRangesTotalAsZero)
{
    const struct {
        const char* name;
        QByteArray lines;  // lines 3..12 of the file (quizzes 1..10)
        int rightInGame;   // right answers of the game of quiz 0
        QString expected;  // the result text after that game
    } cases[] = {
        // 10 x 2147483647 + 3 overflows a 32-bit total into -7 ("-6%").
        {"the largest 32-bit score", Ten("1 2147483647"), 3, QStringLiteral("Total score: 3%")},
        // 10 x -5 + 3 = -47 gave "-43%".
        {"a negative score", Ten("1 -5"), 3, QStringLiteral("Total score: 3%")},
        // Scores of 11 would total 113 and skip the total text.
        {"a score above ten", Ten("1 11"), 3, QStringLiteral("Total score: 3%")},
        // Good entries are kept: 10 x 10 + 3 = 103 -> 93.6 -> 94%.
        {"good entries", Ten("1 10"), 3, QStringLiteral("Total score: 94%")},
        // Flags of 2 and 0 would count as eleven done quizzes; 2 reads as 0.
        {"a done flag of 2", "2 10\n0 10\n" + Ten("1 10").mid(10), 3, QStringLiteral("Score: 3 out of 10")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::WindowFixture fx;
        const QString folder = QDir(fx.documents.path()).filePath("GlimmerfallR");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray text = "0\n0 0\n" + c.lines;
        {
            QFile f(QDir(folder).filePath("Scores.txt"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        auto w = fx.MakeWindow();
        w->QuizPauseMs = 1;
        // Quiz 0 played: the first `rightInGame` answers right.
        w->StartQuizButton->click();
        for (int k = 0; k < 10; ++k) {
            QString alts[4];
            int correct = 0;
            quiz::THardCodedQuizManager bank;
            const QString shown = w->QuestionLabel->Text().section(QLatin1Char(' '), 2);
            for (int i = 0; i < bank.GetNumberOfQuestions("Sun"); ++i) {
                QString q;
                std::int32_t r = 0;
                bank.GetQuestion("Sun", i, q, alts[0], alts[1], alts[2], alts[3], r);
                if (q == shown)
                    correct = r;
            }
            ASSERT_GE(correct, 1);
            QPushButton* b[4] = {w->Alt1Button, w->Alt2Button, w->Alt3Button, w->Alt4Button};
            b[(k < c.rightInGame ? correct : correct % 4 + 1) - 1]->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !w->QuizStepTimer->isActive(); }, 30000));
        }
        EXPECT_EQ(w->Resultpanel->Text(), c.expected);
    }
}

// The total is summed wide: eleven large entries in memory give no negative
// percentage, whatever put them there.
TEST_F(QuizTab, LargeScoresInMemoryGiveNoNegativeTotal)
{
    for (size_t i = 1; i < 11; ++i) {
        w->QuizDone[i] = 1;
        w->QuizScores[i] = 2147483647;
    }
    Select(0);
    Play(3);
    // 10 x 2147483647 + 3 is far above 110: the game's own score text.
    EXPECT_EQ(w->Resultpanel->Text(), "Score: 3 out of 10");
}

}  // namespace
