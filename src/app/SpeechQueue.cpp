#include "app/SpeechQueue.h"

#include <QRegularExpression>

#include <algorithm>

namespace app {

namespace {

// Sources whose newest text replaces the one waiting.
bool OneWaiting(SpeechSource s) { return s != SpeechSource::Other; }

bool QuizText(SpeechSource s) { return s == SpeechSource::QuizQuestion || s == SpeechSource::QuizAnswer; }

}  // namespace

SpeechQueue::SpeechQueue(SayFunction say) : say_(std::move(say)), giveUp_(std::make_unique<DelayedCalls>(nullptr)) {}

SpeechQueue::~SpeechQueue() = default;

int SpeechQueue::GiveUpMs(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const auto words = static_cast<long long>(text.split(blanks, Qt::SkipEmptyParts).size());
    // 90 words a minute: 2/3 s a word, rounded up.
    const long long ms = 5000 + (words * 2000 + 2) / 3;
    return static_cast<int>(std::min<long long>(ms, 3600 * 1000));
}

void SpeechQueue::Add(const QString& text, SpeechSource source)
{
    if (text.trimmed().isEmpty())
        return;  // nothing to say, and no state change would end its turn
    if (!speaking_) {
        Say(Entry{text, source});
        return;
    }
    if (speaking_->source == source && speaking_->text == text)
        return;  // being said right now
    const auto same = [&](const Entry& e) { return e.source == source && e.text == text; };
    if (std::any_of(waiting_.begin(), waiting_.end(), same))
        return;
    if (OneWaiting(source)) {
        const auto waiting =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const Entry& e) { return e.source == source; });
        if (waiting != waiting_.end()) {
            waiting->text = text;
            return;
        }
    } else if (std::count_if(waiting_.begin(), waiting_.end(), [](const Entry& e) { return !OneWaiting(e.source); }) >=
               MaxWaitingInTurn) {
        // The oldest of them makes room.
        waiting_.erase(std::find_if(waiting_.begin(), waiting_.end(), [](const Entry& e) { return !OneWaiting(e.source); }));
    }
    // A quiz text waits behind the other quiz texts only.
    auto at = waiting_.end();
    if (QuizText(source))
        at = std::find_if(waiting_.begin(), waiting_.end(), [](const Entry& e) { return !QuizText(e.source); });
    waiting_.insert(at, Entry{text, source});
}

void SpeechQueue::StateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Ready:
        if (speaking_)
            SayNext();
        break;
    case QTextToSpeech::Error:
        giveUp_->CancelAll();
        waiting_.clear();
        speaking_.reset();
        break;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused:
        break;
    }
}

void SpeechQueue::Say(Entry e)
{
    giveUp_->CancelAll();
    const int limit = GiveUpMs(e.text);
    const QString text = e.text;
    speaking_ = std::move(e);
    // Started before the text is handed over: a synthesizer that reports
    // Ready at once ends this turn inside say_ and cancels it again.
    giveUp_->Start(limit, [this] { SayNext(); });
    say_(text);
}

void SpeechQueue::SayNext()
{
    giveUp_->CancelAll();
    speaking_.reset();
    if (waiting_.empty())
        return;
    Entry next = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    Say(std::move(next));
}

}  // namespace app
