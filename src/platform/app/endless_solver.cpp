/*
 * Searches for a jump plan by forking the live engine: the parent stays at the last settled jump,
 * copies play possible futures, and their results return as raw structs through pipes. A Runner
 * turns step numbers into Space presses and watches the ball; tryCandidates plays possible next
 * jumps, choose picks one, and measureWindows shifts the jumps of a finished plan. solveEndless
 * joins these and replays the answer, while playEndless plays a given plan without forking.
 * Engine, input, physics, random generator and preferences are shared by the whole process, so
 * Runners take turns, and load() must come before frames are run.
 */
#include "platform/app/endless_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/app/replay.h"
#include "platform/app/replay_check.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/traceable.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"

namespace zorv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kBlock = 40;          // candidates per block, nearest to the death first
constexpr int64_t kHorizon = 500;       // a copy that lives this many steps past the death has passed it
// Counted over the whole search, not per decision.
constexpr int kMaxBacktracks = 40;
// With a best of 80.0, a copy that reached 79.6 still counts as equal, so tiny differences in
// distance don't break up a run of neighbouring steps.
constexpr double kReach = 0.5;          // copies within this of the furthest count as equally far
constexpr int64_t kClickFrame = 1;      // the practice button is clicked before this frame
constexpr const char* kPracticeButton = "PracticeButton";

// Crosses the pipe as a plain int in Report::end. Lost also covers a copy that threw or sent back
// too few bytes.
enum class End : int { Goal = 0, Death = 1, Horizon = 2, Lost = 3 };

// What a copy reports through its pipe.
struct Report {
    int end = 0;
    // The step count when the copy stopped, one more than the index of the step that ended it: a
    // death in step 300 gives 301.
    int64_t endStep = 0;
    double bestX = 0;
    // 1 if a graze came at or after the candidate's own step; grazes earlier in the plan are not
    // held against it.
    int kicked = 0;
    // Steps run inside the copy alone, without those the parent had already played.
    int64_t steps = 0;
};

// The endless run of this process: the scene, the plan so far and the ball's trace.
class Runner {
public:
    explicit Runner(const EndlessSolveRequest& rq) : rq_(rq) {}

    // A fresh launch and load, as the headless driver makes them.
    void load() {
        // Clears whatever an earlier run left in the shared engine state, so that equal requests
        // start equal. start, jumps and onStep are left alone, which lets a caller shorten the
        // plan and load again. The scenes go first because physics().reset() fails while colliders
        // still exist.
        Engine& e = engine();
        e.resetToEmptyScene("empty", -1);
        e.templates().clear();
        materials().reset();
        if (!physics().reset())
            throw std::logic_error("colliders are still in the physics world after the scenes were cleared");
        time() = Time{};
        time().fixedDeltaTime = rq_.fixedDt;
        input().reset();
        // Seeded before the scene loads, so that draws made during loading already come from the
        // requested seed.
        gameRandom().setSeed(rq_.seed);
        prefs().deleteAll();
        debugLog().clear();
        e.loadSceneNow(rq_.scene);
        ball_ = find("ball");
        tr_ = nullptr;
        // Takes the first traceable component on the ball; afterStep reads the game state through
        // it, so a scene without one cannot be solved.
        if (ball_)
            for (auto& c : ball_->components())
                if ((tr_ = dynamic_cast<Traceable*>(c.get()))) break;
        if (!tr_) throw std::runtime_error("scene \"" + rq_.scene + "\" has no object \"ball\" with a traceable script");
        steps_ = 0;
        held_ = false;
        dead_ = goal_ = false;
        bestX_ = 0;
        base_ = -1;
        kickedFrom_ = -1;
        keys_.clear();
        clicked_ = false;
        // The hook captures this Runner's address. The Runner must stay where it is while the hook
        // is set, and another Runner's load() takes the hook over.
        e.afterPhysicsStep = [this] { afterStep(); };
    }

