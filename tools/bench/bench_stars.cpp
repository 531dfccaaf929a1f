// Building the star and figure lists (done on the GUI thread when the SKY tab
// is first entered or the laser is switched on). Budget: 2 ms for both.
#include <benchmark/benchmark.h>

#include "astro/Stars.h"

using namespace astro;

namespace {

// Both lists, as the window loads them; each build frees the lists before.
void BM_BuildStarAndFigureLists(benchmark::State& state)
{
    for (auto _ : state) {
        BuildStarList();
        BuildAsterismList();
        benchmark::DoNotOptimize(StarList);
        benchmark::DoNotOptimize(AsterismList);
    }
    FreeStarList();
    FreeAsterismList();
}
BENCHMARK(BM_BuildStarAndFigureLists)->Unit(benchmark::kMicrosecond);

// The figure lookup of a picked star: every figure searched for one HD.
void BM_FiguresHoldingAStar(benchmark::State& state)
{
    BuildAsterismList();
    for (auto _ : state) {
        int n = 0;
        for (const AST_REC* a = AsterismList; a; a = a->Next)
            n += AsterismContainsHD(188260, a->Data);
        benchmark::DoNotOptimize(n);
    }
    FreeAsterismList();
}
BENCHMARK(BM_FiguresHoldingAStar);

}  // namespace

BENCHMARK_MAIN();
