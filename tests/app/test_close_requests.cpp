// Close requests of the window manager at different moments of the
// program's life: each one closes the window and saves the files.
#include "AppTestSupport.h"

#include "app/DataFiles.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#ifdef GLIMMERFALL_TEST_XCB
#include <xcb/xcb.h>
#endif

#include <functional>

using apptest::WindowFixture;
namespace df = app::datafiles;

namespace {

#ifdef GLIMMERFALL_TEST_XCB
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}
#endif

// What a window manager sends when the user closes the window: under X the
// WM_DELETE_WINDOW message through the X server, elsewhere the platform's
// close event.
void SendCloseRequest(QWidget& w)
{
#ifdef GLIMMERFALL_TEST_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            xcb_client_message_event_t ev{};
            ev.response_type = XCB_CLIENT_MESSAGE;
            ev.format = 32;
            ev.window = xcb_window_t(w.winId());
            ev.type = Atom(c, "WM_PROTOCOLS");
            ev.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
            ev.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
            xcb_flush(c);
            return;
        }
    }
#endif
    QCoreApplication::postEvent(w.windowHandle(), new QCloseEvent);
}

class CloseRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = fx.Services();
        services.goodbyeDelaySeconds = 1;  // the real goodbye wait
        w = std::make_unique<app::TForm1>(services);
    }
    QString DataFile(const QString& name) const { return QDir(w->DataFolder).filePath(name); }
    void ShowAndWaitForStage(int stage)
    {
        w->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage >= stage; }, 30000)) << "stage " << stage;
    }
    // Sends the request, then lets the program run until the window is closed.
    void CloseAndCheck(int expectedStage = -2, const std::function<void()>& send = {})
    {
        // Files that must be written again by the close.
        ASSERT_TRUE(QFile::remove(DataFile(df::SettingsFile)));
        ASSERT_TRUE(QFile::remove(DataFile(df::StationsFile)));
        w->KpValue = 6.25;
        if (send)
            send();
        else
            SendCloseRequest(*w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 30000)) << "the window did not close";
        EXPECT_TRUE(w->CloseQueryDone);
        // (Before the event loop has run, its "Launched" may still follow.)
        if (expectedStage != -1) {
            EXPECT_EQ(w->Text1->Text(), QStringLiteral("Shutdown"));
        }
        QFile settings(DataFile(df::SettingsFile));
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "settings not saved";
        EXPECT_EQ(settings.readAll().split('\n').value(1), "6.25");
        EXPECT_TRUE(QFile::exists(DataFile(df::StationsFile))) << "stations not saved";
        if (expectedStage != -2) {
            EXPECT_EQ(w->StartupStage, expectedStage);
        }
        // Destroying the window writes the scores.
        ASSERT_TRUE(QFile::remove(DataFile(df::ScoresFile)));
        w.reset();
        EXPECT_TRUE(QFile::exists(QDir(fx.documents.path()).filePath(QStringLiteral("GlimmerfallR/Scores.txt"))));
    }

    // Runs `then` once, as soon as the close's goodbye wait has begun (the
    // wait keeps the event loop running).
    void WhenTheGoodbyeWaitBegins(std::function<void()> then)
    {
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, w.get(), [this, then] {
            if (!w->ClosingDown || w->CloseQueryDone)
                return;
            watch.stop();
            then();
        });
        watch.start();
    }
    // Holds the main clock: its first tick comes only when the test gives it.
    void HoldTheClock() { w->Timer1->setInterval(24 * 3600 * 1000); }

    WindowFixture fx;
    QTimer watch;
    app::AppServices services;
    std::unique_ptr<app::TForm1> w;
};

TEST_F(CloseRequestTest, DuringTheFlightHome)
{
    HoldTheClock();
    ShowAndWaitForStage(0);
    w->Timer1Timer();  // the clock's first tick runs the start-up step
    ASSERT_EQ(w->StartupStage, 2);
    ASSERT_TRUE(w->SceneAnimationTimer->isActive());
    // The flight is held in mid-air until the close has begun; it goes on
    // during the goodbye wait.
    w->SceneAnimationTimer->stop();
    ASSERT_TRUE(w->Scene3D->AnimationsRunning());
    bool flying = false;
    WhenTheGoodbyeWaitBegins([&] {
        flying = w->Scene3D->AnimationsRunning();
        w->SceneAnimationTimer->start();
    });
    CloseAndCheck();
    EXPECT_TRUE(flying) << "the flight home was over before the close";
}

TEST_F(CloseRequestTest, RightAfterTheStartUpTick)
{
    ShowAndWaitForStage(0);
    // The request arrives as the first tick ends.
    QObject::connect(w->Timer1, &QTimer::timeout, w.get(), [this] {
        if (w->StartupStage == 2 && !w->CloseQueryDone)
            SendCloseRequest(*w);
    }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->StartupStage == 2; }, 30000));
    CloseAndCheck(2);
}

TEST_F(CloseRequestTest, WhileIdle)
{
    ShowAndWaitForStage(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->SceneAnimationTimer->isActive(); }, 30000));
    QTest::qWait(1200);  // a tick more
    CloseAndCheck(2);
}

TEST_F(CloseRequestTest, BeforeTheFirstTick)
{
    // The clock is held, so its first tick cannot come before the request
    // however slowly the machine runs.
    HoldTheClock();
    ShowAndWaitForStage(0);
    ASSERT_EQ(w->StartupStage, 0);
    // Once the goodbye wait has begun, the clock ticks fast again, and one
    // tick is delivered at once: ticks surely fall into the wait.
    int ticksInTheWait = 0;
    WhenTheGoodbyeWaitBegins([&] {
        w->Timer1->setInterval(100);
        w->Timer1->start();
        w->Timer1Timer();
        ++ticksInTheWait;
    });
    fx.speech->spoken.clear();
    CloseAndCheck(0);
    EXPECT_EQ(ticksInTheWait, 1);
    // The clock ticks on during the goodbye wait, but the start-up step
    // (the flight home and its welcome) no longer begins after the goodbye.
    EXPECT_FALSE(fx.speech->spoken.contains(QStringLiteral("Welcome to Glimmerfall, Skyfarer"))) << fx.speech->spoken.join(", ").toStdString();
}

TEST_F(CloseRequestTest, BeforeTheWindowIsOnTheScreen)
{
    // Shown, but the first-show work has not run yet: the platform's close
    // event comes before the window is reported on the screen.
    w->show();
    ASSERT_EQ(w->StartupStage, -1);
    fx.speech->spoken.clear();
    // The first-show work does not start during the goodbye wait either.
    CloseAndCheck(-1, [this] {
        QCloseEvent e;
        QCoreApplication::sendEvent(w->windowHandle(), &e);
    });
    EXPECT_TRUE(fx.speech->spoken.isEmpty()) << fx.speech->spoken.join(", ").toStdString();
}

TEST_F(CloseRequestTest, ASecondRequestDuringTheGoodbyeWait)
{
    ShowAndWaitForStage(2);
    bool sent = false;
    WhenTheGoodbyeWaitBegins([&] {
        SendCloseRequest(*w);
        sent = true;
    });
    CloseAndCheck(2);
    EXPECT_TRUE(sent);
}

}  // namespace
