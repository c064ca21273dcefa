// The endless soak: a solved run of "standard" to distance 3000, played headless from a
// fresh load. Prints the physics steps per second of the whole run, the most track objects
// alive at once (the generator keeps about 21: it destroys its oldest object whenever more
// than twenty are alive, one per piece) and the resident memory before the run and after it,
// so that a leak over thousands of pieces shows as a growing figure. The tap schedule comes
// from the endless solver (seed 1), found once before the timing starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "endless/Endless.h"
#include "platform/app/endless_solver.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

using namespace zorv;

namespace {

constexpr double kDistance = 3000;

// Resident set size in MiB, from /proc/self/statm.
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

EndlessSolveRequest request() {
    EndlessSolveRequest rq;
    rq.scene = "standard";
    rq.seed = 1;
    rq.distance = kDistance;
    rq.budgetSeconds = 1200;
    return rq;
}

void BM_EndlessSoak(benchmark::State& state) {
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
    engine().loadBuildList();
    EndlessSolveResult solved = solveEndless(request());
    if (!solved.solved) {
        state.SkipWithError(("no run to 3000: " + solved.message).c_str());
        engine().setRenderer(nullptr);
        return;
    }
    for (auto _ : state) {
        const double before = residentMiB();
        size_t most = 0;
        Endless* e = nullptr;  // found after the scene's load, on the first step
        auto afterStep = [&] {
            if (!e)
                if (GameObject* cam = find("Camera Endless")) e = cam->getComponent<Endless>();
            if (e) most = std::max(most, e->L.size());
        };
        auto t0 = std::chrono::steady_clock::now();
        EndlessPlayback p = playEndless(request(), solved.startStep, solved.jumpSteps, afterStep);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double after = residentMiB();
        state.counters["steps"] = static_cast<double>(p.steps);
        state.counters["steps_per_s"] = static_cast<double>(p.steps) / seconds;
        state.counters["most_track_objects"] = static_cast<double>(most);
        state.counters["rss_start_MiB"] = before;
        state.counters["rss_end_MiB"] = after;
        state.counters["distance"] = p.x;
        if (p.dead) state.SkipWithError("the solved run died on playback");
    }
    engine().setRenderer(nullptr);
}
BENCHMARK(BM_EndlessSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
