// Cost of the match queue as it grows: N players with random ranks (normal around 1500) and
// radii (0 to 200) are added, then one pairing pass runs. Figures: time per pass and per
// add (the queue filled from empty), matches made and players left, for N = 1e3, 1e4, 1e5 — the growth with N shows how
// far one process's queue goes (docs/multiplayer.md).
#include <benchmark/benchmark.h>

#include <cmath>

#include "multiplayer/MatchMaking.h"
#include "platform/core/random.h"

namespace {

void fill(int n, zorv::Random& r) {
    MatchMaking::Q.clear();
    MatchMaking::Q.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // A rough bell around 1500: the sum of three uniform draws.
        const int rank = r.range(500, 1500) + r.range(0, 500) + r.range(0, 500);
        MatchMaking::Add(i, rank, r.range(0, 201));
    }
}

void BM_FindMatches(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zorv::Random r(42);
    zorv::gameRandom().setSeed(7);
    double matches = 0, left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill(n, r);
        state.ResumeTiming();
        const auto m = MatchMaking::FindMatches();
        benchmark::DoNotOptimize(m.data());
        matches += static_cast<double>(m.size());
        left += static_cast<double>(MatchMaking::Q.size());
    }
    state.counters["matches"] = benchmark::Counter(matches, benchmark::Counter::kAvgIterations);
    state.counters["left"] = benchmark::Counter(left, benchmark::Counter::kAvgIterations);
    MatchMaking::Q.clear();
}
BENCHMARK(BM_FindMatches)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddAll(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    zorv::Random r(42);
    for (auto _ : state) fill(n, r);
    // Seconds per add (Google Benchmark prints it scaled, e.g. 250n).
    state.counters["per_add"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
    MatchMaking::Q.clear();
}
BENCHMARK(BM_AddAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
