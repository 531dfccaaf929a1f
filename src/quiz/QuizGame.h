// One game of a quiz: the questions of the chosen quiz in a random order
// without repeats, and the counts of right and wrong answers.
#pragma once

#include "quiz/QuizManager.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace quiz {

class TQuizGame {
public:
    // Starts a game of `numberOfQuestions` answers over the named quiz of
    // `quizManager` (not owned). When that quiz holds fewer questions, returns
    // false and changes nothing.
    bool Initialize(const TQuizManager* quizManager, const QString& quizName, std::int32_t numberOfQuestions);

    // Draws a question not asked yet in this game. Returns false (with empty
    // texts) once the game is done or when no question is left; `number` is
    // the count of answers given so far plus one.
    bool GetNextQuestion(QString& question, QString& alt1, QString& alt2, QString& alt3, QString& alt4,
                         std::int32_t& number);

    // Judges an answer (1 to 4) to the question on show and counts it.
    // `correctAnswer` receives the right alternative.
    bool Respond(std::int32_t answer, std::int32_t& correctAnswer);

    bool Done() const { return FNumberOfCorrectAnswers + FNumberOfIncorrectAnswers >= FNumberOfQuestions; }
    std::int32_t NumberOfQuestions() const { return FNumberOfQuestions; }
    std::int32_t NumberOfCorrectAnswers() const { return FNumberOfCorrectAnswers; }
    std::int32_t NumberOfIncorrectAnswers() const { return FNumberOfIncorrectAnswers; }
    const QString& Name() const { return QuizName; }

    // The question index drawn from 0 .. n - 1 (uniform); tests may replace it.
    std::function<int(int n)> RandomIndex;

private:
    std::int32_t FNumberOfCorrectAnswers = 0;
    std::int32_t FNumberOfIncorrectAnswers = 0;
    std::int32_t FNumberOfQuestions = 0;
    QString QuizName;
    const TQuizManager* QuizManager = nullptr;
    std::int32_t ExpectedAnswer = 0;
    std::vector<bool> ConsumedQuestions;
};

}  // namespace quiz
