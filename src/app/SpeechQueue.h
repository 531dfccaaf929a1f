// Texts spoken one after another. A synthesizer drops what it is saying when
// it is given a new text, so a text that comes while another is being spoken
// waits until the synthesizer reports that it is ready again.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextToSpeech>

#include <functional>

namespace app {

class SpeechQueue {
public:
    using SayFunction = std::function<void(const QString&)>;
    explicit SpeechQueue(SayFunction say) : say_(std::move(say)) {}

    // Says the text now when nothing is being spoken, else after the texts
    // before it.
    void Add(const QString& text);
    // The synthesizer's state changed: Ready ends the text being spoken and
    // starts the next; Error drops every waiting text.
    void StateChanged(QTextToSpeech::State state);

    bool Busy() const { return busy_; }
    int Waiting() const { return static_cast<int>(waiting_.size()); }

private:
    void SayNext();

    SayFunction say_;
    QStringList waiting_;
    bool busy_ = false;
};

}  // namespace app
