#include "app/SpeechQueue.h"

namespace app {

void SpeechQueue::Add(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;  // nothing to say, and no state change would end its turn
    if (busy_) {
        waiting_ << text;
        return;
    }
    busy_ = true;
    say_(text);
}

void SpeechQueue::StateChanged(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Ready:
        if (busy_)
            SayNext();
        break;
    case QTextToSpeech::Error:
        waiting_.clear();
        busy_ = false;
        break;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused:
        break;
    }
}

void SpeechQueue::SayNext()
{
    if (waiting_.isEmpty()) {
        busy_ = false;
        return;
    }
    say_(waiting_.takeFirst());
}

}  // namespace app
