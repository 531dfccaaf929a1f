// Speed of the SUN tab: the day's Sun and Moon tables (776 planet-table
// computations) and the drawing of the elevation chart.
#include "astro/DateTime.h"
#include "skyviews/ElevationChart.h"
#include "skyviews/SunMoonTables.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Times two cases for one fixed site: the first recomputes the tables on every pass, the second
// fills them once and times only the drawing.
const double kLatitude = 69.6492, kLongitude = 18.9553;

void BM_CalcSunMoonTables(benchmark::State& state)
{
    astro::TDateTime t = astro::EncodeDateTime(2025, 3, 20, 13, 30, 0);
    skyviews::SunMoonTables tables;
    for (auto _ : state) {
        skyviews::CalcSunMoonTables(tables, t, kLatitude, kLongitude);
        benchmark::DoNotOptimize(tables.MinElevation);
        // Moves the date on so that no pass repeats the previous one's input; the result averages
        // over many days.
        t += 1.0;  // the next day
    }
}
BENCHMARK(BM_CalcSunMoonTables)->Unit(benchmark::kMillisecond);

void BM_DrawSunMoonElevationChart(benchmark::State& state)
{
    skyviews::ElevationChartInput in;
    skyviews::CalcSunMoonTables(in.tables, astro::EncodeDateTime(2025, 3, 20, 20, 0, 0), kLatitude, kLongitude);
    in.siteLatitude = kLatitude;
    in.siteLongitude = kLongitude;
    in.siteLine = QStringLiteral("N69\u00B038'57\" E18\u00B057'19\"");
    in.moonPicture = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    in.moonPicture.fill(Qt::lightGray);
    in.clickY = 200;  // with the click announcement
    for (auto _ : state) {
        // The chart is destroyed on each pass, so the time includes freeing it.
        skyviews::ElevationChart chart = skyviews::DrawSunMoonElevationChart(in);
        benchmark::DoNotOptimize(chart.image.constBits());
    }
}
BENCHMARK(BM_DrawSunMoonElevationChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Comes first because Qt needs the application object before fonts are used; it also removes
    // Qt's own options from argv.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
