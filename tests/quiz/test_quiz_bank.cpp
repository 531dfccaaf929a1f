// The built-in question bank and the look-up rules of the quiz store.
#include "quiz/HardCodedQuizManager.h"

#include <gtest/gtest.h>

#include <QSet>

#include <array>
#include <map>
#include <stdexcept>

namespace {

// The order counts: GetQuizNames is compared with this list as a whole, and most bank tests walk
// it to reach the quizzes. A name added here also needs a row in RightAlternatives, where at()
// throws for a missing key.
const QStringList BankOrder = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                               "Saturn", "Uranus", "Neptune", "Pluto", "Aurora"};

// The right alternative of each question, questions 1 to 10, quiz by quiz.
const std::map<QString, std::array<int, 10>> RightAlternatives = {
    {"Sun", {2, 3, 1, 1, 2, 4, 2, 1, 3, 4}},     {"Moon", {1, 3, 3, 2, 4, 1, 2, 1, 3, 4}},
    {"Mercury", {1, 3, 1, 2, 1, 2, 3, 1, 1, 2}}, {"Venus", {2, 3, 1, 3, 2, 1, 2, 2, 3, 2}},
    {"Mars", {2, 2, 4, 2, 3, 4, 4, 2, 2, 1}},    {"Jupiter", {3, 3, 1, 1, 4, 1, 1, 4, 3, 4}},
    {"Saturn", {4, 3, 1, 1, 2, 2, 2, 3, 4, 3}},  {"Uranus", {3, 2, 4, 1, 4, 4, 3, 2, 3, 1}},
    {"Neptune", {3, 2, 1, 1, 1, 3, 4, 2, 4, 2}}, {"Pluto", {4, 1, 3, 2, 4, 3, 2, 2, 3, 2}},
    {"Aurora", {1, 3, 2, 1, 2, 4, 1, 2, 3, 2}},
};

// One answer of GetQuestion, gathered so that a test can look at it by field. The right
// alternative counts from 1, so the initial -1 matches none of the four.
struct Asked {
    QString question, alt1, alt2, alt3, alt4;
    std::int32_t correct = -1;
    bool found = false;
};

// Forwards to GetQuestion with an index that starts at 0. An unknown quiz comes back with found
// false and correct still -1, because the store leaves that number alone; an index outside a known
// quiz throws std::out_of_range straight through this helper.
Asked Ask(const quiz::TQuizManager& m, const QString& quizName, int index)
{
    Asked a;
    a.found = m.GetQuestion(quizName, index, a.question, a.alt1, a.alt2, a.alt3, a.alt4, a.correct);
    return a;
}

// A store filled by hand, to try the look-up rules on small cases.
struct SmallStore : quiz::TQuizManager {
    // AddQuestion takes no quiz name: a question goes to the quiz added last, so the order of
    // these calls decides the contents. The result is Alpha with one question, Beta with none and
    // ALPHA with two; the differing counts show which of the two like-named quizzes a look-up
    // reached.
    SmallStore()
    {
        AddQuestion("lost", "a", "b", "c", "d", 1);  // before any quiz: dropped
        AddQuiz("Alpha");
        AddQuestion("first alpha", "a", "b", "c", "d", 4);
        AddQuiz("Beta");
        AddQuiz("ALPHA");  // a repeated name is kept, look-ups find the first
        AddQuestion("second alpha", "a", "b", "c", "d", 2);
        AddQuestion("more", "a", "b", "c", "d", 3);
    }
};

}  // namespace

TEST(QuestionBank, ElevenQuizzesInBankOrderReplacingTheListsContents)
{
    quiz::THardCodedQuizManager bank;
    // Filled beforehand so that appending would show: the list would then hold 13 names instead of
    // 11.
    QStringList names = {"left over", "from before"};
    bank.GetQuizNames(names);
    EXPECT_EQ(names, BankOrder);
}

TEST(QuestionBank, EveryQuizHasTenQuestionsWithTheRightAlternativesInTheirPlaces)
{
    quiz::THardCodedQuizManager bank;
    for (const QString& name : BankOrder) {
        // Stops the test on a short quiz, since asking for a question past its end would throw
        // instead of giving a readable failure.
        ASSERT_EQ(bank.GetNumberOfQuestions(name), 10) << name.toStdString();
        for (int i = 0; i < 10; ++i) {
            const Asked a = Ask(bank, name, i);
            ASSERT_TRUE(a.found);
            // The table is read by the same index from 0 as the bank, while its values are
            // alternatives from 1 to 4. For "Sun" and index 0 it gives 2, the second alternative.
            EXPECT_EQ(a.correct, RightAlternatives.at(name)[size_t(i)])
                << name.toStdString() << " question " << i + 1 << ": " << a.question.toStdString();
        }
    }
}

