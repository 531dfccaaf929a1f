// Speed of the SKY tab's small pictures: the compass rose, the level-horizon
// disc and the Moon picture, as the sky chart redraws them every second.
#include "astro/SkyColor.h"
#include "skyviews/CompassImages.h"
#include "skyviews/MoonPicture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_CompassRose(benchmark::State& st)
{
    for (auto _ : st) {
        QImage rose = skyviews::DrawCompassRose();
        benchmark::DoNotOptimize(rose.constBits());
    }
}
BENCHMARK(BM_CompassRose)->Unit(benchmark::kMicrosecond);

void BM_CompassHorizon(benchmark::State& st)
{
    double roll = 0;
    for (auto _ : st) {
        // The zenith colour is part of every horizon redraw.
        const QRgb sky = astro::SkyColor(-4.0, 200.0, 90, 0);
        QImage disc = skyviews::DrawCompassHorizon(sky, 0.1, roll);
        benchmark::DoNotOptimize(disc.constBits());
        roll = roll > 1.0 ? -1.0 : roll + 0.05;
    }
}
BENCHMARK(BM_CompassHorizon)->Unit(benchmark::kMicrosecond);

void BM_MoonPhaseAndIcon(benchmark::State& st)
{
    double t = 46000.0, f = 0.0;
    for (auto _ : st) {
        const skyviews::MoonPhase phase = skyviews::GetMoonPhase(t);
        QImage moon = skyviews::MakeMoonIcon(f, phase.index, 60.0);
        benchmark::DoNotOptimize(moon.constBits());
        t += 0.37;
        f = f >= 1.0 ? 0.0 : f + 0.03;
    }
}
BENCHMARK(BM_MoonPhaseAndIcon)->Unit(benchmark::kMicrosecond);

// All three together, as one redraw of the compass and the Moon.
void BM_CompassHorizonAndMoon(benchmark::State& st)
{
    for (auto _ : st) {
        QImage rose = skyviews::DrawCompassRose();
        QImage disc = skyviews::DrawCompassHorizon(astro::SkyColor(-4.0, 200.0, 90, 0), 0, 0);
        const skyviews::MoonPhase phase = skyviews::GetMoonPhase(46000.0);
        QImage moon = skyviews::MakeMoonIcon(0.4, phase.index, 60.0);
        benchmark::DoNotOptimize(rose.constBits());
        benchmark::DoNotOptimize(disc.constBits());
        benchmark::DoNotOptimize(moon.constBits());
    }
}
BENCHMARK(BM_CompassHorizonAndMoon)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    astro::InitSkyCoefficients();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
