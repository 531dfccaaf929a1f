#include "app/AppServices.h"

#include "app/WebLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMediaPlayer>
#include <QAudioOutput>
#include <QStandardPaths>
#include <QTextToSpeech>

namespace app {

namespace {

class QtSpeech final : public ISpeech {
public:
    void Speak(const QString& text) override
    {
        if (!tts_) {
            // Prefer the built-in synthesizer; fall back to the default engine.
            const QStringList engines = QTextToSpeech::availableEngines();
            if (engines.contains(QStringLiteral("flite")))
                tts_ = std::make_unique<QTextToSpeech>(QStringLiteral("flite"));
            else
                tts_ = std::make_unique<QTextToSpeech>();
        }
        tts_->say(text);
    }

private:
    std::unique_ptr<QTextToSpeech> tts_;
};

class QtSound final : public ISoundPlayer {
public:
    void Play(const QString& fileName) override
    {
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
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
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
