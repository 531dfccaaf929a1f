// Speed of the oval seen from the site: the oval icon with its coverage count
// and the sky chart's oval overlay, as the window rebuilds them every 15
// seconds and on every end of a globe drag. The oval is the Kp 5 oval over
// northern Norway near magnetic midnight, which fills most of both pictures.
#include "astro/SkyColor.h"
#include "forecast/OvalMeshes.h"
#include "forecast/OvalModel.h"
#include "skyviews/MoonPicture.h"
#include "skyviews/OvalViews.h"
#include "skyviews/SkyProjection.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr double SiteLat = 69.65, SiteLon = 18.96;

// Built on the first call and then shared by the benchmarks, each of which calls it before its
// timed loop, so the oval build is not measured. The static lives until the program ends, so
// references to it stay valid.
const forecast::OvalState& Ovals()
{
    static const forecast::OvalState state = [] {
        forecast::OvalState s;
        forecast::SetMagEpoch(s, 0);
        forecast::LoadStarkovCoefficients(s);
        forecast::MakeMagRotationMatrices(s);
        // The meshes are dropped when the lambda returns. Only the point arrays that MakeOvals
        // leaves in s are used below.
        forecast::OvalMeshes meshes;
        // Subsolar longitude that puts magnetic midnight near 19 E.
        forecast::MakeOvals(s, meshes, 5.0, -150.0, 0.0);
        return s;
    }();
    return state;
}

void BM_OvalIcon(benchmark::State& st)
{
    const forecast::OvalState& s = Ovals();
    // Drawn once outside the loop: the benchmark times pasting the Moon into the icon, not making
    // it.
    const QImage moon = skyviews::MakeMoonIcon(0.4, 1, SiteLat);
    int pixels = 0;
    for (auto _ : st) {
        // A new picture for each iteration, so no paint from the last one is counted again. Its
        // allocation is part of the time.
        QImage icon = skyviews::NewTransparentPicture(skyviews::OvalIconSize);
        skyviews::OvalIconScene scene;
        scene.ZenithColor = astro::SkyColor(-3.0, 170.0, 90, 0);
        scene.SunElevation = -0.5;
        scene.SunAzimuth = 170;
        scene.KpValue = 5;
        // The scene keeps a pointer, not a copy, so the points must outlive the painting.
        scene.Oval = &skyviews::OvalSeenFrom(SiteLat, s.OvalPointsN, s.OvalPointsS);
        scene.SiteLatitude = SiteLat;
        scene.SiteLongitude = SiteLon;
        skyviews::PaintOvalIcon(icon, scene);
        skyviews::PaintOvalIconMoon(icon, moon, 20, 120);
        // Counted after the Moon is painted, so the count is taken from the finished icon.
        pixels = skyviews::CountColorPixels(icon, skyviews::OvalBandColor, skyviews::OvalCuspColor);
        benchmark::DoNotOptimize(pixels);
    }
    // Every iteration paints the same scene, so the count of the last one stands for all. The
    // conversion to coverage is not timed.
    st.counters["coverage %"] = skyviews::OvalCoverageOf(pixels);
}

BENCHMARK(BM_OvalIcon)->Unit(benchmark::kMicrosecond);

void BM_OvalSkyImage(benchmark::State& st)
{
    const forecast::OvalState& s = Ovals();
    for (auto _ : st) {
        QImage overlay = skyviews::NewTransparentPicture(skyviews::SkyChartSize);
        skyviews::PaintOvalSkyImage(overlay, skyviews::OvalSeenFrom(SiteLat, s.OvalPointsN, s.OvalPointsS),
                                    SiteLat, SiteLon);
        benchmark::DoNotOptimize(overlay.constBits());
    }
}
BENCHMARK(BM_OvalSkyImage)->Unit(benchmark::kMicrosecond);

// Both pictures, as one rebuild of the window (budget 10 ms).
void BM_OvalIconAndSkyImage(benchmark::State& st)
{
    const forecast::OvalState& s = Ovals();
    const QImage moon = skyviews::MakeMoonIcon(0.4, 1, SiteLat);
    // Chosen once here, while the two benchmarks above choose the oval anew in each iteration.
    const std::vector<forecast::TOvalPoint>& oval = skyviews::OvalSeenFrom(SiteLat, s.OvalPointsN, s.OvalPointsS);
    for (auto _ : st) {
        QImage icon = skyviews::NewTransparentPicture(skyviews::OvalIconSize);
        skyviews::OvalIconScene scene;
        scene.ZenithColor = astro::SkyColor(-3.0, 170.0, 90, 0);
        scene.SunElevation = -0.5;
        scene.SunAzimuth = 170;
        scene.KpValue = 5;
        scene.Oval = &oval;
        scene.SiteLatitude = SiteLat;
        scene.SiteLongitude = SiteLon;
        skyviews::PaintOvalIcon(icon, scene);
        skyviews::PaintOvalIconMoon(icon, moon, 20, 120);
        int pixels = skyviews::CountColorPixels(icon, skyviews::OvalBandColor, skyviews::OvalCuspColor);
        QImage overlay = skyviews::NewTransparentPicture(skyviews::SkyChartSize);
        skyviews::PaintOvalSkyImage(overlay, oval, SiteLat, SiteLon);
        benchmark::DoNotOptimize(pixels);
        benchmark::DoNotOptimize(overlay.constBits());
    }
}
BENCHMARK(BM_OvalIconAndSkyImage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QGuiApplication is constructed, because it is read there. A
    // variable that is set but empty counts as missing, and an existing choice or display is left
    // alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmarks call SkyColor inside their loops without preparing it themselves, so this has
    // to come before they run.
    astro::InitSkyCoefficients();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
