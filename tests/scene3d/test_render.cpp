// One frame rendered offscreen (needs OpenGL: run under xvfb-run).
#include "SceneFixture.h"

#include "scene3d/OffscreenRender.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace scene3d_test;

namespace {

bool HaveGL()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

double Brightness(QRgb c) { return (qRed(c) + qGreen(c) + qBlue(c)) / 3.0; }

}  // namespace

// With QT env GLIMMERFALL_SHOT_DIR set, writes pictures of the globe over
// Europe at noon and midnight UT, zoomed out and in.
TEST(SceneRender, Screenshots)
{
    const QByteArray dir = qgetenv("GLIMMERFALL_SHOT_DIR");
    if (dir.isEmpty() || !HaveGL())
        GTEST_SKIP() << "GLIMMERFALL_SHOT_DIR not set or no OpenGL";
    scene3d::OffscreenRenderer r(1280, 800);
    ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    for (int hour : {12, 0}) {
        for (double z : {-20.0, -9.0}) {
            MomentScene m;
            m.SetMoment(2026, 12, 31, hour, 0);
            m.LoadTextures();
            m.LookAt(50, 10, z);
            const QImage img = r.Render(*m.scene);
            img.save(QString::fromUtf8(dir) + QStringLiteral("/globe-%1-%2.png").arg(hour).arg(int(-z)));
        }
    }
}
