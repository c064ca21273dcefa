// Cost of the preference store on the frame: writes and reads (memory only) and the
// end-of-frame commit to a real file. Figures are per operation / per frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"

namespace {

// A private folder for one benchmark run, removed afterwards.
struct BenchDir {
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorv-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// A store holding roughly what a long-played game has: ~1000 keys.
void fill(zorv::Prefs& p) {
    for (int i = 0; i < 200; ++i) {
        p.setInt(zorv::indexedKey("d", i), i);
        p.setInt(zorv::indexedKey("lc", i), i);
        p.setInt(zorv::indexedKey("lx", i), i);
        p.setInt(zorv::indexedKey("complete", i), 1);
        p.setInt(zorv::indexedKey("map", i), 0);
    }
    p.setString("s", std::string(100, '7'));
}

void BM_SetIntExistingKey(benchmark::State& state) {
    zorv::Prefs p;
    fill(p);
    int32_t v = 0;
    for (auto _ : state) p.setInt("d42", ++v);
}
BENCHMARK(BM_SetIntExistingKey);

void BM_GetInt(benchmark::State& state) {
    zorv::Prefs p;
    fill(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt("complete37"));
}
BENCHMARK(BM_GetInt);

void BM_GetProgressString(benchmark::State& state) {
    zorv::Prefs p;
    fill(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.getString("s"));
}
BENCHMARK(BM_GetProgressString);

// A frame with nothing written: what every frame pays for the end-of-frame commit.
void BM_CommitNothingChanged(benchmark::State& state) {
    BenchDir dir;
    zorv::Prefs p;
    p.open(dir.path, nullptr);
    fill(p);
    p.commit();
    for (auto _ : state) benchmark::DoNotOptimize(p.commit());
}
BENCHMARK(BM_CommitNothingChanged);

// A frame that writes range(0) keys (the level selection writes one every frame; a
// victory writes about five) and commits them to the file.
void BM_FrameWritesAndCommit(benchmark::State& state) {
    BenchDir dir;
    zorv::Prefs p;
    p.open(dir.path, nullptr);
    fill(p);
    p.commit();
    const int writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < writes; ++i) keys.push_back(zorv::indexedKey("d", i));
    int32_t v = 0;
    for (auto _ : state) {
        ++v;
        for (const std::string& k : keys) p.setInt(k, v);
        p.commit();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_FrameWritesAndCommit)->Arg(1)->Arg(5)->Arg(50);

void BM_OpenFullStore(benchmark::State& state) {
    BenchDir dir;
    {
        zorv::Prefs p;
        p.open(dir.path, nullptr);
        fill(p);
    }
    for (auto _ : state) {
        zorv::Prefs p;
        p.open(dir.path, nullptr);
        benchmark::DoNotOptimize(p.hasKey("s"));
    }
}
BENCHMARK(BM_OpenFullStore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
