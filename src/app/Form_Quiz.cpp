// The QUIZ tab: the quiz selector with the stored score of each quiz, the
// game of ten questions with its answer buttons and lamps, the spoken
// questions and judgements, and the result kept per quiz.
#include "app/TForm1.h"

#include "paint/ViewFont.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <numeric>

namespace app {

namespace {

// The quiz selector keeps its choice when the mouse wheel turns over it.
class QuizSelector : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Ignoring the event without calling QComboBox leaves the current index alone and lets Qt
    // offer the wheel turn to the parent widget.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

// The values are 0xAARRGGBB. The leading FF makes the lamp opaque, and it counts because the
// colours are read with QColor::fromRgba, which keeps alpha.
constexpr QRgb LampIdle = 0xFFA9A9A9;   // dark grey
constexpr QRgb LampRight = 0xFF00FF00;  // green
constexpr QRgb LampWrong = 0xFFFF0000;  // red

// Only a score of exactly 10 gives the completion line with the quiz name. A 7 gives "Score: 7 out
// of 10" and leaves the name unused.
QString ScoreText(const QString& name, int score)
{
    if (score == 10)
        return name + QStringLiteral(" mission complete!");
    return QStringLiteral("Score: ") + QString::number(score) + QStringLiteral(" out of 10");
}

}  // namespace

// Needs TabItem8 and Image19 to exist already. Question and answer panel start hidden;
// StartQuizButtonClick shows them.
void TForm1::CreateQuizControls()
{
    ScaledLayout1 = new QWidget(TabItem8);
    ScaledLayout1->setObjectName(QStringLiteral("ScaledLayout1"));
    ScaledLayout1->setStyleSheet(QStringLiteral(
        "QPushButton { background: #0d1424; color: #dde6ff; border: 1px solid #1f3b66; border-radius: 4px; }"
        "QPushButton:hover { background: #16243d; }"
        "QPushButton:pressed { background: #1f3b66; color: white; }"
        "QComboBox { background: #0d1424; color: #dde6ff; border: 1px solid #1f3b66; border-radius: 4px;"
        "  padding: 0 6px; }"
        "QComboBox QAbstractItemView { background: #0d1424; color: #dde6ff; selection-background-color: #1f3b66; }"
        "QProgressBar::chunk { background: #3fa05a; border-radius: 3px; }"));
    // The page is laid out at 320 x 480 and scaled as a whole by the smaller
    // of the two scale factors.
    Layout.Add(ScaledLayout1, QRectF(0, 0, DesignWidth, DesignHeight), ScaleKind::Min);
    // The design rectangle is captured by value because the layout calls the inner lambda after
    // this function has returned. With ScaleMin 1.5 the Start button's (232, 50, 80, 24) becomes
    // (348, 75, 120, 36) and its 13 pixel font 19.5, rounded to 20. The font never drops below 1
    // pixel; a fontPixels of 0 leaves the widget's own font alone.
    const auto place = [this](QWidget* w, QRectF design, int fontPixels) {
        Layout.AddCustom(w, design, [w, design, fontPixels](const QSizeF&, const ScaleFactors& f) {
            const double s = f.ScaleMin;
            if (fontPixels > 0)
                w->setFont(forecast::ViewFont(std::max(1, static_cast<int>(std::nearbyint(fontPixels * s)))));
            return QRectF(design.x() * s, design.y() * s, design.width() * s, design.height() * s);
        }, ScaleKind::Min);
    };

    Quiztitle = new TextLabel(QStringLiteral("Quiztitle"), ScaledLayout1);
    Quiztitle->setFont(forecast::ViewFont(13, true));
    Quiztitle->SetPointSize(10);
    place(Quiztitle, QRectF(16, 16, 290, 17), 0);

    QuizProgressBar = new QProgressBar(ScaledLayout1);
    QuizProgressBar->setObjectName(QStringLiteral("QuizProgressBar"));
    QuizProgressBar->setOrientation(Qt::Horizontal);
    QuizProgressBar->setRange(0, 10);
    QuizProgressBar->setValue(0);
    QuizProgressBar->setTextVisible(false);
    QuizProgressBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(QuizProgressBar, QRectF(8, 50, 216, 24), 0);

    StartQuizButton = new QPushButton(QStringLiteral("Start"), ScaledLayout1);
    StartQuizButton->setObjectName(QStringLiteral("StartQuizButton"));
    place(StartQuizButton, QRectF(232, 50, 80, 24), 13);

    Resultpanel = new TextLabel(QStringLiteral("Resultpanel"), ScaledLayout1);
    Resultpanel->setFont(forecast::ViewFont(12));
    Resultpanel->SetPointSize(9);
    Resultpanel->SetColor(QColor(0xFF, 0xE0, 0x80));
    place(Resultpanel, QRectF(16, 90, 290, 20), 0);

    QuizesListbox = new QuizSelector(ScaledLayout1);
    QuizesListbox->setObjectName(QStringLiteral("QuizesListbox"));
    QuizesListbox->setFocusPolicy(Qt::NoFocus);
    place(QuizesListbox, QRectF(8, 126, 297, 24), 13);

    QuestionLabel = new TextLabel(QStringLiteral("QuestionLabel"), ScaledLayout1);
    QuestionLabel->setFont(forecast::ViewFont(12));
    QuestionLabel->SetPointSize(9);
    QuestionLabel->hide();
    place(QuestionLabel, QRectF(16, 174, 290, 44), 0);

    QuizPanel = new Panel(QStringLiteral("QuizPanel"), QColor(0x0d, 0x14, 0x24, 0x80), ScaledLayout1);
    QuizPanel->hide();
    place(QuizPanel, QRectF(8, 222, 305, 177), 0);

    // Addresses of the member pointers, so that the loop can build each button with its lamp and
    // still fill the named members the other methods use.
    QPushButton** buttons[4] = {&Alt1Button, &Alt2Button, &Alt3Button, &Alt4Button};
    Panel** lamps[4] = {&LED1, &LED2, &LED3, &LED4};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QuizPanel);
        b->setObjectName(QStringLiteral("Alt%1Button").arg(i + 1));
        // The tag runs from 1 to 4 and is the answer number: QuizCheckAnswerBody passes the
        // button's tag to Respond and compares each lamp's tag with the correct number. Button and
        // lamp must keep the same tag.
        b->setProperty("Tag", i + 1);
        b->setFocusPolicy(Qt::NoFocus);
        place(b, QRectF(8, 16 + 36 * i, 289, 24), 13);
        auto* lamp = new Panel(QStringLiteral("LED%1").arg(i + 1), QColor::fromRgba(LampIdle), b);
        lamp->setProperty("Tag", i + 1);
        // The lamp is a child lying on top of its button. Letting the mouse through makes a click
        // on the lamp count as a click on the answer.
        lamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        place(lamp, QRectF(5, 5, 14, 14), 0);
        *buttons[i] = b;
        *lamps[i] = lamp;
        connect(b, &QPushButton::clicked, this,
                [this, b] { Guarded(this, "Quiz answer", [this, b] { AltButtonClick(b); }); });
    }

    connect(QuizesListbox, &QComboBox::currentIndexChanged, this,
            [this](int) { Guarded(this, "Quiz choice", [this] { QuizesListBoxChange(); }); });
    connect(StartQuizButton, &QPushButton::clicked, this,
            [this] { Guarded(this, "Quiz start", [this] { StartQuizButtonClick(); }); });
    connect(Image19, &ImageView::Clicked, this, [this] { Guarded(this, "Quiz invitation", [this] { Image19Click(); }); });

    QuizStepTimer = new QTimer(this);
    QuizStepTimer->setSingleShot(true);
    // AltButtonClick stamps the timer with the generation current at the answer. If generation 3
    // was stamped and Start has since raised QuizGeneration to 4, the timeout is dropped and
    // cannot advance the new game.
    connect(QuizStepTimer, &QTimer::timeout, this, [this] {
        const unsigned generation = QuizStepTimer->property("generation").toUInt();
        // A step of a game that was replaced by a new Start does nothing.
        if (generation != QuizGeneration)
            return;
        Guarded(this, "Quiz step", [this] { QuizNextStepBody(); });
    });
}

