/*
 * Runs one round of a quiz: Initialize binds the question source and zeroes the counts, then
 * GetNextQuestion and Respond are called in turn until Done. A draw leaves the number of the right
 * alternative in ExpectedAnswer, and Respond compares against it, so each answer needs a draw
 * before it. Progress is measured by answers given, not by questions drawn.
 */
#include "quiz/QuizGame.h"

#include <QRandomGenerator>

#include <limits>
#include <stdexcept>

namespace quiz {

bool TQuizGame::Initialize(const TQuizManager* quizManager, const QString& quizName,
                           std::int32_t numberOfQuestions)
{
    if (numberOfQuestions < 0)
        throw std::invalid_argument("A quiz game needs a question count of 0 or more");
    if (!quizManager || quizManager->GetNumberOfQuestions(quizName) < numberOfQuestions)
        return false;
    QuizManager = quizManager;
    QuizName = quizName;
    FNumberOfQuestions = numberOfQuestions;
    FNumberOfCorrectAnswers = 0;
    FNumberOfIncorrectAnswers = 0;
    ConsumedQuestions.assign(static_cast<std::size_t>(numberOfQuestions), false);
    return true;
}

bool TQuizGame::GetNextQuestion(QString& question, QString& alt1, QString& alt2, QString& alt3, QString& alt4,
                                std::int32_t& number)
{
    question.clear();
    alt1.clear();
    alt2.clear();
    alt3.clear();
    alt4.clear();
    if (Done() || !QuizManager)
        return false;
    const int n = QuizManager->GetNumberOfQuestions(QuizName);
    bool anyLeft = false;
    for (std::size_t i = 0; i < ConsumedQuestions.size() && i < static_cast<std::size_t>(n > 0 ? n : 0); ++i)
        anyLeft = anyLeft || !ConsumedQuestions[i];
    // Every question of the quiz has been asked: nothing left to draw.
    if (!anyLeft)
        return false;
    int idx = 0;
    // Redraws until an unused index comes up. With every question consumed no draw could be
    // accepted, which is why the check above comes first.
    for (;;) {
        idx = RandomIndex ? RandomIndex(n) : static_cast<int>(QRandomGenerator::global()->bounded(n));
        if (idx < 0 || static_cast<std::size_t>(idx) >= ConsumedQuestions.size())
            throw std::out_of_range("Range check error: question index " + std::to_string(idx));
        if (!ConsumedQuestions[static_cast<std::size_t>(idx)])
            break;
    }
    if (!QuizManager->GetQuestion(QuizName, idx, question, alt1, alt2, alt3, alt4, ExpectedAnswer))
        return false;
    // Marked after the fetch has succeeded, so a failed fetch does not use the question up.
    ConsumedQuestions[static_cast<std::size_t>(idx)] = true;
    // With 3 right and 2 wrong answers so far this gives 6.
    number = FNumberOfCorrectAnswers + FNumberOfIncorrectAnswers + 1;
    return true;
}

bool TQuizGame::Respond(std::int32_t answer, std::int32_t& correctAnswer)
{
    const bool right = answer == ExpectedAnswer;
    correctAnswer = ExpectedAnswer;
    std::int32_t& counter = right ? FNumberOfCorrectAnswers : FNumberOfIncorrectAnswers;
    // Tested before the increment, because overflow of a signed integer is undefined behaviour.
    if (counter == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("Integer overflow in the answer count");
    ++counter;
    return right;
}

}  // namespace quiz
