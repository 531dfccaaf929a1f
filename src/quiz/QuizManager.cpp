/*
 * Keeps quizzes as an ordered list of names with owned question lists, filled by AddQuiz followed
 * by AddQuestion calls. Question counts and texts are reached by name through FindQuiz, a linear
 * scan, and then by index within the quiz. An unknown name yields 0 or false, while a bad index
 * throws.
 */
#include "quiz/QuizManager.h"

#include <stdexcept>

namespace quiz {

void TQuiz::AddQuestion(const QString& question, const QString& alt1, const QString& alt2, const QString& alt3,
                        const QString& alt4, std::int32_t correct)
{
    Questions.push_back(TQuestion{question, alt1, alt2, alt3, alt4, correct});
}

bool TQuiz::GetQuestion(std::int32_t questionIndex, QString& question, QString& alt1, QString& alt2,
                        QString& alt3, QString& alt4, std::int32_t& correct) const
{
    // With ten questions, index 9 passes and 10 throws, before this method writes any output.
    if (questionIndex < 0 || static_cast<std::size_t>(questionIndex) >= Questions.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(questionIndex) + ")");
    const TQuestion& q = Questions[static_cast<std::size_t>(questionIndex)];
    question = q.Question;
    alt1 = q.Alt1;
    alt2 = q.Alt2;
    alt3 = q.Alt3;
    alt4 = q.Alt4;
    correct = q.Correct;
    return true;
}

void TQuizManager::DoGetQuizNames(QStringList& quizNames) const
{
    quizNames.clear();
    quizNames.reserve(static_cast<qsizetype>(Quizes.size()));
    for (const auto& entry : Quizes)
        quizNames.append(entry.first);
}

std::int32_t TQuizManager::DoGetNumberOfQuestions(const QString& quizName) const
{
    const TQuiz* q = FindQuiz(quizName);
    return q ? q->GetQuestionCount() : 0;
}

bool TQuizManager::DoGetQuestion(const QString& quizName, std::int32_t questionIndex, QString& question,
                                 QString& alt1, QString& alt2, QString& alt3, QString& alt4,
                                 std::int32_t& correct) const
{
    // Cleared ahead of the look-up, so that a miss or a throw cannot leave the previous question's
    // texts behind.
    question.clear();
    alt1.clear();
    alt2.clear();
    alt3.clear();
    alt4.clear();
    const TQuiz* q = FindQuiz(quizName);
    if (!q)
        return false;
    return q->GetQuestion(questionIndex, question, alt1, alt2, alt3, alt4, correct);
}

void TQuizManager::AddQuiz(const QString& quizName)
{
    auto quiz = std::make_unique<TQuiz>();
    // Taken before the move below. It points at the heap object, so it stays valid when ownership
    // passes to the list and when the list reallocates.
    CurrentQuiz = quiz.get();
    Quizes.emplace_back(quizName, std::move(quiz));
}

void TQuizManager::AddQuestion(const QString& question, const QString& alt1, const QString& alt2,
                               const QString& alt3, const QString& alt4, std::int32_t correct)
{
    if (CurrentQuiz)
        CurrentQuiz->AddQuestion(question, alt1, alt2, alt3, alt4, correct);
}

const TQuiz* TQuizManager::FindQuiz(const QString& quizName) const
{
    // Entries emptied by ClearQuizes hold a null quiz. Skipping them lets a quiz added later under
    // the same name be found.
    for (const auto& entry : Quizes)
        if (entry.second && entry.first.compare(quizName, Qt::CaseInsensitive) == 0)
            return entry.second.get();
    return nullptr;
}

void TQuizManager::ClearQuizes()
{
    for (auto& entry : Quizes)
        entry.second.reset();
    // The quiz it pointed to has just been freed; null turns AddQuestion into a no-op until the
    // next AddQuiz.
    CurrentQuiz = nullptr;
}

}  // namespace quiz
