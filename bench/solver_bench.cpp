// What the level solver costs: one attempt (a fresh load of the level and its frames, as
// the solver plays every candidate) and a whole solve with its slack measurement. The
// level is the first one of the shipped build list; its attempt plays the stored winning
// replay when there is one (so that the attempt runs to victory), else 600 idle frames.
// The target: 600 frames of a level well under a second, a whole solve within a minute.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/replay.h"
#include "platform/app/solver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

using namespace zorv;

namespace {

constexpr int kLevel = 1;

std::filesystem::path content() { return std::filesystem::path(ZORV_SOURCE_DIR) / "content"; }

void useContent() {
    engine().setContentRoot(content());
    engine().loadBuildList();
}

void BM_LevelAttempt(benchmark::State& state) {
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    useContent();
    if (!engine().hasBuildIndex(kLevel)) {
        state.SkipWithError("no level at build index 1");
        return;
    }
    const std::string scene = engine().buildList()[kLevel];
    ScriptedInput script;
    int64_t frames = 600;
    std::filesystem::path replay = content() / "replays" / (scene + ".txt");
    if (std::filesystem::exists(replay)) {
        script.parseFile(replay.string());
        frames = readReplayHeader(script, replay.string()).frames.value_or(600);
    }
    int64_t total = 0;
    for (auto _ : state) {
        engine().resetToEmptyScene("empty", -1);
        engine().templates().clear();
        materials().reset();
        physics().reset();
        time() = Time{};
        input().reset();
        gameRandom().setSeed(1);
        prefs().deleteAll();
        debugLog().clear();
        engine().loadSceneNow(scene);
        ScriptedInput run = script;
        for (int64_t f = 0; f < frames; ++f) {
            run.apply(f, input());
            engine().frame(1.0f / 60.0f);
        }
        total += frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    engine().resetToEmptyScene("empty", -1);
    engine().setRenderer(nullptr);
}
BENCHMARK(BM_LevelAttempt)->Unit(benchmark::kMillisecond);

void BM_SolveLevel(benchmark::State& state) {
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    useContent();
    if (!engine().hasBuildIndex(kLevel)) {
        state.SkipWithError("no level at build index 1");
        return;
    }
    SolveRequest rq;
    rq.buildIndex = kLevel;
    SolveResult r;
    for (auto _ : state) r = solveLevel(rq);
    state.counters["solved"] = r.solved ? 1 : 0;
    state.counters["runs"] = static_cast<double>(r.attempts);
    state.counters["steps"] = static_cast<double>(r.stepsSimulated);
    if (const DecisionWindow* n = r.narrowest()) state.counters["narrowest_steps"] = static_cast<double>(n->width());
    engine().setRenderer(nullptr);
}
BENCHMARK(BM_SolveLevel)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
