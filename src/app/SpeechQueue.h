// Texts spoken one after another. A synthesizer drops what it is saying when
// it is given a new text, so a text that comes while another is being spoken
// waits until the synthesizer reports that it is ready again.
//
// The waiting list stays short: each source that speaks one kind of text
// (the ticker, a fact, a quiz question, a quiz answer) has at most one text
// waiting, and a newer text of that source takes the waiting one's place;
// texts of other sources keep their turn, a few at most. A text its source
// is speaking right now, or that already waits, is not queued again. Quiz
// texts wait ahead of the others: they answer what the user is doing.
//
// A synthesizer that does not report Ready within a time that fits the text
// (read slowly, with a margin) is taken to be done with it, so that one text
// the synthesizer lost does not hold back every later one.
#pragma once

#include "app/AppServices.h"
#include "app/DelayedCalls.h"

#include <QString>
#include <QTextToSpeech>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class SpeechQueue {
public:
    using SayFunction = std::function<void(const QString&)>;
    explicit SpeechQueue(SayFunction say);
    ~SpeechQueue();

    // Says the text now when nothing is being spoken, else lets it wait.
    void Add(const QString& text, SpeechSource source = SpeechSource::Other);
    // The synthesizer's state changed: Ready ends the text being spoken and
    // starts the next; Error drops every waiting text.
    void StateChanged(QTextToSpeech::State state);

    bool Busy() const { return speaking_.has_value(); }
    int Waiting() const { return static_cast<int>(waiting_.size()); }

    // Most texts of the sources that keep their turn waiting at once.
    static constexpr int MaxWaitingInTurn = 4;
    // How long a text may take before the synthesizer is given up on, ms:
    // 5 s and 90 words a minute (a slow reading).
    static int GiveUpMs(const QString& text);
    // The timer of the give-up; tests put it on a stepped clock.
    DelayedCalls& GiveUpTimer() { return *giveUp_; }

private:
    struct Entry {
        QString text;
        SpeechSource source = SpeechSource::Other;
    };
    void Say(Entry e);
    void SayNext();

    SayFunction say_;
    std::vector<Entry> waiting_;
    std::optional<Entry> speaking_;
    std::unique_ptr<DelayedCalls> giveUp_;
};

}  // namespace app
