// Developer tool: starts the main window on a temporary Documents folder,
// waits for start-up, and saves a picture of the window.
//
//   glimmerfall_screenshot OUT.png [WIDTH HEIGHT [TAB [UTC [SECONDS [KP [CAMERAZ [LAT LON]]]]]]]
//
// TAB is the tab index (1 = 3D, 2 = SKY, 3 = SUN, 4 = FCST, 5 = QUIZ, 7 = ?),
// UTC a fixed moment such as 2026-12-21T12:00:00Z (default: now), SECONDS how
// long to let the window run before the picture (default 4). KP below 0 and
// CAMERAZ 0 leave those alone. LAT LON (degrees, north and east positive)
// replace the home station, so the window flies there at start-up; without
// them the home station of the default stations file (78 N, 15 E) is used.
// A forecast fixture can be put in place with GLIMMERFALL_SHOT_DOCS=DIR: the
// window then uses DIR as its Documents folder.
// GLIMMERFALL_SHOT_SPEECH=1 keeps the machine's speech and sound: the window
// then also speaks a fly-to arrival and a quiz answer while it runs, and is
// closed (with its goodbye) after the picture.
// GLIMMERFALL_SHOT_QUIZ=N starts the selected quiz just before the picture and
// answers N of its questions (every third one wrong): with N below 10 the
// last answer is shown judged, with N = 10 the result is shown.
// More settings, all optional:
//   GLIMMERFALL_SHOT_FORECAST=FILE  a raw three-day forecast text installed as
//                                   if downloaded, 2 s after the start
//   GLIMMERFALL_SHOT_INFO=TEXT      the info banner shows TEXT 1.5 s before the picture
//   GLIMMERFALL_SHOT_TICKER=S       the space-weather ticker starts S seconds
//                                   before the picture (0.5 s slide-in, 3 s rest,
//                                   then the scroll)
// With GLIMMERFALL_SHOT_PICTURES=DIR the SKY tab's small pictures are also
// saved at full size into DIR: compass.png (Image13a), horizon.png (Image62)
// and moon.png (Image5, drawn for the moment shown), and the oval pictures
// ovalicon.png (Image10) and ovalsky.png (Image65).
// Exploring the scene (3D tab), all optional:
//   GLIMMERFALL_SHOT_LASER=HD   the laser is switched on after start-up and,
//                               2 s before the picture, fires with a click on
//                               the star of that HD number (0: the first star
//                               of the catalogue seen beside the Earth)
//   GLIMMERFALL_SHOT_BODY=N     planet-table entry N (0 Sun .. 9 Pluto) is
//                               selected 2 s before the picture
//   GLIMMERFALL_SHOT_FLY=1      and the rocket launches towards it at once
#include "app/Process.h"
#include "app/TForm1.h"
#include "forecast/KpForecast.h"
#include "astro/Stars.h"
#include "scene3d/Explore.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    app::ConfigureProcessMemory();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTH HEIGHT [TAB [UTC [SECONDS [KP [CAMERAZ [LAT LON]]]]]]]\n", argv[0]);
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
    const bool site = argc > 10;
    const double siteLat = site ? std::atof(argv[9]) : 0.0;
    const double siteLon = site ? std::atof(argv[10]) : 0.0;

    QTemporaryDir documents;
    app::AppServices services = app::AppServices::Real();
    const QByteArray docs = qgetenv("GLIMMERFALL_SHOT_DOCS");
    services.documentsRoot = docs.isEmpty() ? documents.path() : QString::fromLocal8Bit(docs);
    const bool withSpeech = qgetenv("GLIMMERFALL_SHOT_SPEECH") == "1";
    if (!withSpeech) {
        services.speech.reset();
        services.sound.reset();
        services.goodbyeDelaySeconds = 0;
    }
    if (fixed.isValid())
        services.nowUtc = [fixed] { return fixed.toUTC(); };

    app::TForm1 form(services);
    if (site) {
        form.HomeLatitude = form.SiteLatitude = siteLat;
        form.HomeLongitude = form.SiteLongitude = siteLon;
    }
    form.resize(width, height);
    form.show();
    // The tab is chosen once start-up is done (a tab change before the
    // start-up tick does nothing), at the latest a second before the picture.
    QTimer tabTimer;
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&tabTimer, &QTimer::timeout, &form, [&] {
        if (form.StartupStage >= 2 || sinceStart.elapsed() > seconds * 1000 - 1000) {
            tabTimer.stop();
            form.SetTabIndex(tab);
        }
    });
    tabTimer.start(50);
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
    const QByteArray forecastFile = qgetenv("GLIMMERFALL_SHOT_FORECAST");
    if (!forecastFile.isEmpty())
        QTimer::singleShot(2000, &form, [&] {
            QFile f(QString::fromLocal8Bit(forecastFile));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", forecastFile.constData());
                return;
            }
            form.ApplyForecastBody(
                forecast::ParseThreeDayForecast(forecast::SplitLines(f.readAll()), forecast::DefaultMonthNames()));
        });
    const QByteArray info = qgetenv("GLIMMERFALL_SHOT_INFO");
    if (!info.isEmpty())
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 1500, &form,
                           [&] { form.ShowInfoText(QString::fromUtf8(info), 6.0, 0.5); });
    const QByteArray ticker = qgetenv("GLIMMERFALL_SHOT_TICKER");
    if (!ticker.isEmpty())
        QTimer::singleShot(static_cast<int>((seconds - std::atof(ticker.constData())) * 1000), &form,
                           [&] { form.Image45Click(); });
    if (withSpeech)
        QTimer::singleShot(2000, &form, [&] {
            form.SpeakMessage2(app::TForm1::RandomFact(form.MarsFacts));
            form.SpeakMessage4(QStringLiteral("Correct"));
        });
    const int quizAnswers = qEnvironmentVariableIntValue("GLIMMERFALL_SHOT_QUIZ");
    if (quizAnswers > 0)
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 300, &form, [&form, quizAnswers] {
            form.StartQuizButtonClick();
            QPushButton* buttons[4] = {form.Alt1Button, form.Alt2Button, form.Alt3Button, form.Alt4Button};
            for (int k = 0; k < quizAnswers && k < 10; ++k) {
                // The question on show, found in the bank by its text.
                const QString shown = form.QuestionLabel->Text().section(QLatin1Char(' '), 2);
                const QString quizName = form.QuizesListbox->currentText();
                int correct = 1;
                for (int i = 0; i < form.UsedQuizManager->GetNumberOfQuestions(quizName); ++i) {
                    QString q, a1, a2, a3, a4;
                    std::int32_t c = 0;
                    form.UsedQuizManager->GetQuestion(quizName, i, q, a1, a2, a3, a4, c);
                    if (q == shown)
                        correct = c;
                }
                const int answer = k % 3 == 1 ? correct % 4 + 1 : correct;
                buttons[answer - 1]->click();
                if (k + 1 < quizAnswers || quizAnswers >= 10) {
                    form.QuizStepTimer->stop();
                    form.QuizNextStepBody();
                }
            }
        });
    const QByteArray laser = qgetenv("GLIMMERFALL_SHOT_LASER");
    if (!laser.isEmpty()) {
        QTimer::singleShot(1500, &form, [&] {
            if (form.Image34->Tag != 0)
                form.Image34Click();
        });
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 2000, &form, [&form, laser] {
            const long long wanted = laser.toLongLong();
            scene3d::Scene& scene = *form.Scene3D;
            scene.UpdateTransforms();
            const double w = form.Viewport3D1->width(), h = form.Viewport3D1->height();
            const QVector3D eye = scene.CameraZ->AbsolutePosition();
            for (const astro::Stars_rec* st = astro::StarList; st; st = st->Next) {
                if (wanted != 0 && st->Info.hd != wanted)
                    continue;
                const QVector3D p = scene3d::StarLaserPoint(st->Info, form.GMSTDegrees, scene.Aster->scale.x());
                const auto seen = scene.Project(p, w, h);
                if (!seen || seen->x() < 40 || seen->x() > w - 80 || seen->y() < 80 || seen->y() > h - 160)
                    continue;
                // Beside the Earth: the line of sight passes the globe.
                const QVector3D d = (p - eye).normalized();
                const float along = QVector3D::dotProduct(-eye, d);
                if (wanted == 0 && (along > 0 && (eye + d * along).length() < 4.5f))
                    continue;
                const QPointF at(seen->x(), seen->y());
                form.Viewport3DMouseDown(Qt::LeftButton, at);
                form.Viewport3D1MouseUp(Qt::LeftButton, at);
                std::printf("laser at %.0f,%.0f: %s\n", at.x(), at.y(), qPrintable(form.Text1->Text()));
                return;
            }
            std::printf("laser: no star in view\n");
        });
    }
    const QByteArray body = qgetenv("GLIMMERFALL_SHOT_BODY");
    if (!body.isEmpty())
        QTimer::singleShot(static_cast<int>(seconds * 1000) - 2000, &form, [&form, body] {
            form.SelectBody(body.toInt());
            std::printf("selected: %s\n", qPrintable(form.Text1->Text()));
            if (qgetenv("GLIMMERFALL_SHOT_FLY") == "1")
                form.Image16Click();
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
            form.Image10->Image().save(pictures + QStringLiteral("/ovalicon.png"));
            form.Image65->Image().save(pictures + QStringLiteral("/ovalsky.png"));
            std::printf("oval coverage %s, overlay opacity %.3f\n", qPrintable(form.Text9->Text()),
                        form.OvalSkyOpacity);
            std::printf("pictures in %s (Moon: %s, index %d)\n", qPrintable(pictures), qPrintable(form.MoonPhaseName),
                        form.MoonPhaseIndex);
        }
        std::printf("%s %s (%dx%d)\n", ok ? "saved" : "could not save", qPrintable(out), form.width(), form.height());
        if (withSpeech) {
            std::printf("start-up stage %d, speech %s\n", form.StartupStage, form.SpeechOn() ? "on" : "off");
            form.close();
            std::printf("closed\n");
        }
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