    // Runs frames until `until` steps have run (or the ball died or passed the goal), holding
    // Space for the step before the start and for every jump step.
    void runTo(int64_t until) {
        while (steps_ < until && !dead_ && !goal_) frame();
    }

    // Input is set before the engine frame that is to see it, and is logged under that frame's
    // number, so a replay can repeat it at the same place.
    void frame() {
        if (!clicked_ && time().frameCount >= kClickFrame) {
            Vec2 c;
            if (!uiLocator() || !uiLocator()(kPracticeButton, &c))
                throw std::runtime_error("scene \"" + rq_.scene + "\" shows no \"" + kPracticeButton + "\"");
            input().pointerPress(c);
            input().pointerRelease(c);
            clickFrame_ = time().frameCount;
            clicked_ = true;
        }
        // Wants Space down while the step about to run is start - 1 or a jump step. With start =
        // 10 the key goes down when steps_ is 9 and up once it is 10. Frames that run no physics
        // step leave steps_ unchanged, so the key stays down across them. The binary search needs
        // jumps in ascending order.
        const bool want = steps_ == start - 1 || std::binary_search(jumps.begin(), jumps.end(), steps_);
        // Only changes are sent and logged, so two adjacent jump steps make one longer press.
        if (want != held_) {
            if (want)
                input().pressKey(Key::Space);
            else
                input().releaseKey(Key::Space);
            held_ = want;
            keys_.emplace_back(time().frameCount, want);
        }
        engine().frame(rq_.frameDt);
        ++frames_;
    }

    int64_t start = 10;
    std::vector<int64_t> jumps;  // ascending

    int64_t steps() const { return steps_; }
    bool dead() const { return dead_; }
    bool goal() const { return goal_; }
    double bestX() const { return bestX_; }
    // kickedFrom_ keeps the latest graze, so one comparison tells whether there was one at or
    // after the given step.
    bool kickedSince(int64_t step) const { return kickedFrom_ >= step; }
    float x() const { return ball_->position().x; }
    Vec3 ball() const { return ball_->position(); }
    int64_t frames() const { return time().frameCount; }

    // The summary is written after a single "# ", so further lines inside it must bring their own
    // "#".
    std::string replayText(const std::string& summary) const {
        ReplayHeader h;
        h.scene = rq_.scene;
        int bi = engine().buildIndexOf(rq_.scene);
        if (bi >= 0) h.buildIndex = bi;
        h.seed = rq_.seed;
        h.frameDt = rq_.frameDt;
        h.fixedDt = rq_.fixedDt;
        h.frames = time().frameCount;
        std::string out = formatReplayHeader(h);
        out += "# solver: " + summary + "\n";
        out += std::to_string(clickFrame_) + " click " + kPracticeButton + "\n";
        for (auto& [frame, down] : keys_)
            out += std::to_string(frame) + (down ? " key_down Space\n" : " key_up Space\n");
        return out;
    }

