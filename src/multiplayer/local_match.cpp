/*
 * Carries a single match from the find button to the saved rank, in static state that the screens
 * share. A find draws the match and starts a job that makes the opponent's run; polling that job
 * each frame then either drops the match or writes its scene and loads it. Finishing compares the
 * two runs, saves the new rank and keeps the result for the result screen. The default job owns a
 * child process and a temporary file, and ends both when it is destroyed.
 */
#include "multiplayer/local_match.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frontend/saved_keys.h"
#include "multiplayer/MatchMaking.h"
#include "multiplayer/multiplayer.h"
#include "multiplayer/server_functions.h"
#include "platform/app/match_tracks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

extern char** environ;

using namespace zorv;
namespace fs = std::filesystem;

std::optional<LocalMatch> local_match::match_;
std::optional<MatchResult> local_match::result_;
std::unique_ptr<OpponentJob> local_match::job_;
bool local_match::failed_ = false;

namespace {

// `zorv --match-ghost` in a process of its own, writing the opponent's run to a temporary file.
class ChildOpponent : public OpponentJob {
public:
    ChildOpponent(const LocalMatch& m, const std::string& binary) {
        // Together with the process id this gives each job an output path of its own, even when
        // one follows another.
        static int made = 0;
        out_ = fs::temp_directory_path() /
               ("zorv-opponent-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".txt");
        const std::string content = engine().contentRoot().string(), seed = std::to_string(m.seed);
        std::vector<std::string> args = {binary,   "--match-ghost", "--match-track", m.track,     "--seed",
                                         seed,     "--out",         out_.string(),   "--content", content};
        // posix_spawn takes mutable pointers ending in a null. These point into args, which must
        // stay alive and unchanged until the spawn returns.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The solver's progress is for developers; the player sees the screen's own words.
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, binary.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~ChildOpponent() override {
        // A positive pid_ means a child not yet reaped. Waiting after the signal leaves no zombie
        // behind, and the file is removed only once its writer is gone.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove(out_, ec);
    }
    std::optional<GhostPath> poll() override {
        // A failed spawn, or a run already collected, answers with an empty path rather than
        // nullopt, so the caller stops waiting.
        if (pid_ <= 0) return GhostPath{};
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == 0) return std::nullopt;
        // The child is reaped or waitpid failed; the system may reuse the id, so the destructor
        // must not signal it.
        pid_ = -1;
        if (r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return GhostPath{};
        return readGhostPathFile(out_.string());
    }

private:
    pid_t pid_ = -1;
    fs::path out_;
};

std::string thisExecutable() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

fs::path sceneFile() {
    static fs::path f;
    if (f.empty()) {
        f = fs::temp_directory_path() / ("zorv-match-scene-" + std::to_string(::getpid()) + ".json");
        // Registered after f is constructed, so at exit it runs before f is destroyed. The process
        // id in the name keeps two running games from sharing a scene file.
        std::atexit([] {
            std::error_code ec;
            fs::remove(f, ec);
        });
    }
    return f;
}

}  // namespace

local_match::OpponentMaker local_match::opponentMaker = [](const LocalMatch& m) {
    return runInChildProcess(m, thisExecutable());
};

std::unique_ptr<OpponentJob> local_match::runInChildProcess(const LocalMatch& m, const std::string& binary) {
    return std::make_unique<ChildOpponent>(m, binary);
}

LocalMatch local_match::draw(const std::string& playerMask, int playerRank) {
    Random& rng = gameRandom();
    LocalMatch m;
    m.playerMask = playerMask;
    m.playerRank = playerRank;
    // Another player's choice of modes: any of them, though at least one.
    const int bits = rng.range(1, 128);
    // Bit 0 comes first, in the order of the mode keys: 5 gives "1010000", hard and wall.
    for (int k = 0; k < 7; ++k) m.opponentMask += (bits >> k) & 1 ? '1' : '0';
    // The upper bound of range is exclusive, hence the + 1. Rank 50 with a draw of -120 stops at
    // 0.
    m.opponentRank = std::max(0, playerRank + rng.range(-kRankSpread, kRankSpread + 1));
    // The two meet in the queue as two players of a server would (the player is user 1).
    MatchMaking::Add(1, m.playerRank, kRadius);
    MatchMaking::Add(2, m.opponentRank, kRadius);
    MatchMaking::FindMatches();
    m.mode = server_functions::calculateMode(m.playerMask, m.opponentMask);
    if (!m.mode.empty()) m.track = server_functions::build(m.mode, kSteps);
    // Comes from the same generator as the mask, rank, mode and pieces, so reordering these draws
    // changes the match that a given generator state leads to.
    m.seed = rng.next();
    return m;
}

bool local_match::find() {
    keys::multi_rank.seed();
    LocalMatch m = draw(multiplayer::getModeMask(), keys::multi_rank.get());
    failed_ = false;
    // Destroying an earlier job stops its child before another is started.
    job_.reset();
    if (m.mode.empty()) {
        match_.reset();
        return false;
    }
    match_ = m;
    job_ = opponentMaker(*match_);
    return true;
}

// False covers no job, a job still running and a failure; failed() tells the last one apart.
bool local_match::poll() {
    if (!job_) return false;
    std::optional<GhostPath> run = job_->poll();
    if (!run) return false;
    job_.reset();
    if (run->empty() || !match_) {
        failed_ = true;
        match_.reset();
        return false;
    }
    match_->ghost = std::move(*run);
    try {
        writeLocalMatchScene(engine().contentRoot(), match_->track, sceneFile());
    } catch (const std::exception& e) {
        debugLog().write(std::string("match scene: ") + e.what());
        failed_ = true;
        match_.reset();
        return false;
    }
    engine().setSceneFile(kMatchScene, sceneFile());
    loadScene(kMatchScene);
    return true;
}

MatchResult local_match::finish(float playerDistance, float ghostDistance, bool playerFinished, int64_t playerSteps) {
    MatchResult r;
    r.playerDistance = playerDistance;
    r.ghostDistance = ghostDistance;
    // Without a match the ghost counts as unfinished, and its rank is taken to equal the player's
    // own.
    const LocalMatch* m = match_ ? &*match_ : nullptr;
    const bool ghostFinished = m && m->ghost.end == GhostPath::End::victory;
    if (playerFinished && ghostFinished) {
        // Both crossed the line: the one who got there in fewer steps.
        const int64_t ghostSteps = static_cast<int64_t>(m->ghost.at.size());
        r.won = playerSteps < ghostSteps;
        r.draw = playerSteps == ghostSteps;
    } else {
        // A few centimetres are the same place.
        r.draw = std::fabs(playerDistance - ghostDistance) < 0.05f;
        // 41.23 against 41.26 differs by 0.03 and is a draw; 41.23 against 41.10 is a win.
        r.won = !r.draw && playerDistance > ghostDistance;
    }
    keys::multi_rank.seed();
    r.rankBefore = keys::multi_rank.get();
    r.rankChange = r.draw ? 0 : server_functions::rankChange(r.rankBefore, m ? m->opponentRank : r.rankBefore, r.won);
    keys::multi_rank.set(r.rankBefore + r.rankChange);
    // Stored before the load because match_result::setUp reads it through lastResult().
    result_ = r;
    loadScene("match_result");
    return r;
}

void local_match::reset() {
    job_.reset();
    match_.reset();
    result_.reset();
    failed_ = false;
}
