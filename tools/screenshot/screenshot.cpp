// Developer tool: starts the main window on a temporary Documents folder,
// waits for start-up, and saves a picture of the window.
//
//   glimmerfall_screenshot OUT.png [WIDTH HEIGHT [TAB [UTC [SECONDS [KP [CAMERAZ]]]]]]
//
// TAB is the tab index (1 = 3D, 2 = SKY, 3 = SUN, 4 = FCST, 5 = QUIZ, 7 = ?),
// UTC a fixed moment such as 2026-12-21T12:00:00Z (default: now), SECONDS how
// long to let the window run before the picture (default 4).
// A forecast fixture can be put in place with GLIMMERFALL_SHOT_DOCS=DIR: the
// window then uses DIR as its Documents folder.
// With GLIMMERFALL_SHOT_PICTURES=DIR the SKY tab's small pictures are also
// saved at full size into DIR: compass.png (Image13a), horizon.png (Image62)
// and moon.png (Image5, drawn for the moment shown).
#include "app/Process.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    app::ConfigureProcessMemory();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTH HEIGHT [TAB [UTC [SECONDS]]]]\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int width = argc > 3 ? std::atoi(argv[2]) : 320;
    const int height = argc > 3 ? std::atoi(argv[3]) : 529;
    const int tab = argc > 4 ? std::atoi(argv[4]) : 1;
    QDateTime fixed;
    if (argc > 5 && std::string(argv[5]) != "now")
        fixed = QDateTime::fromString(QString::fromLatin1(argv[5]), Qt::ISODate);
    const double seconds = argc > 6 ? std::atof(argv[6]) : 4.0;
    const double kp = argc > 7 ? std::atof(argv[7]) : -1.0;
    const double cameraZ = argc > 8 ? std::atof(argv[8]) : 0.0;

    QTemporaryDir documents;
    app::AppServices services = app::AppServices::Real();
    const QByteArray docs = qgetenv("GLIMMERFALL_SHOT_DOCS");
    services.documentsRoot = docs.isEmpty() ? documents.path() : QString::fromLocal8Bit(docs);
    services.speech.reset();
    services.sound.reset();
    services.goodbyeDelaySeconds = 0;
    if (fixed.isValid())
        services.nowUtc = [fixed] { return fixed.toUTC(); };

    app::TForm1 form(services);
    form.resize(width, height);
    form.show();
    QTimer::singleShot(1500, &form, [&] { form.SetTabIndex(tab); });
    if (cameraZ < 0)
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 700, &form, [&] {
            if (form.SetCameraZPosition)
                form.SetCameraZPosition(cameraZ);
        });
    if (kp >= 0)
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 500, &form, [&] {
            form.Timer1->stop();
            form.KpValue = kp;
            form.KpSource = 2;
            form.KpIndexChange();
            form.UpdateDisplaysNoTimer();
        });
    QTimer::singleShot(static_cast<int>(seconds * 1000), &form, [&] {
        const bool ok = form.grab().save(out);
        const QString pictures = QString::fromLocal8Bit(qgetenv("GLIMMERFALL_SHOT_PICTURES"));
        if (!pictures.isEmpty()) {
            form.GetMoonPhase();
            form.MakeMoonIcon();
            form.Image13a->Image().save(pictures + QStringLiteral("/compass.png"));
            form.Image62->Image().save(pictures + QStringLiteral("/horizon.png"));
            form.Image5->Image().save(pictures + QStringLiteral("/moon.png"));
            std::printf("pictures in %s (Moon: %s, index %d)\n", qPrintable(pictures), qPrintable(form.MoonPhaseName),
                        form.MoonPhaseIndex);
        }
        std::printf("%s %s (%dx%d)\n", ok ? "saved" : "could not save", qPrintable(out), form.width(), form.height());
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