    // The piece whose stretch of track holds x: a copy of a template "pieces/NNN".
    std::string pieceAt(float x) const {
        std::string best;
        for (GameObject* r : engine().activeScene().roots()) {
            if (r->name().rfind("pieces/", 0) != 0) continue;
            const auto& kids = r->children();
            if (kids.empty()) continue;
            // A piece ends at its last child. With the root at 40 and that child at local x 12, it
            // covers 39.5 to 52.5, half a unit of slack on both sides. Where two pieces overlap,
            // the later root wins.
            float x0 = r->position().x, x1 = x0 + kids.back()->localPosition().x;
            if (x >= x0 - 0.5f && x <= x1 + 0.5f) best = r->name();
        }
        return best;
    }

private:
    // Runs as the engine's hook after a physics step. Until the increment near the end, steps_ is
    // the index of the step just run; onStep already sees the new count.
    void afterStep() {
        std::vector<Traceable::Value> v;
        tr_->traceState(v);
        bool over = false;
        float vx = 0;
        for (const auto& e : v) {
            if (e.name == "gameOver") over = e.value != 0;
            if (e.name == "vx") vx = static_cast<float>(e.value);
        }
        const Vec3 p = ball_->position();
        if (!dead_ && !goal_) {
            // Death is tested before distance, so a ball destroyed in the step that crosses the
            // goal line counts as dead, and the position of its dying step does not raise bestX_.
            if (over) {
                dead_ = true;
                endStep_ = steps_;
            } else {
                bestX_ = std::max(bestX_, static_cast<double>(p.x));
                // The first speed above 1 is taken as the run speed. If that is 6, a rise from 6.0
                // to 6.5 in step 140 records a graze at 140; staying at 6.5 records nothing more,
                // and the speed must fall back to the limit before another graze can register.
                if (base_ < 0 && vx > 1) base_ = vx;
                // A graze kicks the ball above its run speed, and the push stays.
                if (base_ > 0 && vx > base_ + 0.2f && lastVx_ <= base_ + 0.2f) kickedFrom_ = steps_;
                if (p.x >= rq_.distance) {
                    goal_ = true;
                    endStep_ = steps_;
                }
            }
        }
        lastVx_ = vx;
        ++steps_;
        if (onStep) onStep();
    }

public:
    std::function<void()> onStep;  // after every physics step, when set

private:

    // Held by reference: the request must outlive the Runner.
    const EndlessSolveRequest& rq_;
    GameObject* ball_ = nullptr;
    Traceable* tr_ = nullptr;
    int64_t steps_ = 0, endStep_ = 0, frames_ = 0, clickFrame_ = kClickFrame;
    bool held_ = false, dead_ = false, goal_ = false, clicked_ = false;
    double bestX_ = 0;
    float base_ = -1, lastVx_ = 0;
    int64_t kickedFrom_ = -1;
    std::vector<std::pair<int64_t, bool>> keys_;
};

struct Candidate {
    int64_t step = 0;
    Report r;
};

