#include "app/AppServices.h"

#include "app/SpeechQueue.h"
#include "app/WebLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMediaPlayer>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTextToSpeech>

namespace app {

namespace {

// The system's speech synthesizer: the speech-dispatcher service when it
// answers, else the built-in flite voice, which needs an audio output.
// Without either speech is silently off.
std::unique_ptr<QTextToSpeech> OpenSpeechEngine()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.contains(QStringLiteral("speechd"))) {
        // A speech-dispatcher that does not answer leaves the engine in Error.
        auto tts = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
        if (tts->state() != QTextToSpeech::Error)
            return tts;
    }
    // flite's error reason is not set when it starts well, so the audio
    // output is checked here.
    if (engines.contains(QStringLiteral("flite")) && !QMediaDevices::audioOutputs().isEmpty()) {
        auto tts = std::make_unique<QTextToSpeech>(QStringLiteral("flite"));
        if (tts->state() != QTextToSpeech::Error)
            return tts;
    }
    return nullptr;
}

class QtSpeech final : public ISpeech {
public:
    void Speak(const QString& text) override { SpeakFrom(SpeechSource::Other, text); }
    void SpeakFrom(SpeechSource source, const QString& text) override
    {
        if (!opened_) {
            opened_ = true;
            tts_ = OpenSpeechEngine();
            if (tts_)
                QObject::connect(tts_.get(), &QTextToSpeech::stateChanged,
                                 [this](QTextToSpeech::State s) { queue_.StateChanged(s); });
        }
        if (tts_)
            queue_.Add(text, source);
    }

private:
    SpeechQueue queue_{[this](const QString& text) { tts_->say(text); }};
    bool opened_ = false;
    std::unique_ptr<QTextToSpeech> tts_;  // destroyed before the queue it reports to
};

// One media player: a new sound replaces the one playing. Nothing is played
// (and no player made) while the machine has no audio output, since a media
// player without an output device can block or fail.
class QtSound final : public ISoundPlayer {
public:
    void Play(const QString& fileName) override
    {
        if (QMediaDevices::audioOutputs().isEmpty()) {
            if (player_)
                player_->stop();
            return;
        }
        if (!player_) {
            player_ = std::make_unique<QMediaPlayer>();
            output_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(output_.get());
        }
        // A sound of the program's resources (when the data folder cannot
        // be written) plays from there.
        player_->setSource(fileName.startsWith(QLatin1String(":/")) ? QUrl(QStringLiteral("qrc") + fileName)
                                                                      : QUrl::fromLocalFile(fileName));
        player_->setPosition(0);
        player_->play();
    }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;  // destroyed before its output
};

class DesktopBrowser final : public IBrowser {
public:
    void Open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

}  // namespace

AppServices AppServices::Real()
{
    AppServices s;
    s.nowUtc = [] { return QDateTime::currentDateTimeUtc(); };
    s.timeZone = QTimeZone::systemTimeZone();
    s.documentsRoot = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    s.speech = std::make_shared<QtSpeech>();
    s.sound = std::make_shared<QtSound>();
    s.browser = std::make_shared<DesktopBrowser>();
    s.linkCheck = std::make_shared<HttpLinkCheck>();
    return s;
}

}  // namespace app
