// One game of a quiz: random order without repeats, numbering, judging and
// the end of the game.
#include "quiz/HardCodedQuizManager.h"
#include "quiz/QuizGame.h"

#include <gtest/gtest.h>

#include <QSet>

#include <stdexcept>

namespace {

// The result of one draw. Numbers handed out by a game start at 1, so -1 shows that none was
// written.
struct Drawn {
    QString question, alt1, alt2, alt3, alt4;
    std::int32_t number = -1;
    bool ok = false;
};

// The texts start as "stale" so that a refused draw which empties them can be told from one that
// leaves them alone.
Drawn Draw(quiz::TQuizGame& g)
{
    Drawn d;
    d.question = d.alt1 = d.alt2 = d.alt3 = d.alt4 = "stale";
    d.ok = g.GetNextQuestion(d.question, d.alt1, d.alt2, d.alt3, d.alt4, d.number);
    return d;
}

// The right alternative of a question of the bank, found by its text.
int RightAnswerOf(const quiz::TQuizManager& bank, const QString& quizName, const QString& question)
{
    // The game hands out a question without its index, so the text is the only key back to the
    // bank. This relies on the questions of a quiz being different from one another.
    for (int i = 0; i < bank.GetNumberOfQuestions(quizName); ++i) {
        QString q, a1, a2, a3, a4;
        std::int32_t c = 0;
        bank.GetQuestion(quizName, i, q, a1, a2, a3, a4, c);
        if (q == question)
            return c;
    }
    // No alternative has number 0, so a text missing from the quiz cannot pass for a right answer.
    return 0;
}

}  // namespace

TEST(QuizGame, TenAnswersGoThroughTenDifferentQuestionsNumberedOneToTen)
{
    quiz::THardCodedQuizManager bank;
    // The order is random, so one game could avoid a repeat by luck; twenty fresh games make that
    // unlikely.
    for (int round = 0; round < 20; ++round) {
        quiz::TQuizGame g;
        ASSERT_TRUE(g.Initialize(&bank, "Saturn", 10));
        EXPECT_FALSE(g.Done());
        QSet<QString> seen;
        for (int k = 1; k <= 10; ++k) {
            const Drawn d = Draw(g);
            ASSERT_TRUE(d.ok);
            EXPECT_EQ(d.number, k);
            seen.insert(d.question);
            std::int32_t correct = 0;
            // The wrong answer is derived from the right one by right % 4 + 1, which stays within
            // 1 to 4 and never equals it: 2 gives 3, and 4 wraps round to 1. Respond reports the
            // right alternative in both cases.
            const int right = RightAnswerOf(bank, "Saturn", d.question);
            // Odd questions answered right, even ones wrong.
            EXPECT_EQ(g.Respond(k % 2 ? right : right % 4 + 1, correct), k % 2 == 1);
            EXPECT_EQ(correct, right);
        }
        EXPECT_EQ(seen.size(), 10);
        EXPECT_TRUE(g.Done());
        EXPECT_EQ(g.NumberOfCorrectAnswers(), 5);
        EXPECT_EQ(g.NumberOfIncorrectAnswers(), 5);
        // A game that is done draws nothing and leaves the texts empty.
        const Drawn after = Draw(g);
        EXPECT_FALSE(after.ok);
        EXPECT_TRUE(after.question.isEmpty() && after.alt1.isEmpty() && after.alt4.isEmpty());
    }
}

TEST(QuizGame, InitializeRefusesMoreQuestionsThanTheQuizHoldsAndKeepsTheGame)
{
    quiz::THardCodedQuizManager bank;
    quiz::TQuizGame g;
    ASSERT_TRUE(g.Initialize(&bank, "Moon", 10));
    const Drawn d = Draw(g);
    std::int32_t correct = 0;
    // Gives the running game a count of 1, so that a refused Initialize that cleared it would be
    // noticed.
    g.Respond(RightAnswerOf(bank, "Moon", d.question), correct);
    EXPECT_FALSE(g.Initialize(&bank, "Moon", 11));
    // An unknown quiz holds 0 questions, so even one is too many.
    EXPECT_FALSE(g.Initialize(&bank, "Earth", 1));
    EXPECT_EQ(g.Name(), "Moon");
    EXPECT_EQ(g.NumberOfQuestions(), 10);
    EXPECT_EQ(g.NumberOfCorrectAnswers(), 1);
    // Starting again clears the counters.
    ASSERT_TRUE(g.Initialize(&bank, "Mars", 10));
    EXPECT_EQ(g.NumberOfCorrectAnswers(), 0);
    EXPECT_EQ(g.NumberOfIncorrectAnswers(), 0);
    EXPECT_EQ(Draw(g).number, 1);
}

TEST(QuizGame, AGameOfNoQuestionsIsDoneAtOnce)
{
    quiz::THardCodedQuizManager bank;
    quiz::TQuizGame g;
    // Asks for 0 of 0 questions, which is not more than the quiz holds, so the unknown name is
    // accepted here.
    ASSERT_TRUE(g.Initialize(&bank, "Earth", bank.GetNumberOfQuestions("Earth")));
    EXPECT_TRUE(g.Done());
    EXPECT_FALSE(Draw(g).ok);
}

TEST(QuizGame, DrawingWithEveryQuestionUsedReturnsFalseInsteadOfLooping)
{
    quiz::THardCodedQuizManager bank;
    quiz::TQuizGame g;
    ASSERT_TRUE(g.Initialize(&bank, "Pluto", 10));
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(Draw(g).ok);
    // No answer was given, so the game is not done, but nothing is left.
    EXPECT_FALSE(g.Done());
    EXPECT_FALSE(Draw(g).ok);
}

TEST(QuizGame, AnIndexBeyondTheUsedQuestionsIsAnError)
{
    quiz::THardCodedQuizManager bank;
    quiz::TQuizGame g;
    // The game uses 5 of the quiz's 10 questions. The index source is still asked with 10, and the
    // 7 it returns lies inside the quiz but past the game's five.
    ASSERT_TRUE(g.Initialize(&bank, "Sun", 5));
    g.RandomIndex = [](int n) {
        EXPECT_EQ(n, 10);
        return 7;
    };
    QString q, a1, a2, a3, a4;
    std::int32_t number = 0;
    EXPECT_THROW(g.GetNextQuestion(q, a1, a2, a3, a4, number), std::out_of_range);
}

TEST(QuizGame, TheDrawnIndexPicksTheQuestionOfTheBank)
{
    quiz::THardCodedQuizManager bank;
    quiz::TQuizGame g;
    ASSERT_TRUE(g.Initialize(&bank, "Jupiter", 10));
    // Replaces chance with a fixed index, so the first question of the quiz is certain to come.
    g.RandomIndex = [](int) { return 0; };
    const Drawn d = Draw(g);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.question, "What is the position in the Solar system?");
    EXPECT_EQ(d.alt3, "5th planet the Sun");
    std::int32_t correct = 0;
    // Alternative 2 is wrong here: the call returns false, hands back 3 and counts one incorrect
    // answer.
    EXPECT_FALSE(g.Respond(2, correct));
    EXPECT_EQ(correct, 3);
    EXPECT_EQ(g.NumberOfIncorrectAnswers(), 1);
}
