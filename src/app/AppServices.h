// What the main window needs from the outside world, behind small interfaces
// so that tests can put doubles in their place: the clock and time zone, the
// data folder's root, speech, sound and the user's web browser.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUrl>

#include <functional>
#include <memory>

class QGeoPositionInfoSource;
class QObject;

namespace app {

class ILinkCheck;  // app/WebLinks.h

// Who asks for a text to be spoken: the space-weather ticker, a fact on
// arrival at a body, a quiz question, a quiz answer, or anything else.
enum class SpeechSource { Other, Ticker, Fact, QuizQuestion, QuizAnswer };

// Speaks a text asynchronously through the system's speech synthesizer; a
// text given while another is being spoken follows it.
class ISpeech {
public:
    virtual ~ISpeech() = default;
    virtual void Speak(const QString& text) = 0;
    // The same, telling where the text comes from (see SpeechQueue.h).
    virtual void SpeakFrom(SpeechSource source, const QString& text)
    {
        (void)source;
        Speak(text);
    }
};

// Plays a sound file of the data folder; a new sound replaces the one playing.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const QString& fileName) = 0;
};

// Opens a web page in the user's browser.
class IBrowser {
public:
    virtual ~IBrowser() = default;
    virtual void Open(const QUrl& url) = 0;
};

struct AppServices {
    // The present moment (UTC) and the user's time zone.
    std::function<QDateTime()> nowUtc;
    QTimeZone timeZone;
    // Folder that holds the data folder; normally the user's Documents folder.
    QString documentsRoot;
    std::shared_ptr<ISpeech> speech;
    std::shared_ptr<ISoundPlayer> sound;
    std::shared_ptr<IBrowser> browser;
    // Tells whether a web page answers before it is opened.
    std::shared_ptr<ILinkCheck> linkCheck;
    // Base address of the forecast service and its time-outs (ms). The
    // program itself never changes these; tests point them at a local server.
    QString forecastBaseUrl = QStringLiteral("https://services.swpc.noaa.gov");
    int forecastConnectTimeoutMs = 5000;
    int forecastResponseTimeoutMs = 15000;
    // Deadline of one whole download (HEAD and GET), ms.
    int forecastDeadlineMs = 60000;
    // Wait of the goodbye at shutdown, seconds.
    int goodbyeDelaySeconds = 1;
    // Makes the location sensor, owned by `parent`; empty: the system's
    // default position source (none on a machine without one).
    std::function<QGeoPositionInfoSource*(QObject* parent)> locationSource;

    // The real clock, zone, Documents folder, speech, sound and browser.
    static AppServices Real();
};

}  // namespace app