// Plays each candidate jump step in a copy of this process, `parallel` copies at a time.
std::vector<Candidate> tryCandidates(Runner& run, const std::vector<int64_t>& steps, int64_t deathStep, int parallel,
                                     int64_t* copies) {
    // Sized up front and filled by index, so results keep the order of `steps` whatever order the
    // copies finish in. choose depends on that order.
    std::vector<Candidate> out(steps.size());
    size_t next = 0;
    struct Child {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Child> live;
    // A fork duplicates unwritten stream buffers; flushing first keeps pending text out of the
    // copies.
    std::cout.flush();
    std::cerr.flush();
    auto reap = [&](Child c) {
        Report r{};
        size_t got = 0;
        char* p = reinterpret_cast<char*>(&r);
        // A pipe may deliver a struct in pieces, so this reads until it is whole. The parent
        // closed its write end after the fork, so a copy that dies without reporting gives end of
        // file here instead of blocking the read.
        while (got < sizeof r) {
            ssize_t n = ::read(c.fd, p + got, sizeof r - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ::close(c.fd);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        if (got != sizeof r) r.end = static_cast<int>(End::Lost);
        out[c.index] = {steps[c.index], r};
    };
    // Fills the free places, then waits for the oldest copy before starting another. Younger
    // copies that finish early can still exit, since their small report fits in the pipe's buffer.
    while (next < steps.size() || !live.empty()) {
        while (next < steps.size() && static_cast<int>(live.size()) < parallel) {
            int fds[2];
            if (::pipe(fds) != 0) throw std::runtime_error("no pipe for a candidate run");
            pid_t pid = ::fork();
            if (pid < 0) throw std::runtime_error("cannot copy the process for a candidate run");
            if (pid == 0) {
                ::close(fds[0]);
                Report r{};
                try {
                    // The copy has its own memory: `next` still names its candidate although the
                    // parent moves on, and changing run.jumps here leaves the parent's plan as it
                    // was.
                    const int64_t t = steps[next];
                    const int64_t from = run.steps();
                    run.jumps.push_back(t);
                    std::sort(run.jumps.begin(), run.jumps.end());
                    // Lets the copy live well beyond the old death, so that a jump which merely
                    // delays it shows up as a death with its own bestX.
                    run.runTo(std::max(deathStep, t) + kHorizon);
                    r.end = static_cast<int>(run.goal() ? End::Goal : run.dead() ? End::Death : End::Horizon);
                    r.endStep = run.steps();
                    r.bestX = run.bestX();
                    r.kicked = run.kickedSince(t) ? 1 : 0;
                    r.steps = run.steps() - from;
                } catch (...) {
                    // An exception must not leave this block: the copy would unwind into the
                    // parent's code and carry on the search a second time.
                    r.end = static_cast<int>(End::Lost);
                }
                ssize_t w = ::write(fds[1], &r, sizeof r);
                (void)w;
                ::_exit(0);
            }
            ::close(fds[1]);
            live.push_back({pid, fds[0], next});
            ++next;
            ++*copies;
        }
        if (!live.empty()) {
            reap(live.front());
            live.erase(live.begin());
        }
    }
    return out;
}

// The candidate to build on: clean runs first; among them those that get furthest (a goal
// counts as furthest); of those the middle of the widest run of consecutive steps.
const Candidate* choose(const std::vector<Candidate>& cs, double beat, const std::set<int64_t>& banned) {
    // A goal ranks above real distances, and since kReach is tiny beside 1e12, only goals can then
    // tie with it. A lost copy ranks below zero and so cannot beat a death.
    auto far = [](const Candidate& c) {
        return c.r.end == static_cast<int>(End::Goal) ? 1e12 : c.r.end == static_cast<int>(End::Lost) ? -1 : c.r.bestX;
    };
    for (int clean = 1; clean >= 0; --clean) {
        double best = -1;
        for (const Candidate& c : cs)
            if ((c.r.kicked == 0 || !clean) && !banned.count(c.step)) best = std::max(best, far(c));
        if (best <= beat + 1e-6) continue;
        auto good = [&](const Candidate& c) {
            return (c.r.kicked == 0 || !clean) && !banned.count(c.step) && far(c) >= best - kReach;
        };
        // cs is in falling order of step.
        size_t bi = 0, bj = 0, blen = 0;
        // Steps 92 to 88, all good, fill indexes 0 to 4, and index 2, step 90, is chosen. With 90
        // banned, two runs of two remain; the first found wins a tie, and its middle rounds down
        // to index 0, step 92.
        for (size_t i = 0; i < cs.size();) {
            if (!good(cs[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < cs.size() && good(cs[j + 1]) && cs[j + 1].step == cs[j].step - 1) ++j;
            if (j - i + 1 > blen) blen = j - i + 1, bi = i, bj = j;
            i = j + 1;
        }
        if (blen) return &cs[(bi + bj) / 2];
    }
    return nullptr;
}

}  // namespace

// How far each jump of a solved plan can move, the others unchanged, and the ball still live
// through the next kHorizon steps (or reach the distance) without being kicked: the plan is
// played once from a fresh load, and before each jump the shifted copies run side by side.
std::vector<EndlessWindow> measureWindows(Runner& run, int64_t goalStep, int parallel,
                                          int64_t* copies) {
    // Caps the search at 30 steps either way, so a window is at most 61 steps wide.
    constexpr int64_t kLimit = 30;
    const std::vector<int64_t> plan = run.jumps;
    std::vector<EndlessWindow> out;
    run.load();
    for (size_t i = 0; i < plan.size(); ++i) {
        const int64_t before = i == 0 ? run.start : plan[i - 1];
        const int64_t after = i + 1 < plan.size() ? plan[i + 1] : goalStep;
        // Keeps jump i strictly between its neighbours, so the list stays sorted when a copy
        // changes it. With jumps at 90, 100 and 115, lo is 91 and hi is 114.
        const int64_t lo = std::max(before + 1, plan[i] - kLimit), hi = std::min(after - 1, plan[i] + kLimit);
        // Stops before step lo is played: earlier jumps are done and jump i is still to come, so
        // the copies can place it anywhere from lo to hi. The parent's plan stays unshifted
        // throughout.
        run.runTo(lo);
        // Copies of this process, each with jump i at another step.
        std::vector<int64_t> shifts;
        for (int64_t t = lo; t <= hi; ++t) shifts.push_back(t);
        std::vector<int> ok(shifts.size(), 0);
        size_t next = 0;
        struct Child {
            pid_t pid;
            int fd;
            size_t index;
        };
        std::vector<Child> live;
        std::cout.flush();
        std::cerr.flush();
        while (next < shifts.size() || !live.empty()) {
            while (next < shifts.size() && static_cast<int>(live.size()) < parallel) {
                int fds[2];
                if (::pipe(fds) != 0) throw std::runtime_error("no pipe for a window run");
                pid_t pid = ::fork();
                if (pid < 0) throw std::runtime_error("cannot copy the process for a window run");
                if (pid == 0) {
                    ::close(fds[0]);
                    int good = 0;
                    try {
                        run.jumps[i] = shifts[next];
                        const int64_t from = run.steps();
                        // Plays 500 steps past the next jump, or past the goal step if that comes
                        // sooner, so the later planned jumps must still work after the shift.
                        run.runTo(std::min(goalStep + 1, std::max(after, shifts[next]) + kHorizon));
                        // Anything that throws leaves good at 0 and counts as a failed shift.
                        good = !run.dead() && !run.kickedSince(from) ? 1 : 0;
                    } catch (...) {
                    }
                    ssize_t w = ::write(fds[1], &good, sizeof good);
                    (void)w;
                    ::_exit(0);
                }
                ::close(fds[1]);
                live.push_back({pid, fds[0], next});
                ++next;
                ++*copies;
            }
            Child c = live.front();
            live.erase(live.begin());
            int good = 0;
            if (::read(c.fd, &good, sizeof good) != static_cast<ssize_t>(sizeof good)) good = 0;
            ::close(c.fd);
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            ok[c.index] = good;
        }
        EndlessWindow w;
        w.step = plan[i];
        w.earliest = w.latest = plan[i];
        // Grows outward from the planned step and stops at the first failure on either side; a
        // good step beyond a gap is not part of the window. With lo = 91 and a plan step of 100,
        // `at` is 9; if indexes 7 and 8 passed and 6 failed, earliest is 98. The planned step
        // itself is included without a look at its own result.
        const size_t at = static_cast<size_t>(plan[i] - lo);
        for (size_t k = at; k > 0 && ok[k - 1]; --k) w.earliest = shifts[k - 1];
        for (size_t k = at + 1; k < shifts.size() && ok[k]; ++k) w.latest = shifts[k];
        out.push_back(w);
    }
    return out;
}

// Null when there are no windows, as for a plan without jumps; the earliest jump wins a tie. The
// pointer refers to this result's own list.
const EndlessWindow* EndlessSolveResult::narrowest() const {
    const EndlessWindow* best = nullptr;
    for (const EndlessWindow& w : windows)
        if (!best || w.width() < best->width()) best = &w;
    return best;
}

// Bad requests and failures of the process machinery throw; a search that finds no answer returns
// with solved false and a message. The time budget is checked once per decision, so a decision
// under way, the window measurement and the proof can run past it.
EndlessSolveResult solveEndless(const EndlessSolveRequest& rq) {
    const auto t0 = Clock::now();
    const auto deadline = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(rq.budgetSeconds));
    auto say = [&](const std::string& line) {
        if (rq.progress) *rq.progress << "zorv: solve: " << line << "\n" << std::flush;
    };
    // Keys change between frames only. A frame longer than a physics step could run two steps at
    // once, and a press could no longer be tied to one of them.
    if (rq.frameDt > rq.fixedDt)
        throw std::runtime_error("the solver decides per physics step: frame_dt must not exceed fixed_dt");
    if (!isPlainSceneName(rq.scene)) throw std::runtime_error("\"" + rq.scene + "\" is not a scene name");
    EndlessSolveResult res;
    res.scene = rq.scene;
    res.seed = rq.seed;
    res.distance = rq.distance;
    const int parallel = rq.parallel > 0 ? rq.parallel : std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));

    Runner run(rq);
    // Declared after `run`, so it is destroyed first and unhooks the engine while the Runner still
    // exists, also when an exception passes through.
    struct Cleanup {
        ~Cleanup() {
            engine().afterPhysicsStep = nullptr;
            engine().resetToEmptyScene("empty", -1);
            engine().templates().clear();
            physics().reset();
        }
    } cleanup;
    run.start = std::max<int64_t>(1, rq.startStep);
    run.load();

    // Candidates banned at each decision index after a back-up.
    std::vector<std::set<int64_t>> banned(1);
    std::vector<double> beatAt;   // how far the plan got before each decision
    say("searching " + rq.scene + " to x " + std::to_string(static_cast<int>(rq.distance)) + " with seed " +
        std::to_string(rq.seed));
    double lastSaid = 0;
    while (true) {
        if (Clock::now() > deadline) {
            res.message = "out of time";
            break;
        }
        // Where the plan so far ends: a copy that adds no jump runs until the ball dies.
        Runner* self = &run;
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
        Report pr{};
        {
            std::cout.flush();
            std::cerr.flush();
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                Report r{};
                try {
                    const int64_t from = self->steps();
                    // The bound ends a run in which the ball neither dies nor arrives; that comes
                    // back as Horizon and stops the search below.
                    self->runTo(from + 200000);
                    r.end = static_cast<int>(self->goal() ? End::Goal : self->dead() ? End::Death : End::Horizon);
                    r.endStep = self->steps();
                    r.bestX = self->bestX();
                    r.steps = self->steps() - from;
                } catch (...) {
                    r.end = static_cast<int>(End::Lost);
                }
                ssize_t w = ::write(fds[1], &r, sizeof r);
                (void)w;
                ::_exit(0);
            }
            ::close(fds[1]);
            ssize_t n = ::read(fds[0], &pr, sizeof pr);
            ::close(fds[0]);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ++res.copies;
            if (n != static_cast<ssize_t>(sizeof pr)) throw std::runtime_error("a candidate run failed");
        }
        res.stepsSimulated += pr.steps;
        res.bestX = std::max(res.bestX, pr.bestX);
        if (pr.bestX - lastSaid >= 100) {
            lastSaid = pr.bestX;
            say("x " + std::to_string(static_cast<int>(pr.bestX)) + " after " + std::to_string(run.jumps.size()) +
                " jumps");
        }
        if (pr.end == static_cast<int>(End::Goal)) {
            // The parent had stayed at its last jump; this plays the rest of the way in its own
            // process, and the goal flag stops it.
            run.runTo(pr.endStep + 1);
            res.solved = true;
            break;
        }
        if (pr.end != static_cast<int>(End::Death)) {
            res.message = "the run neither died nor reached the distance";
            break;
        }
        // Candidates for the next jump: the steps before the death, nearest first.
        const int64_t lowest = std::max(run.steps(), (run.jumps.empty() ? run.start : run.jumps.back()) + 1);
        const Candidate* pick = nullptr;
        std::vector<Candidate> cs;
        const size_t d = run.jumps.size();
        if (banned.size() <= d) banned.resize(d + 1);
        if (beatAt.size() <= d) beatAt.resize(d + 1);
        beatAt[d] = pr.bestX;
        // Starts with the step in which the ball died. For endStep 301 and lowest 251, the blocks
        // are 300 to 261 and 260 to 251. A later block is played only if the earlier ones gave no
        // pick.
        for (int64_t hi = pr.endStep - 1; hi >= lowest && !pick; hi -= kBlock) {
            std::vector<int64_t> steps;
            for (int64_t t = hi; t >= std::max(lowest, hi - kBlock + 1); --t) steps.push_back(t);
            std::vector<Candidate> block = tryCandidates(run, steps, pr.endStep, parallel, &res.copies);
            for (const Candidate& c : block) res.stepsSimulated += c.r.steps;
            cs.insert(cs.end(), block.begin(), block.end());
            // Judges the blocks so far together, so a run of good steps may cross a block border.
            // The pick points into cs, which stays valid because the loop ends before cs grows
            // again.
            pick = choose(cs, pr.bestX + 0.3, banned[d]);
        }
        if (pick) {
            run.jumps.push_back(pick->step);
            // Carries the parent just past the new jump, from where the next copies are forked.
            run.runTo(pick->step + 1);
            if (banned.size() <= run.jumps.size()) banned.resize(run.jumps.size() + 1);
            // The next decision follows from a new plan, so bans left from an earlier branch at
            // this depth no longer apply.
            banned[run.jumps.size()].clear();
            continue;
        }
        // Stuck: back up one decision, ban its choice, and replay the plan from a fresh load.
        if (run.jumps.empty() || res.backtracks >= kMaxBacktracks) {
            res.stuckPiece = run.pieceAt(static_cast<float>(pr.bestX));
            std::ostringstream m;
            m << "no jump gets the ball past x = " << pr.bestX;
            if (!res.stuckPiece.empty()) m << " (piece " << res.stuckPiece << ")";
            res.message = m.str();
            break;
        }
        ++res.backtracks;
        // With jumps 50 and 90 and nothing left to try, 90 is removed and banned at index 1, and
        // the plan is replayed up to step 51. The decision after jump 50 is then searched again
        // without 90.
        const int64_t undone = run.jumps.back();
        run.jumps.pop_back();
        banned[run.jumps.size()].insert(undone);
        const int64_t resume = run.jumps.empty() ? run.start : run.jumps.back() + 1;
        run.load();
        run.runTo(resume);
        res.stepsSimulated += resume;
    }
    res.startStep = run.start;
    res.jumpSteps = run.jumps;
    if (res.solved) {
        // steps() is one past the step that reached the distance.
        res.goalStep = run.steps() - 1;
        res.frames = run.frames();
        {
            // This Runner's load() takes over the engine and its hook, so `run` cannot continue
            // from where it stood and has to be loaded again afterwards.
            Runner measureRun(rq);
            measureRun.start = run.start;
            measureRun.jumps = run.jumps;
            say("measuring the windows of " + std::to_string(run.jumps.size()) + " jumps");
            res.windows = measureWindows(measureRun, res.goalStep, parallel, &res.copies);
        }
        // The measurement played its own run; play the answer once more to end where it ends.
        run.load();
        run.runTo(res.goalStep + 1);
        std::ostringstream summary;
        summary << "start at step " << run.start << ", " << run.jumps.size() << " jumps, x " << rq.distance
                << " at step " << res.goalStep;
        if (const EndlessWindow* n = res.narrowest())
            summary << "\n# narrowest window: " << n->width() << " steps (jump at step " << n->step << ")";
        res.replay = run.replayText(summary.str());
        const Vec3 endBall = run.ball();
        if (!rq.verifyBinary.empty()) {
            say("proving the answer with " + rq.verifyBinary.string() + " --headless");
            std::string pattern = (std::filesystem::temp_directory_path() / "zorv-solve-XXXXXX").string();
            // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated buffer.
            std::vector<char> buf(pattern.begin(), pattern.end());
            buf.push_back('\0');
            if (!::mkdtemp(buf.data())) {
                res.solved = false;
                res.message = "no temporary folder for the proof";
            } else {
                std::filesystem::path dir(buf.data());
                std::filesystem::path file = dir / "run.txt";
                std::string err;
                ReplayOutcome o;
                if (writeFileAtomically(file, res.replay, &err))
                    o = runReplayHeadless(rq.verifyBinary, engine().contentRoot(), file);
                else
                    o.message = err;
                std::error_code ec;
                // The error-code form doesn't throw, so a folder that can't be removed doesn't
                // spoil the result.
                std::filesystem::remove_all(dir, ec);
                if (!o.ran) {
                    res.solved = false;
                    res.message = "the proof did not run: " + o.message;
                } else if (o.gameOver || o.x < rq.distance) {
                    res.solved = false;
                    std::ostringstream m;
                    m << "the headless driver's run of the answer ended at x " << o.x
                      << (o.gameOver ? " with the ball destroyed" : "");
                    // Compared exactly, without tolerance: the same input must give the same
                    // floats in a fresh process. Nine digits in the message are enough to tell two
                    // different floats apart.
                    res.message = m.str();
                } else if (o.x != static_cast<double>(endBall.x) || o.y != static_cast<double>(endBall.y)) {
                    res.solved = false;
                    std::ostringstream m;
                    m.precision(9);
                    m << "the headless driver's run got there but ended elsewhere (x " << o.x << " against "
                      << endBall.x << ")";
                    res.message = m.str();
                } else {
                    res.verified = true;
                }
            }
        }
    }
    res.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    return res;
}

