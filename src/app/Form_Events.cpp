// Status line, application events, the back key and the orderly shutdown.
#include "app/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QThread>
#include <QTime>
#include <QWindow>

#include <vector>

namespace app {

// Puts the same text in both labels, Text1 and RecText5. The application events go through here,
// and so does FormCloseQuery when it reports files that were not saved.
void TForm1::ShowStatus(const QString& msg)
{
    Text1->SetText(msg);
    RecText5->SetText(msg);
}

bool TForm1::HandleAppEvent(AppEvent event)
{
    switch (event) {
    case AppEvent::FinishedLaunching: ShowStatus(QStringLiteral("Launched")); break;
    case AppEvent::BecameActive:
        ShowStatus(QStringLiteral("Application active"));
        // Coming to the front rebuilds the sky view only when the catalogue is loaded and tab 2 is
        // the current one; on another tab just the status text changes.
        if (StarCatalogLoaded && TabIndex() == 2)
            MakeSkyView();
        break;
    case AppEvent::WillBecomeInactive: ShowStatus(QStringLiteral("Lost focus")); break;
    case AppEvent::EnteredBackground: ShowStatus(QStringLiteral("Application in background")); break;
    case AppEvent::WillBecomeForeground: ShowStatus(QStringLiteral("Restoring application")); break;
    case AppEvent::WillTerminate: ShowStatus(QStringLiteral("Quit the application")); break;
    case AppEvent::LowMemory: ShowStatus(QStringLiteral("Device running out of memory")); break;
    case AppEvent::Other: break;
    }
    return true;
}

// Reacts to events of other objects and then hands them to QWidget::eventFilter, so nothing is
// swallowed here and each watched object still gets its event.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Expose events go to the native window, not to the widget. One is also sent when the window
    // gets covered or hidden, hence the isExposed() test.
    if (event->type() == QEvent::Expose && watched == static_cast<QObject*>(windowHandle()) && windowHandle()->isExposed())
        QueueFormActivate();
    // Only the tab pages pass: indexOf gives -1 for any other widget. isWidgetType() has to come
    // before the casts, because the filter also sees objects that are not widgets.
    if (event->type() == QEvent::Resize && StartupStage >= 0 && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->parentWidget() && TabControl1 &&
        TabControl1->indexOf(static_cast<QWidget*>(watched)) >= 0)
        Layout.ApplyWithin(static_cast<QWidget*>(watched), Scale);
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange) {
        const auto state = static_cast<QApplicationStateChangeEvent*>(event)->applicationState();
        // One state change can give two events: Hidden to Active gives WillBecomeForeground and
        // then BecameActive, while Inactive to Active gives BecameActive alone.
        std::vector<AppEvent> events;
        switch (state) {
        case Qt::ApplicationActive:
            // Back from the background: restoring first, then active.
            if (lastAppState_ == Qt::ApplicationHidden || lastAppState_ == Qt::ApplicationSuspended)
                events.push_back(AppEvent::WillBecomeForeground);
            events.push_back(AppEvent::BecameActive);
            break;
        case Qt::ApplicationInactive: events.push_back(AppEvent::WillBecomeInactive); break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended: events.push_back(AppEvent::EnteredBackground); break;
        }
        // Stored only after the switch, because the Active case still needs the previous state.
        lastAppState_ = state;
        for (AppEvent e : events)
            Guarded(this, "Application event", [this, e] { HandleAppEvent(e); });
    }
    return QWidget::eventFilter(watched, event);
}

// The key is passed by reference: 0 on return means it was used up here, any other value means it
// was left alone.
void TForm1::FormKeyUp(int& key)
{
    if (key != 137 && key != Qt::Key_Back)
        return;
    if (VirtualKeyboardVisible && VirtualKeyboardVisible())
        return;
    key = 0;
    // From any other tab the key first leads back to tab 1; pressed there it closes the window,
    // which runs closeEvent and FormCloseQuery.
    if (TabIndex() == 1)
        close();
    else
        SetTabIndex(1);
}

void TForm1::keyReleaseEvent(QKeyEvent* e)
{
    int key = e->key();
    if (key == Qt::Key_Back) {
        Guarded(this, "Back key", [this, &key] { FormKeyUp(key); });
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TForm1::DelaySeconds(int seconds)
{
    // Waits while the window keeps running: pending events are processed and
    // the main timer goes on ticking.
    QElapsedTimer t;
    t.start();
    // Each round handles events and then sleeps between 1 and 250 ms. With 2 seconds asked and
    // 1900 ms gone, the sleep is 100 ms; 0 seconds skips the loop.
    while (t.elapsed() < static_cast<qint64>(seconds) * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(std::min<qint64>(250, std::max<qint64>(1, seconds * 1000 - t.elapsed())));
    }
}

bool TForm1::FormCloseQuery()
{
    // Once the shutdown has run to its end, another close is let through at once, without saving
    // or freeing again.
    if (CloseQueryDone)
        return true;
    ClosingDown = true;
    // Texts still waiting for their delay would speak into a closing window.
    SpeechDelays->CancelAll();
    FreeSensors();
    Text1->SetText(QStringLiteral("Save settings"));
    // The settings are saved while the star, asterism and station lists still exist; they are
    // freed just below.
    SaveButtonClick();
    // No figure stays highlighted once the lists are gone.
    HighlightedAsterism = -1;
    FreeStarList();
    FreeAsterismList();
    FreeStationList();
    Text1->SetText(QStringLiteral("Shutdown"));
    // A file the close could not write stays readable through the goodbye.
    if (!NotSaved.isEmpty())
        ShowStatus(datafiles::NotSavedText(NotSaved));
    // The list is tested first because bounded(n) needs a positive n; it returns 0 to n - 1, so
    // each fact can be picked.
    if (!GoodbyeFacts.isEmpty())
        SpeakMessage(GoodbyeFacts[QRandomGenerator::global()->bounded(GoodbyeFacts.size())]);
    DelaySeconds(services_.goodbyeDelaySeconds);
    CloseQueryDone = true;
    return true;
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // Starts as true so that a query which ends without assigning a result does not keep the
    // window open.
    bool ok = true;
    Guarded(this, "Close", [this, &ok] { ok = FormCloseQuery(); });
    if (ok)
        e->accept();
    else
        e->ignore();
}

void TForm1::FormDestroy()
{
    // The scores are written before FreeQuiz releases the quiz.
    WriteScoreSettings();
    FreeQuiz();
}

}  // namespace app
