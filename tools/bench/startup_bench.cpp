// Start-up figures of the program: the time from process start to the first
// shown window, the resident memory once start-up has finished, the
// processor time used by the whole process (every thread, also the OpenGL
// renderer's) in the first 10 s and 20 s after the start, and the processor
// time each tab takes at rest over 10 s.
// Runs the real window on a temporary Documents folder; the forecast service
// is pointed at a closed local port, so that no figure waits on the network.
// Exits with status 1 when a processor-time figure is over its budget.
#include "app/Process.h"
#include "app/TForm1.h"
#include "app/Viewport3D.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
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

// Processor seconds of the whole process so far, all threads (also those
// that have ended).
double ProcessCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// Budgets of processor time (under Mesa's software renderer llvmpipe).
constexpr double StartCpuBudget20s = 4.0;     // seconds in the first 20 s
constexpr double Idle3DBudgetPercent = 1.0;   // 3D tab at rest, 320 x 542 window
constexpr double IdleTabBudgetPercent = 0.5;  // every other tab at rest
constexpr double TabSettleSeconds = 3.0;      // after a tab change, before measuring
constexpr double IdleSeconds = 10.0;

struct TabToMeasure {
    const char* name;
    int index;  // of TabControl1
};
constexpr TabToMeasure Tabs[] = {{"3D", 1}, {"SKY", 2}, {"SUN", 3}, {"FCST", 4}, {"QUIZ", 5}, {"?", 7}};

}  // namespace

int main(int argc, char** argv)
{
    app::ConfigureProcessMemory();
    QApplication app(argc, argv);
    // Qt takes the C library's locale from the environment; the figures are
    // printed with "." whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir documents;
    app::AppServices services = app::AppServices::Real();
    services.documentsRoot = documents.path();
    services.speech.reset();
    services.sound.reset();
    services.goodbyeDelaySeconds = 0;
    services.forecastBaseUrl = QStringLiteral("http://127.0.0.1:9");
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
    bool overBudget = false;
    auto verdict = [&](bool within) {
        overBudget = overBudget || !within;
        return within ? "within budget" : "OVER BUDGET";
    };
    // The stages of the run, one after the other: start-up, the 10 s and 20 s
    // marks, then each tab: change to it, let it settle, measure it at rest.
    enum class Stage { Startup, At10, At20, TabSettle, TabIdle, Done };
    Stage stage = Stage::Startup;
    double cpu10 = 0, stageCpu = 0, stageAt = 0;
    int tab = 0;
    // The process's age from one reading of /proc and a monotonic clock, so
    // that the polling itself costs next to nothing.
    const double startAge = SecondsSinceProcessStart();
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Start-up is watched every 5 ms; after it, the timer fires once at
    // each next mark, so that the bench wakes the program only at the
    // marks and its own wake-ups are not counted as the program's.
    QTimer poll;
    poll.setInterval(5);
    poll.setTimerType(Qt::PreciseTimer);
    auto wakeAt = [&poll](double markAge, double age) {
        poll.setSingleShot(true);
        poll.start(std::max(1, static_cast<int>(std::ceil((markAge - age) * 1000.0))));
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const double age = startAge + sinceStart.nsecsElapsed() / 1e9;
        switch (stage) {
        case Stage::Startup:
            if (form.StartupStage >= 2 && form.TickCount15 >= 3) {
                QApplication::processEvents();
                std::printf("startup: first window shown after %.3f s (budget 1.000 s)\n", shownAt);
                std::printf("startup: resident memory after start-up %.1f MB (budget 200 MB)\n", ResidentMegabytes());
                if (qEnvironmentVariableIsSet("GLIMMERFALL_BENCH_SMAPS")) {
                    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
                    if (f.open(QIODevice::ReadOnly))
                        std::printf("%s", f.readAll().constData());
                }
                std::fflush(stdout);
                stage = Stage::At10;
                wakeAt(10, age);
            }
            break;
        case Stage::At10:
            if (age < 10) {
                wakeAt(10, age);
            } else {
                cpu10 = ProcessCpuSeconds();
                std::printf("startup: processor time in the first 10 s %.2f s (3D frames drawn: %d)\n", cpu10,
                            form.GlobeView ? form.GlobeView->FramesDrawn() : 0);
                std::fflush(stdout);
                stage = Stage::At20;
                wakeAt(20, age);
            }
            break;
        case Stage::At20:
            if (age < 20) {
                wakeAt(20, age);
            } else {
                const double cpu20 = ProcessCpuSeconds();
                std::printf("startup: processor time in the first 20 s %.2f s (10-20 s: %.1f %% of a core; budget %.1f s, %s)\n",
                            cpu20, (cpu20 - cpu10) * 10.0, StartCpuBudget20s, verdict(cpu20 <= StartCpuBudget20s));
                std::fflush(stdout);
                stage = Stage::TabSettle;
                tab = 0;
                form.SetTabIndex(Tabs[tab].index);
                stageAt = age;
                wakeAt(stageAt + TabSettleSeconds, age);
            }
            break;
        case Stage::TabSettle:
            if (age - stageAt < TabSettleSeconds) {
                wakeAt(stageAt + TabSettleSeconds, age);
            } else {
                stage = Stage::TabIdle;
                stageAt = age;
                stageCpu = ProcessCpuSeconds();
                wakeAt(stageAt + IdleSeconds, age);
            }
            break;
        case Stage::TabIdle:
            if (age - stageAt < IdleSeconds) {
                wakeAt(stageAt + IdleSeconds, age);
            } else {
                const double percent = (ProcessCpuSeconds() - stageCpu) / (age - stageAt) * 100.0;
                const TabToMeasure& t = Tabs[tab];
                const double budget = t.index == 1 ? Idle3DBudgetPercent : IdleTabBudgetPercent;
                if (form.TabIndex() != t.index)
                    std::printf("idle: tab %-4s could not be opened\n", t.name);
                else
                    std::printf("idle: tab %-4s %.2f %% of a core over %.0f s at %dx%d (budget %.1f %%, %s)\n", t.name,
                                percent, IdleSeconds, form.width(), form.height(), budget, verdict(percent <= budget));
                std::fflush(stdout);
                if (++tab < static_cast<int>(std::size(Tabs))) {
                    form.SetTabIndex(Tabs[tab].index);
                    stage = Stage::TabSettle;
                    stageAt = age;
                    wakeAt(stageAt + TabSettleSeconds, age);
                } else {
                    stage = Stage::Done;
                    poll.stop();
                    app.exit(overBudget ? 1 : 0);
                }
            }
            break;
        case Stage::Done: break;
        }
    });
    poll.start();
    QTimer::singleShot(240000, &app, [&] {
        std::printf("startup: did not finish in 240 s\n");
        app.exit(1);
    });
    return app.exec();
}
