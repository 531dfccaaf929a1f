// The built-in question bank: eleven quizzes of ten questions each, "Sun",
// "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
// "Neptune", "Pluto" and "Aurora", in that order (the order is the index the
// scores, the fly-to mode and the home flight use).
#pragma once

#include "quiz/QuizManager.h"

namespace quiz {

class THardCodedQuizManager : public TQuizManager {
public:
    THardCodedQuizManager();
};

}  // namespace quiz