// Plays in the calling process, with no time budget: it ends when the ball dies or reaches the
// distance. The jumps may come in any order, as a sorted copy is used, and an empty afterStep is
// skipped.
EndlessPlayback playEndless(const EndlessSolveRequest& rq, int64_t startStep, const std::vector<int64_t>& jumps,
                            const std::function<void()>& afterStep) {
    Runner run(rq);
    struct Cleanup {
        ~Cleanup() {
            engine().afterPhysicsStep = nullptr;
            engine().resetToEmptyScene("empty", -1);
            engine().templates().clear();
            physics().reset();
        }
    } cleanup;
    run.start = startStep;
    run.jumps = jumps;
    std::sort(run.jumps.begin(), run.jumps.end());
    run.load();
    run.onStep = afterStep;
    run.runTo(std::numeric_limits<int64_t>::max());
    return {run.steps(), run.x(), run.dead()};
}

// An unsolved result gives the search totals and the reason; the plan's own figures follow only
// for a solved one.
std::string describeEndlessSolution(const EndlessSolveResult& r) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "scene " << r.scene << ", seed " << r.seed << ", distance " << r.distance << ": " << r.copies
        << " candidate runs, " << r.stepsSimulated << " steps simulated, " << r.backtracks << " back-ups in "
        << r.seconds << " s\n";
    if (!r.solved) {
        out << "not solved: " << r.message << "\n";
        return out.str();
    }
    out << "x " << r.distance << " at step " << r.goalStep << ", start at step " << r.startStep << ", "
        << r.jumpSteps.size() << " jumps" << (r.verified ? "; proved by the headless driver" : "") << "\n";
    if (const EndlessWindow* n = r.narrowest()) {
        size_t narrow = 0;
        // Adds 1 for a window one or two steps wide.
        for (const EndlessWindow& w : r.windows) narrow += w.width() < 3;
        out << "narrowest window: " << n->width() << " steps (" << static_cast<int>(n->width() * 20) << " ms), jump at step "
            << n->step << "; " << narrow << " of " << r.windows.size() << " jumps under 3 steps\n";
    }
    return out.str();
}

}  // namespace zorv
