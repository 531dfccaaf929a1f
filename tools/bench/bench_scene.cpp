// Speed of the 3D scene: building the node tree with its placement, loading
// the body maps, and one frame of the whole scene at 1280 x 800 (run under
// xvfb-run: OpenGL through the X server's software renderer).
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tools/bench/bench_scene
#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "forecast/OvalMeshes.h"
#include "scene3d/BodyTextures.h"
#include "scene3d/GlobeOverlay.h"
#include "scene3d/Navigation.h"
#include "scene3d/OffscreenRender.h"
#include "scene3d/Placement.h"
#include "scene3d/Scene.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The repository, found from this file's place (tools/bench/).
const QString kSource = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(QStringLiteral("../.."));
const astro::TDateTime kMoment = astro::EncodeDateTime(2026, 12, 31, 12, 0, 0);

// The planet table and sidereal angle for kMoment, computed once per benchmark so that the loops
// time only the scene work.
struct Moment {
    astro::TPlanetTable table{};
    double gmst = 0;
    Moment()
    {
        double obliquity = 0;
        astro::ComputePlanetPositions(table, kMoment, obliquity);
        // The sidereal angle comes in radians and is kept in degrees, as the placement, the ovals
        // and the overlay take it.
        gmst = astro::CalcSiderealAngle(astro::CalcJulianDay(kMoment)) * astro::RadToDeg;
    }
};

// Entry 0 of the table is the Sun, whose right ascension and declination are passed separately as
// well as in the table.
void Place(scene3d::Scene& s, Moment& m)
{
    scene3d::PlaceSolarSystem(s, m.table, m.table[0].RA, m.table[0].DEC, m.gmst, kMoment);
}

void BM_BuildScene(benchmark::State& st)
{
    Moment m;
    for (auto _ : st) {
        // The scene is created and destroyed inside the loop, so the time includes tearing the
        // node tree down.
        scene3d::Scene s;
        Place(s, m);
        benchmark::DoNotOptimize(s.Sun->position);
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

void BM_BuildSceneWithBodyMaps(benchmark::State& st)
{
    Moment m;
    for (auto _ : st) {
        scene3d::Scene s;
        // Called in each iteration on a new scene, so loading the maps is counted again every
        // time. The difference from BM_BuildScene is the cost of the maps.
        scene3d::LoadBodyTextures(s, kSource + QStringLiteral("/resources/textures/bodies"));
        Place(s, m);
        benchmark::DoNotOptimize(s.Sun->position);
    }
}
BENCHMARK(BM_BuildSceneWithBodyMaps)->Unit(benchmark::kMillisecond);

void BM_PlaceSolarSystem(benchmark::State& st)
{
    Moment m;
    // One scene is placed again and again, which leaves the building of the tree out of the time.
    scene3d::Scene s;
    for (auto _ : st) {
        Place(s, m);
        benchmark::DoNotOptimize(s.Sun->position);
    }
}
BENCHMARK(BM_PlaceSolarSystem)->Unit(benchmark::kMicrosecond);

// Shared body of the frame benchmarks: it sets up a full scene, draws one untimed frame, then
// times frames while the rig turns slowly.
void RenderFrame(benchmark::State& st, double cameraZ, int samples)
{
    scene3d::OffscreenRenderer r(1280, 800, samples);
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed to avoid rendering without OpenGL.
    if (!r.Ok()) {
        st.SkipWithError(("no OpenGL: " + r.ErrorText()).toStdString().c_str());
        return;
    }
    Moment m;
    scene3d::Scene s;
    scene3d::LoadBodyTextures(s, kSource + QStringLiteral("/resources/textures/bodies"));
    const QString tex = kSource + QStringLiteral("/resources/textures/");
    s.FindMaterial(QStringLiteral("LightMaterialSourceEarth"))->SetTexture(QImage(tex + QStringLiteral("EarthMap_2048x1024.jpg")));
    s.FindMaterial(QStringLiteral("LightMaterialSourceCities"))->SetTexture(QImage(tex + QStringLiteral("EarthMapNight_2048x1024.jpg")));
    s.FindMaterial(QStringLiteral("TextureMaterialSourceStars"))->SetTexture(QImage(tex + QStringLiteral("TychoII_2048x1024.png")));
    // Aster is hidden, so the frame times do not include it.
    s.Aster->visible = false;
    Place(s, m);
    forecast::OvalState ovals;
    forecast::LoadStarkovCoefficients(ovals);
    forecast::MakeMagRotationMatrices(ovals);
    forecast::OvalMeshes meshes;
    // Uses the same solar right ascension and sidereal angle as the placement, so the ovals and
    // the globe belong to one moment.
    forecast::MakeOvals(ovals, meshes, 5, m.table[0].RA, m.gmst);
    s.SetOvalMeshes(meshes);
    scene3d::OverlayInputs in;
    in.StartupStage = 2;
    in.SunRA = m.table[0].RA;
    in.SunDEC = m.table[0].DEC;
    in.GMSTDegrees = m.gmst;
    in.HomeLatitude = in.SiteLatitude = 69.6492;
    in.HomeLongitude = in.SiteLongitude = 18.9553;
    // The callback holds references to the locals s and in, so it may run only while this function
    // is active. It makes the overlay work part of each frame.
    s.SphereEarth->onRender = [&](scene3d::Node&) { scene3d::SphereEarthRender(s, in); };
    const scene3d::RigAngles a = scene3d::HomeFlightAngles(50, 10);
    s.DummyX->rotationAngle.setX(float(a.x));
    s.DummyY->rotationAngle.setY(float(a.y));
    s.CameraZ->position.setZ(float(cameraZ));
    // Without this frame the first timed iteration would also carry the uploads.
    r.RenderFrame(s);  // uploads the textures and meshes once
    for (auto _ : st) {
        // A turn of 0.1 degree per frame makes each frame differ from the last; 3600 frames make a
        // full circle.
        s.DummyY->rotationAngle.setY(s.DummyY->rotationAngle.y() + 0.1f);
        // Waiting for the drawing to finish makes the time cover the rendering itself, not just
        // the queueing of commands.
        r.RenderFrame(s);  // ends with glFinish
    }
}

// Argument: the number of samples per pixel (the view asks for 4).
void BM_RenderFrame1280x800(benchmark::State& st) { RenderFrame(st, -20, int(st.range(0))); }
// Runs once with 4 samples and once with 0, five repetitions each, and reports only the aggregates
// such as mean and median.
BENCHMARK(BM_RenderFrame1280x800)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The camera close to the Earth, which then fills most of the view.
void BM_RenderFrame1280x800Near(benchmark::State& st) { RenderFrame(st, -7, int(st.range(0))); }
BENCHMARK(BM_RenderFrame1280x800Near)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    {
        // This context serves only to print the renderer's name, since times from a software
        // renderer and a graphics card cannot be compared. The block destroys it before the
        // benchmarks create their own.
        QOpenGLContext ctx;
        QOffscreenSurface surface;
        surface.create();
        // A failure here prints nothing and does not stop the program; the frame benchmarks report
        // their own error.
        if (ctx.create() && ctx.makeCurrent(&surface)) {
            const auto* renderer = reinterpret_cast<const char*>(ctx.functions()->glGetString(GL_RENDERER));
            std::printf("OpenGL renderer: %s\n", renderer ? renderer : "?");
            ctx.doneCurrent();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