TEST(QuestionBank, QuestionsAndAlternativesFitTheirControlsAndDiffer)
{
    quiz::THardCodedQuizManager bank;
    QSet<QString> questionsOfQuiz;
    for (const QString& name : BankOrder) {
        // Questions need to differ only within one quiz; several of them recur in other quizzes on
        // purpose, so the set starts empty for each name.
        questionsOfQuiz.clear();
        for (int i = 0; i < 10; ++i) {
            const Asked a = Ask(bank, name, i);
            const std::string where = name.toStdString() + " question " + std::to_string(i + 1);
            EXPECT_FALSE(a.question.trimmed().isEmpty()) << where;
            // The limits, 62 characters here and 30 for an alternative below, stand for the room
            // in the controls. QString::size() counts UTF-16 units, not drawn width.
            EXPECT_LE(a.question.size(), 62) << where << ": " << a.question.toStdString();
            EXPECT_FALSE(questionsOfQuiz.contains(a.question)) << where << " repeats a question of its quiz";
            questionsOfQuiz.insert(a.question);
            const QStringList alts = {a.alt1, a.alt2, a.alt3, a.alt4};
            for (const QString& alt : alts) {
                EXPECT_FALSE(alt.trimmed().isEmpty()) << where;
                EXPECT_LE(alt.size(), 30) << where << ": " << alt.toStdString();
            }
            // A set keeps equal texts once, so any repeated alternative brings the size below 4.
            // The comparison is exact: texts differing only in case count as different.
            EXPECT_EQ(QSet<QString>(alts.begin(), alts.end()).size(), 4) << where;
        }
    }
}

// Compares whole texts and their places, because the right answer is stored as a position:
// reordering the alternatives without changing that number would make another answer count as
// right.
TEST(QuestionBank, TellingQuestionsAreStoredExactly)
{
    quiz::THardCodedQuizManager bank;
    struct Case {
        const char* quiz;
        int index;
        const char *question, *alt1, *alt2, *alt3, *alt4;
        int correct;
    };
    // The two Aurora rows offer the same four lines in the same order and differ in the right one,
    // 1 for the night side and 2 for the day side, so mixing them up is noticed.
    const Case cases[] = {
        {"Sun", 0, "What is the distance from Earth?", "100 milliom km", "150 million km", "200 million km",
         "250 million km", 2},
        {"Moon", 2, "How many people have been there?", "1", "11", "12", "14", 3},
        {"Jupiter", 0, "What is the position in the Solar system?", "3rd planet from the Sun",
         "4th planet from the Sun", "5th planet the Sun", "6th planet from the Sun", 3},
        {"Aurora", 6, "What is the strongest emission line in night side aurora?", "OI 557.7 nm", "OI 630.0 nm",
         "N2+ 427.8 nm", "H 656.3 nm", 1},
        {"Aurora", 7, "What is the strongest emission line in day side aurora?", "OI 557.7 nm", "OI 630.0 nm",
         "N2+ 427.8 nm", "H 656.3 nm", 2},
    };
    for (const Case& c : cases) {
        const Asked a = Ask(bank, c.quiz, c.index);
        ASSERT_TRUE(a.found) << c.quiz;
        EXPECT_EQ(a.question, QString::fromUtf8(c.question));
        EXPECT_EQ(a.alt1, QString::fromUtf8(c.alt1));
        EXPECT_EQ(a.alt2, QString::fromUtf8(c.alt2));
        EXPECT_EQ(a.alt3, QString::fromUtf8(c.alt3));
        EXPECT_EQ(a.alt4, QString::fromUtf8(c.alt4));
        EXPECT_EQ(a.correct, c.correct);
    }
}

TEST(QuestionBank, RecurringQuestionsOccurInEightQuizzesEach)
{
    quiz::THardCodedQuizManager bank;
    const QStringList recurring = {"What is the position in the Solar system?",
                                   "What is the mean surface temperature?",
                                   "How long is one day?",
                                   "How long does a year take?",
                                   "What is the approximate size compared to Earth?",
                                   "Planet classification?"};
    for (const QString& q : recurring) {
        int quizzes = 0;
        for (const QString& name : BankOrder) {
            // Counts quizzes, not occurrences: a question found twice in one quiz would still add
            // 1. Once it is found, the || skips the remaining look-ups of that quiz.
            bool inQuiz = false;
            for (int i = 0; i < 10; ++i)
                inQuiz = inQuiz || Ask(bank, name, i).question == q;
            quizzes += inQuiz ? 1 : 0;
        }
        // Eight of the eleven quizzes carry each of these texts. The match is exact, so rewording
        // a question in a single quiz lowers its count to 7.
        EXPECT_EQ(quizzes, 8) << q.toStdString();
    }
}