// Must run after CreateQuizControls, since it fills the selector and the progress bar made there.
// HardCodedQuizManager owns the question bank; UsedQuizManager only points to it.
void TForm1::CreateQuiz()
{
    HardCodedQuizManager = std::make_unique<quiz::THardCodedQuizManager>();
    QuizGame = std::make_unique<quiz::TQuizGame>();
    UsedQuizManager = HardCodedQuizManager.get();
    QStringList names;
    UsedQuizManager->GetQuizNames(names);
    {
        // Filling an empty combo box selects its first row. Without the block that signal would
        // run QuizesListBoxChange before the scores below are zeroed.
        QSignalBlocker block(QuizesListbox);
        QuizesListbox->clear();
        QuizesListbox->addItems(names);
    }
    // Scores and done flags are indexed by selector row, so the order of the names decides which
    // entry belongs to which quiz.
    QuizScores.fill(0);
    QuizDone.fill(0);
    QuizProgressBar->setMaximum(10);
}

void TForm1::FreeQuiz()
{
    // Nothing of a game may run once the bank is gone.
    ++QuizGeneration;
    // The timer is null if the controls were never created.
    if (QuizStepTimer)
        QuizStepTimer->stop();
    QuizJudging = false;
    // The borrowed pointer is cleared and the game, which was initialized with the bank, is
    // released before the bank itself.
    UsedQuizManager = nullptr;
    QuizGame.reset();
    HardCodedQuizManager.reset();
}

