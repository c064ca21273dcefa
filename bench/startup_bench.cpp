// Start-up: how long the game takes from launch to its first frame on screen, as a player
// sees it, against the least a program can do to show a first frame with the same
// libraries (bench/minimal_window: SDL2, a 1280 x 720 window, an OpenGL 3.3 core context,
// one clear, one swap).
//
//   FirstFrame      `zorv --frames 1` on a store that has seen a launch before: open the
//                   window, load the main menu, draw and present one frame, quit
//   MinimalWindow   the anchor, launched the same way
//
// Each iteration is one whole process, launched and waited for; the time is the wall time
// from the launch to its end. The ratio FirstFrame / MinimalWindow is printed after the
// table (medians with --benchmark_repetitions; add --benchmark_enable_random_interleaving
// on a busy machine). Without a display the offscreen driver is used, and without a sound
// driver named the dummy one (the sound server is not what this measures).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_ratios.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& dataDir() {
    static const fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("zorv-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

// Runs the command to its end; false if it could not be started or did not exit with 0.
bool run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void launches(benchmark::State& state, const std::vector<std::string>& argv) {
    if (!run(argv)) {  // warm-up: the store's first launch, the file cache
        state.SkipWithError((argv[0] + " did not run to its end").c_str());
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = run(argv);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (!ok) {
            state.SkipWithError((argv[0] + " failed").c_str());
            return;
        }
    }
}

void FirstFrame(benchmark::State& state) {
    launches(state, {ZORV_BINARY, "--frames", "1", "--data-dir", dataDir().string()});
}
void MinimalWindow(benchmark::State& state) { launches(state, {MINIMAL_WINDOW_BINARY}); }

BENCHMARK(FirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MinimalWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    int rc = zorv::bench::runWithRatios(
        argc, argv, {{"first frame / minimal SDL2 + GL program", "FirstFrame/iterations:10/manual_time",
                      "MinimalWindow/iterations:10/manual_time"}});
    std::error_code ec;
    fs::remove_all(dataDir(), ec);
    return rc;
}
