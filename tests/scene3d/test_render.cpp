// One frame rendered offscreen (needs OpenGL: run under xvfb-run).
#include "SceneFixture.h"

#include "scene3d/OffscreenRender.h"

#include <QDir>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cmath>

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
    // Close to Saturn and Jupiter, the way the fly-to mode shows them.
    for (const char* body : {"Saturn", "Jupiter", "Moon", "Neptune"}) {
        MomentScene m;
        m.SetMoment(2026, 12, 31, 12, 0);
        m.LoadTextures();
        scene3d::Node* n = m.scene->Find(QString::fromLatin1(body));
        m.scene->UpdateTransforms();
        m.scene->DummyY->position = n->AbsolutePosition();
        m.scene->CameraZ->target = n;
        m.scene->DummyX->rotationAngle.setX(-15);
        m.scene->CameraZ->position.setZ(-4.5f * n->scale.x());
        m.scene->Light2->lightEnabled = true;
        const QImage img = r.Render(*m.scene);
        img.save(QString::fromUtf8(dir) + QStringLiteral("/body-%1.png").arg(QString::fromLatin1(body)));
    }
}

// The Earth over India at 12:00 UT, side-on to the terminator: the half
// towards the Sun is lit, the other half dark with city lights, space black
// around it. The same view at 00:00 UT, with day and night swapped, tells the
// lighting apart from the colours of the map.
TEST(SceneRender, EarthLitOnTheSunsSideWithCityLightsOnTheOther)
{
    if (!HaveGL())
        GTEST_SKIP() << "no OpenGL on this platform (run under xvfb-run)";
    constexpr int W = 640, H = 400;
    scene3d::OffscreenRenderer r(W, H);
    ASSERT_TRUE(r.Ok()) << r.ErrorText().toStdString();
    QImage img[2];
    double subLon[2] = {0, 0};
    std::unique_ptr<MomentScene> noon;
    for (int k = 0; k < 2; ++k) {
        auto m = std::make_unique<MomentScene>();
        m->SetMoment(2026, 12, 31, k == 0 ? 12 : 0, 0);
        m->LoadTextures();
        subLon[k] = astro::Modulo(m->overlay.SunRA - m->gmst, 360);
        m->LookAt(20, 90, -12);
        m->scene->Moon->visible = false;
        img[k] = r.Render(*m->scene);
        ASSERT_EQ(img[k].size(), QSize(W, H));
        if (k == 0)
            noon = std::move(m);
    }
    if (!qEnvironmentVariableIsEmpty("GLIMMERFALL_SHOT_DIR"))
        img[0].save(QString::fromUtf8(qgetenv("GLIMMERFALL_SHOT_DIR")) + QStringLiteral("/terminator.png"));
    // The terminator crosses the middle of the view at noon.
    ASSERT_NEAR(subLon[0], 0, 2);
    ASSERT_NEAR(subLon[1], 180, 2);

    auto pixelOf = [&](double lat, double lon) {
        double x, y, z;
        astro::LatLonToXYZ(x, y, z, lat, lon, 0.5 * 7);
        const auto p = noon->scene->Project(QVector3D(float(x), float(y), float(z)), W, H);
        EXPECT_TRUE(p);
        return p ? QPoint(int(p->x()), int(p->y())) : QPoint();
    };
    auto meanAround = [&](const QImage& im, QPoint c) {
        double sum = 0;
        int n = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx) {
                sum += Brightness(im.pixel(c.x() + dx, c.y() + dy));
                ++n;
            }
        return sum / n;
    };
    // 45 degrees west of the terminator (day at noon) and 45 east (night at noon).
    const QPoint west = pixelOf(-10, 45), east = pixelOf(-10, 135);
    EXPECT_GT(meanAround(img[0], west), 2.5 * meanAround(img[1], west));
    EXPECT_GT(meanAround(img[1], east), 2.5 * meanAround(img[0], east));
    EXPECT_GT(meanAround(img[0], west), 15);

    // City lights: warm bright pixels over eastern China at 20 h local time,
    // none at 8 h.
    auto cityPixels = [&](const QImage& im, QPoint c, int radius) {
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QRgb p = im.pixel(c.x() + dx, c.y() + dy);
                n += Brightness(p) > 50 && qRed(p) > qBlue(p) + 25;
            }
        return n;
    };
    const QPoint china = pixelOf(33, 115);
    EXPECT_GT(cityPixels(img[0], china, 30), 40);
    EXPECT_LT(cityPixels(img[1], china, 30), 5);
    // Black space in the corners.
    for (QPoint c : {QPoint(2, 2), QPoint(W - 3, 2), QPoint(2, H - 3), QPoint(W - 3, H - 3)})
        EXPECT_LT(Brightness(img[0].pixel(c)), 3) << c.x() << "," << c.y();
    // Space is black just outside the Earth's rim on the lit side, the disc
    // lit just inside it.
    const double rimPx = H / 2.0 * std::tan(std::asin(3.5 / 12)) / std::tan(30 * astro::DegToRad);
    EXPECT_LT(Brightness(img[0].pixel(int(W / 2 - 1.08 * rimPx), H / 2 + 40)), 3);
    EXPECT_GT(Brightness(img[0].pixel(int(W / 2 - 0.9 * rimPx), H / 2 + 40)), 20);
}