// Shows the stored score of the chosen quiz. A running game is not touched: QuizPlayedIndex keeps
// its row, and the next correct answer puts the running count back on the bar. An empty selector
// reports -1 and changes nothing.
void TForm1::QuizesListBoxChange()
{
    const int index = QuizesListbox->currentIndex();
    if (index < 0 || index >= static_cast<int>(QuizScores.size()))
        return;
    QuizIndex = index;
    const QString name = QuizesListbox->currentText();
    Quiztitle->SetText(QStringLiteral("Checklist ") + name + QStringLiteral(" mission"));
    const int s = QuizScores[static_cast<std::size_t>(index)];
    QuizProgressBar->setValue(s);
    Resultpanel->SetText(ScoreText(name, s));
}

void TForm1::StartQuizButtonClick()
{
    const int index = QuizesListbox->currentIndex();
    if (!QuizGame || !UsedQuizManager || index < 0 || index >= static_cast<int>(QuizScores.size()))
        return;
    const QString name = QuizesListbox->currentText();
    // A new game: whatever step the previous one still has pending is void.
    ++QuizGeneration;
    QuizStepTimer->stop();
    // The timer just stopped would have cleared this flag. Left set, it would make AltButtonClick
    // ignore every answer of the new game.
    QuizJudging = false;
    QuizGame->Initialize(UsedQuizManager, name, UsedQuizManager->GetNumberOfQuestions(name));
    // Remembers the row being played, because the selector stays usable during the game.
    QuizPlayedIndex = index;
    QuestionLabel->show();
    QuizPanel->show();
    ShowNextQuestion();
}

void TForm1::ShowNextQuestion()
{
    for (Panel* lamp : {LED1, LED2, LED3, LED4})
        lamp->SetFill(QColor::fromRgba(LampIdle));
    QString question, alt1, alt2, alt3, alt4;
    std::int32_t number = 0;
    if (!QuizGame->GetNextQuestion(question, alt1, alt2, alt3, alt4, number))
        return;
    // Only the prefix goes through asprintf; the question is appended, so a percent sign in it is
    // not read as a format.
    QuestionLabel->SetText(QString::asprintf("Q %d ", number) + question);
    SpeakMessage3(question);
    Alt1Button->setText(alt1);
    Alt2Button->setText(alt2);
    Alt3Button->setText(alt3);
    Alt4Button->setText(alt4);
}

