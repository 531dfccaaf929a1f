// Speed of one oval build: oval model, both point arrays and all meshes.
#include "forecast/OvalMeshes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MakeOvals(benchmark::State& st)
{
    forecast::OvalState state;
    forecast::LoadStarkovCoefficients(state);
    forecast::MakeMagRotationMatrices(state);
    forecast::OvalMeshes meshes;
    double kp = 0.0;
    for (auto _ : st) {
        forecast::MakeOvals(state, meshes, kp, 123.4, 300.1, forecast::DefaultOvalRadius);
        benchmark::DoNotOptimize(meshes.OvalN.positions.data());
        benchmark::DoNotOptimize(state.OvalPointsS.data());
        kp = kp >= 9.0 ? 0.0 : kp + 0.33;
    }
}
BENCHMARK(BM_MakeOvals)->Unit(benchmark::kMicrosecond);

// A first build into fresh buffers, as after window creation.
void BM_MakeOvalsFreshBuffers(benchmark::State& st)
{
    forecast::OvalState base;
    forecast::LoadStarkovCoefficients(base);
    forecast::MakeMagRotationMatrices(base);
    for (auto _ : st) {
        forecast::OvalState state = base;
        forecast::OvalMeshes meshes;
        forecast::MakeOvals(state, meshes, 3.0, 123.4, 300.1, forecast::DefaultOvalRadius);
        benchmark::DoNotOptimize(meshes.CuspS.indices.data());
    }
}
BENCHMARK(BM_MakeOvalsFreshBuffers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