// An unknown or empty name is an ordinary case for the store: the count is 0 and GetQuestion
// returns false without throwing. A caller has to check the result before using the right answer.
TEST(QuestionBank, LookUpByNameIgnoresCaseAndAnswersUnknownNamesQuietly)
{
    quiz::THardCodedQuizManager bank;
    EXPECT_EQ(bank.GetNumberOfQuestions("aurora"), 10);
    EXPECT_EQ(bank.GetNumberOfQuestions("SUN"), 10);
    EXPECT_EQ(bank.GetNumberOfQuestions("Earth"), 0);
    EXPECT_EQ(bank.GetNumberOfQuestions(""), 0);

    Asked a = Ask(bank, "sun", 0);
    EXPECT_TRUE(a.found);
    EXPECT_EQ(a.question, "What is the distance from Earth?");
    EXPECT_EQ(a.correct, 2);

    // An unknown name: false, the five texts emptied, the right answer untouched.
    QString q = "x", a1 = "x", a2 = "x", a3 = "x", a4 = "x";
    // 77 is no possible alternative, so finding it unchanged proves that the failed look-up wrote
    // nothing there.
    std::int32_t correct = 77;
    EXPECT_FALSE(bank.GetQuestion("Earth", 0, q, a1, a2, a3, a4, correct));
    EXPECT_TRUE(q.isEmpty() && a1.isEmpty() && a2.isEmpty() && a3.isEmpty() && a4.isEmpty());
    EXPECT_EQ(correct, 77);
}

// Only a known quiz makes a bad index an error. With ten questions the valid indexes are 0 to 9,
// so 10 is the first one past the end and -1 the last one before the start.
TEST(QuestionBank, AnIndexOutsideTheQuizIsAnError)
{
    quiz::THardCodedQuizManager bank;
    for (int index : {-1, 10, 1000}) {
        QString q, a1, a2, a3, a4;
        std::int32_t correct = 0;
        EXPECT_THROW(bank.GetQuestion("Moon", index, q, a1, a2, a3, a4, correct), std::out_of_range) << index;
    }
}

TEST(QuizStore, RepeatedNamesFindTheFirstAndQuestionsBeforeAnyQuizAreDropped)
{
    SmallStore store;
    QStringList names;
    store.GetQuizNames(names);
    EXPECT_EQ(names, QStringList({"Alpha", "Beta", "ALPHA"}));
    // 1 is the count of the first Alpha; the later ALPHA would give 2, and a merged quiz 3. It
    // also shows that "lost" was not carried over into the first quiz added.
    EXPECT_EQ(store.GetNumberOfQuestions("alpha"), 1);
    EXPECT_EQ(store.GetNumberOfQuestions("Beta"), 0);
    const Asked a = Ask(store, "Alpha", 0);
    EXPECT_EQ(a.question, "first alpha");
    EXPECT_EQ(a.correct, 4);
    // A quiz without questions is found, but has no question 0.
    QString q, a1, a2, a3, a4;
    std::int32_t correct = 0;
    // Beta shares the count 0 with an unknown name, but the outcome differs: an unknown name
    // returns false, while an empty quiz throws for every index.
    EXPECT_THROW(store.GetQuestion("Beta", 0, q, a1, a2, a3, a4, correct), std::out_of_range);
}

// The right alternative must not stand out by its form: where some of the four
// begin with "About" and others do not, the right one is never the only one of
// its kind.
TEST(QuestionBank, TheRightAlternativeIsNotTheOnlyOneWithOrWithoutAbout)
{
    quiz::THardCodedQuizManager bank;
    for (const QString& name : BankOrder) {
        for (int i = 0; i < 10; ++i) {
            const Asked a = Ask(bank, name, i);
            const QStringList alts = {a.alt1, a.alt2, a.alt3, a.alt4};
            // Guards the subtraction below: 0 or 5 would index outside the four alternatives.
            ASSERT_TRUE(a.correct >= 1 && a.correct <= 4);
            // The blank after the word belongs to the test, so a longer word that merely begins
            // with these letters does not count.
            const bool rightHasAbout = alts[a.correct - 1].startsWith("About ");
            int sameKind = 0;
            for (const QString& alt : alts)
                sameKind += alt.startsWith("About ") == rightHasAbout ? 1 : 0;
            // The right alternative counts itself, so 1 means that it stands alone. Four "About"
            // texts give 4, as do four without; one right "About" among three plain ones gives 1
            // and fails.
            EXPECT_GT(sameKind, 1) << name.toStdString() << " question " << i + 1 << ": "
                                   << a.question.toStdString() << " gives its answer away by its form";
        }
    }
}