void TForm1::AltButtonClick(QPushButton* sender)
{
    // While an answer is shown judged, further clicks are not answers: they
    // would count again and could take the score past ten.
    if (!sender || !QuizGame || QuizPlayedIndex < 0 || QuizJudging)
        return;
    // The answer is judged before the lock is set. If judging throws, the buttons are not left
    // locked with no timer started to release them.
    QuizCheckAnswerBody(sender);
    QuizJudging = true;
    QuizStepTimer->setProperty("generation", QuizGeneration);
    QuizStepTimer->start(QuizPauseMs);
}

void TForm1::QuizCheckAnswerBody(QPushButton* sender)
{
    const int answer = sender->property("Tag").toInt();
    // Zero matches no lamp tag. If Respond reports 3 after a click on button 1, LED3 turns green
    // and the others red.
    std::int32_t correct = 0;
    if (QuizGame->Respond(answer, correct)) {
        SpeakMessage4(QStringLiteral("Correct"));
        const int count = QuizGame->NumberOfCorrectAnswers();
        QuizProgressBar->setValue(count);
        Resultpanel->SetText(QStringLiteral("Status: ") + QString::number(count) + QStringLiteral(" out of 10"));
    } else {
        SpeakMessage4(QStringLiteral("Fail"));
    }
    // The right alternative's lamp turns green, the other three red.
    for (Panel* lamp : {LED1, LED2, LED3, LED4})
        lamp->SetFill(QColor::fromRgba(lamp->property("Tag").toInt() == correct ? LampRight : LampWrong));
}

void TForm1::QuizNextStepBody()
{
    // Ends the pause begun in AltButtonClick; answers count again from here.
    QuizJudging = false;
    if (!QuizGame)
        return;
    if (QuizGame->Done()) {
        QuizPanel->hide();
        QuestionLabel->hide();
        ShowQuizResult();
    } else {
        ShowNextQuestion();
    }
}

void TForm1::ShowQuizResult()
{
    // The result belongs to the quiz that was played, whatever the selector
    // shows by now.
    const int index = QuizPlayedIndex;
    if (index < 0 || index >= static_cast<int>(QuizScores.size()))
        return;
    const QString name = QuizesListbox->itemText(index);
    Quiztitle->SetText(QStringLiteral("Checklist ") + name + QStringLiteral(" mission"));
    const int s = QuizGame->NumberOfCorrectAnswers();
    // The latest game replaces the stored score, even when it is lower.
    QuizScores[static_cast<std::size_t>(index)] = s;
    // A flag, not a counter: replaying a quiz does not raise the number of quizzes done.
    QuizDone[static_cast<std::size_t>(index)] = 1;
    QuizProgressBar->setValue(s);
    // Summed in 64 bits: eleven 32-bit entries cannot overflow the total.
    const long long total = std::accumulate(QuizScores.begin(), QuizScores.end(), 0LL);
    const long long done = std::accumulate(QuizDone.begin(), QuizDone.end(), 0LL);
    QString text;
    // The overall texts need all eleven quizzes played; until then the line is about this quiz
    // alone. A total of 87 gives 79.09, shown as 79%, and 109 gives 99%, so 100% never appears in
    // place of the Skyfarer line.
    if (done == 11 && total == 110)
        text = QStringLiteral("You are now a true Skyfarer");
    else if (done == 11 && total <= 109)
        // The percentage rounded once to a whole number (below 100 it has at
        // most two digits; total / 110 x 100 never ends in exactly .5).
        text = QStringLiteral("Total score: ") +
               QString::number(static_cast<int>(std::nearbyint(total * 100.0 / 110.0))) + QStringLiteral("%");
    else
        text = ScoreText(name, s);
    Resultpanel->SetText(text);
    SpeakMessage3(text);
}

// Image19Click and Text7Click pass the same tab index, so both need changing if the tabs are
// reordered.
void TForm1::Image19Click() { SetTabIndex(5); }

void TForm1::Text7Click() { SetTabIndex(5); }

}  // namespace app
