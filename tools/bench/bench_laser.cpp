// One laser shot over the star catalogue, on the GUI thread: every star is
// projected until the first one within reach of the pointer. The worst case
// is a miss, which walks the whole list. Budget: 1 ms a shot.
#include <benchmark/benchmark.h>

#include "astro/Angles.h"
#include "astro/DateTime.h"
#include "astro/Planets.h"
#include "astro/Stars.h"
#include "scene3d/Explore.h"
#include "scene3d/Navigation.h"
#include "scene3d/Placement.h"
#include "scene3d/Scene.h"

namespace {

constexpr double W = 1280, H = 800;

struct LaserScene {
    scene3d::Scene scene;
    double gmst = 0;
    LaserScene()
    {
        const astro::TDateTime t = astro::EncodeDateTime(2026, 12, 31, 21, 0, 0);
        astro::TPlanetTable table{};
        double obliquity = 0;
        astro::ComputePlanetPositions(table, t, obliquity);
        gmst = astro::CalcSiderealAngle(astro::CalcJulianDay(t)) * astro::RadToDeg;
        scene3d::PlaceSolarSystem(scene, table, table[0].RA, table[0].DEC, gmst, t);
        // Above Tromsø at the usual distance.
        const scene3d::RigAngles a = scene3d::HomeFlightAngles(69.65, 18.95);
        scene.DummyX->rotationAngle.setX(float(a.x));
        scene.DummyY->rotationAngle.setY(float(a.y));
        scene.CameraZ->position.setZ(-25);
        scene.UpdateTransforms();
        astro::BuildStarList();
    }
    ~LaserScene() { astro::FreeStarList(); }
};

// A shot that hits nothing: all stars of the catalogue are projected.
void BM_LaserShotMissingEveryStar(benchmark::State& state)
{
    LaserScene s;
    for (auto _ : state) {
        auto hit = scene3d::ShootLaser(s.scene, astro::StarList, 3, 3, W, H, s.gmst);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["stars"] = astro::StarCount();
}
BENCHMARK(BM_LaserShotMissingEveryStar)->Unit(benchmark::kMicrosecond);

// A shot at the last star of the list that is seen in the view.
void BM_LaserShotAtTheLastStarInView(benchmark::State& state)
{
    LaserScene s;
    double x = -1000, y = -1000;
    for (const astro::Stars_rec* st = astro::StarList; st; st = st->Next) {
        const auto p = s.scene.Project(scene3d::StarLaserPoint(st->Info, s.gmst, s.scene.Aster->scale.x()), W, H);
        if (p && p->x() > 0 && p->x() < W && p->y() > 0 && p->y() < H) {
            x = p->x();
            y = p->y();
        }
    }
    for (auto _ : state) {
        auto hit = scene3d::ShootLaser(s.scene, astro::StarList, x, y, W, H, s.gmst);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_LaserShotAtTheLastStarInView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
