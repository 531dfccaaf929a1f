// Start-up figures of the program: the time from process start to the first
// shown window, and the resident memory once start-up has finished.
// Runs the real window on a temporary Documents folder.
#include "app/Process.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Seconds since the process started (from /proc).
double SecondsSinceProcessStart()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    const int close = s.lastIndexOf(')');
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    // Field 22 of the file (starttime) is index 19 after the command name.
    const double startTicks = fields.value(19).toDouble();
    const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec up{};
    clock_gettime(CLOCK_BOOTTIME, &up);
    return up.tv_sec + up.tv_nsec / 1e9 - startTicks / hz;
}

double ResidentMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    app::ConfigureProcessMemory();
    QApplication app(argc, argv);
    QTemporaryDir documents;
    app::AppServices services = app::AppServices::Real();
    services.documentsRoot = documents.path();
    services.speech.reset();
    services.sound.reset();
    services.goodbyeDelaySeconds = 0;
    app::TForm1 form(services);
    double shownAt = -1;
    // The moment the window system reports the window on the screen.
    struct ExposeWatch : QObject {
        double* at;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Expose && *at < 0 && static_cast<QWindow*>(o)->isExposed())
                *at = SecondsSinceProcessStart();
            return false;
        }
    } watch;
    watch.at = &shownAt;
    form.winId();  // creates the window handle
    form.windowHandle()->installEventFilter(&watch);
    form.show();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (form.StartupStage >= 2 && form.TickCount15 >= 3) {
            poll.stop();
            QApplication::processEvents();
            std::printf("startup: first window shown after %.3f s (budget 1.000 s)\n", shownAt);
            std::printf("startup: resident memory after start-up %.1f MB (budget 200 MB)\n", ResidentMegabytes());
            if (qEnvironmentVariableIsSet("GLIMMERFALL_BENCH_SMAPS")) {
                QFile f(QStringLiteral("/proc/self/smaps_rollup"));
                if (f.open(QIODevice::ReadOnly))
                    std::printf("%s", f.readAll().constData());
            }
            app.quit();
        }
    });
    poll.start();
    QTimer::singleShot(60000, &app, [&] { std::printf("startup: did not finish in 60 s\n"); app.exit(1); });
    return app.exec();
}