// Each body's classification question offers exactly one class that fits the
// body, and that one is the right answer. The classes a reader may defend for
// each body (the giants were all called gas giants until the 1990s, Pluto is
// also a Kuiper belt object).
TEST(QuestionBank, ClassificationQuestionsOfferOnlyOneClassThatFits)
{
    // Keyed by quiz name; the Sun, the Moon and Aurora have no entry. The classes must match the
    // bank's spelling exactly, or a fitting alternative goes uncounted.
    const std::map<QString, QStringList> fitting = {
        {"Mercury", {"Terrestrial planet", "Rocky planet"}},
        {"Venus", {"Terrestrial planet", "Rocky planet"}},
        {"Mars", {"Terrestrial planet", "Rocky planet"}},
        {"Jupiter", {"Gas giant", "Giant planet"}},
        {"Saturn", {"Gas giant", "Giant planet"}},
        {"Uranus", {"Ice giant", "Gas giant", "Giant planet"}},
        {"Neptune", {"Ice giant", "Gas giant", "Giant planet"}},
        {"Pluto", {"Dwarf planet", "Plutoid", "Kuiper belt object", "Trans-Neptunian object"}},
    };
    quiz::THardCodedQuizManager bank;
    int seen = 0;
    for (const auto& [name, classes] : fitting) {
        for (int i = 0; i < 10; ++i) {
            const Asked a = Ask(bank, name, i);
            if (a.question != "Planet classification?")
                continue;
            ++seen;
            const QStringList alts = {a.alt1, a.alt2, a.alt3, a.alt4};
            int fits = 0;
            for (const QString& alt : alts)
                fits += classes.contains(alt) ? 1 : 0;
            // Offering Uranus both "Ice giant" and "Gas giant" would give 2, two defensible
            // answers. The next check is needed as well, since a single fitting class could still
            // sit at a place not marked as right.
            EXPECT_EQ(fits, 1) << name.toStdString() << ": " << alts.join(", ").toStdString();
            EXPECT_TRUE(classes.contains(alts[a.correct - 1])) << name.toStdString();
        }
    }
    // Without this count the test would pass with nothing checked if the question were reworded,
    // as every iteration would take the continue.
    EXPECT_EQ(seen, 8);
}

// The questions whose wording was made fair: the right answer in the form of
// the others, and a year question that does not offer the naming year as a
// second right answer.
TEST(QuestionBank, ReworkedQuestionsReadAsIntended)
{
    quiz::THardCodedQuizManager bank;
    struct Case {
        const char* quiz;
        int index;
        const char *question, *alt1, *alt2, *alt3, *alt4;
        int correct;
    };
    const Case cases[] = {
        {"Venus", 2, "How long does a year take?", "225 Earth days", "88 Earth days", "365 Earth days",
         "687 Earth days", 1},
        {"Mars", 1, "How long is one day?", "About 10 hours", "About 24.6 hours", "About 59 Earth days",
         "About 6 Earth days", 2},
        {"Pluto", 6, "In which year was it reclassified as a dwarf planet?", "1930", "2006", "1992", "2015", 2},
    };
    for (const Case& c : cases) {
        // The index fixes the place in the quiz too, so inserting a question ahead of one of these
        // makes the row fail even with its wording intact.
        const Asked a = Ask(bank, c.quiz, c.index);
        ASSERT_TRUE(a.found) << c.quiz;
        EXPECT_EQ(a.question.toStdString(), c.question) << c.quiz;
        EXPECT_EQ(a.alt1.toStdString(), c.alt1) << c.quiz;
        EXPECT_EQ(a.alt2.toStdString(), c.alt2) << c.quiz;
        EXPECT_EQ(a.alt3.toStdString(), c.alt3) << c.quiz;
        EXPECT_EQ(a.alt4.toStdString(), c.alt4) << c.quiz;
        EXPECT_EQ(a.correct, c.correct) << c.quiz;
    }
}
