// Helpers for tests of the main window: a window on a temporary Documents
// folder with a fixed clock, speech and sound that are only recorded, and no
// browser.
#pragma once

#include "app/TForm1.h"

#include <QAbstractAnimation>
#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace apptest {

class RecordingSpeech : public app::ISpeech {
public:
    void Speak(const QString& text) override { spoken << text; }
    QStringList spoken;
};

class RecordingSound : public app::ISoundPlayer {
public:
    void Play(const QString& fileName) override { played << fileName; }
    QStringList played;
};

struct WindowFixture {
    QTemporaryDir documents;
    QDateTime now = QDateTime(QDate(2026, 12, 25), QTime(21, 5, 9), QTimeZone::utc());
    std::shared_ptr<RecordingSpeech> speech = std::make_shared<RecordingSpeech>();
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();

    app::AppServices Services()
    {
        app::AppServices s;
        s.nowUtc = [this] { return now; };
        s.timeZone = QTimeZone::utc();
        s.documentsRoot = documents.path();
        s.speech = speech;
        s.sound = sound;
        s.goodbyeDelaySeconds = 0;
        // No test may reach the internet: the forecast service is a closed local port.
        s.forecastBaseUrl = QStringLiteral("http://127.0.0.1:9");
        s.forecastConnectTimeoutMs = 200;
        s.forecastResponseTimeoutMs = 200;
        return s;
    }

    std::unique_ptr<app::TForm1> MakeWindow() { return std::make_unique<app::TForm1>(Services()); }
};

// Shows the window and waits for its first-show work; the main timer is
// stopped, so the test drives the ticks itself.
inline void ShowAndSettle(app::TForm1& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupStage >= 0; }, 30000));
    w.Timer1->stop();
}

// Moves every running animation below `root` on by `ms` in steps of 10 ms,
// so that an animation started by another one's end starts on time; the
// test thus steps banners and fades without waiting for the clock.
inline void AdvanceAnimations(QObject& root, int ms)
{
    for (int done = 0; done < ms; done += 10) {
        const int step = std::min(10, ms - done);
        std::vector<QPointer<QAbstractAnimation>> running;
        for (QAbstractAnimation* a : root.findChildren<QAbstractAnimation*>())
            if (a->state() == QAbstractAnimation::Running)
                running.emplace_back(a);
        for (const QPointer<QAbstractAnimation>& a : running)
            if (a && a->state() == QAbstractAnimation::Running)
                a->setCurrentTime(std::min(a->currentTime() + step, a->duration()));
    }
}

// A left click in the middle of a shown widget, as the user gives it.
inline void Click(QWidget* widget)
{
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Records the pages handed to the user's browser.
class RecordingBrowser : public app::IBrowser {
public:
    void Open(const QUrl& url) override { opened << url.toString(); }
    QStringList opened;
};

}  // namespace apptest
