// The store of named multiple-choice quizzes: each quiz is a list of
// questions with four alternatives and the number (1 to 4) of the right one.
// Quiz names are looked up without regard to letter case; of two quizzes
// with the same name, look-ups find the first.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace quiz {

struct TQuestion {
    QString Question;
    QString Alt1, Alt2, Alt3, Alt4;  // in the order the answer buttons show them
    std::int32_t Correct = 0;        // 1 to 4
};

class TQuiz {
public:
    void AddQuestion(const QString& question, const QString& alt1, const QString& alt2, const QString& alt3,
                     const QString& alt4, std::int32_t correct);
    // Copies out the question at `questionIndex` (from 0, in the order added)
    // and returns true; an index outside 0 .. count - 1 throws std::out_of_range.
    bool GetQuestion(std::int32_t questionIndex, QString& question, QString& alt1, QString& alt2, QString& alt3,
                     QString& alt4, std::int32_t& correct) const;
    std::int32_t GetQuestionCount() const { return static_cast<std::int32_t>(Questions.size()); }
    void ClearQuestions() { Questions.clear(); }

    std::vector<TQuestion> Questions;
};

class TQuizManager {
public:
    TQuizManager() = default;
    virtual ~TQuizManager() = default;
    TQuizManager(const TQuizManager&) = delete;
    TQuizManager& operator=(const TQuizManager&) = delete;

    // Replaces the contents of `quizNames` with every quiz name in the order
    // the quizzes were added.
    void GetQuizNames(QStringList& quizNames) const { DoGetQuizNames(quizNames); }
    // The number of questions of the named quiz; 0 when there is none.
    std::int32_t GetNumberOfQuestions(const QString& quizName) const { return DoGetNumberOfQuestions(quizName); }
    // Empties the five texts, then copies out the question at `questionIndex`
    // of the named quiz. No quiz of that name: false, `correct` untouched.
    // An index outside the quiz throws std::out_of_range.
    bool GetQuestion(const QString& quizName, std::int32_t questionIndex, QString& question, QString& alt1,
                     QString& alt2, QString& alt3, QString& alt4, std::int32_t& correct) const
    {
        return DoGetQuestion(quizName, questionIndex, question, alt1, alt2, alt3, alt4, correct);
    }

protected:
    virtual void DoGetQuizNames(QStringList& quizNames) const;
    virtual std::int32_t DoGetNumberOfQuestions(const QString& quizName) const;
    virtual bool DoGetQuestion(const QString& quizName, std::int32_t questionIndex, QString& question,
                               QString& alt1, QString& alt2, QString& alt3, QString& alt4,
                               std::int32_t& correct) const;

    // Appends a new empty quiz and makes it the one AddQuestion fills.
    void AddQuiz(const QString& quizName);
    // Appends a question to the quiz added last; does nothing before the first AddQuiz.
    void AddQuestion(const QString& question, const QString& alt1, const QString& alt2, const QString& alt3,
                     const QString& alt4, std::int32_t correct);
    // The first quiz of that name, or nullptr.
    const TQuiz* FindQuiz(const QString& quizName) const;
    // Frees every quiz; the names stay.
    void ClearQuizes();

    std::vector<std::pair<QString, std::unique_ptr<TQuiz>>> Quizes;
    TQuiz* CurrentQuiz = nullptr;
};

}  // namespace quiz
