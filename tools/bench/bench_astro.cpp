// Speed of the astronomy library's hot routines.
#include <benchmark/benchmark.h>

#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "astro/SkyColor.h"
#include "astro/UTM.h"

using namespace astro;

namespace {

// Each benchmark that starts here copies it into its own t, so every run of that benchmark covers
// the same moments from the beginning.
const TDateTime kStart = 47000.25;  // 2028-09-04 06:00 UT

void BM_ComputePlanetPositions(benchmark::State& state)
{
    TDateTime t = kStart;
    for (auto _ : state) {
        // This overload returns its result in the shared PlanetElements, so the next line reads
        // from there to keep the work alive.
        ComputePlanetPositions(t);
        benchmark::DoNotOptimize(PlanetElements[MoonIndex].RA);
        t += 1.0 / 1440;  // one minute later each time
    }
}
BENCHMARK(BM_ComputePlanetPositions);

void BM_ComputePlanetTable(benchmark::State& state)
{
    TDateTime t = kStart;
    for (auto _ : state) {
        TPlanetTable tab = ComputePlanetTable(t);
        benchmark::DoNotOptimize(tab[MoonIndex].RA);
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_ComputePlanetTable);

void BM_BodyAzimuthAltitude(benchmark::State& state)
{
    TDateTime t = kStart;
    double az = 0, alt = 0;
    for (auto _ : state) {
        BodyAzimuthAltitude(SunIndex, az, alt, 69.65, 18.96, t);
        benchmark::DoNotOptimize(az);
        benchmark::DoNotOptimize(alt);
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_BodyAzimuthAltitude);

void BM_BodyAzimuthAltitudeOwnTable(benchmark::State& state)
{
    TDateTime t = kStart;
    // Declared outside the loop and reused, so creating the table is not part of the time.
    TPlanetTable own;
    double az = 0, alt = 0;
    for (auto _ : state) {
        BodyAzimuthAltitude(own, SunIndex, az, alt, 69.65, 18.96, t);
        benchmark::DoNotOptimize(az);
        benchmark::DoNotOptimize(alt);
        t += 1.0 / 1440;
    }
}
BENCHMARK(BM_BodyAzimuthAltitudeOwnTable);

// One direction per iteration, sweeping the sky like the all-sky grid does.
void BM_SkyColor(benchmark::State& state)
{
    // Done before the loop, so the set-up stays out of the timing.
    InitSkyCoefficients();
    double alt = 0, az = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkyColor(12.5, 135.0, alt, az));
        az += 7.3;
        // A row takes 50 steps: 50 * 7.3 = 365, so the next row starts at azimuth 5, not 0.
        // Altitude rises to 29 * 3.1 = 89.9, and the next step, 93, returns it to 0.
        if (az >= 360) {
            az -= 360;
            alt += 3.1;
            if (alt > 90)
                alt = 0;
        }
    }
}
BENCHMARK(BM_SkyColor);

void BM_UTMForward(benchmark::State& state)
{
    TUTMLaLo utm;
    double lat = 10, lon = 5;
    for (auto _ : state) {
        TUTMPoint p = utm.RealLaLo2UTM({lat, lon});
        benchmark::DoNotOptimize(p);
        lat += 0.01;
        // The sweep starts at 10 and later runs from -79 to 80, which stays inside the UTM
        // latitude limits of 80 S and 84 N.
        if (lat > 80)
            lat = -79;
    }
}
BENCHMARK(BM_UTMForward);

}  // namespace

BENCHMARK_MAIN();
