#include "platform/app/solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>
#include <time.h>

#include "platform/app/endless_solver.h"
#include "platform/app/replay.h"
#include "platform/app/replay_check.h"
#include "platform/app/session.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/traceable.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace zorv {

const DecisionWindow* SolveResult::narrowest() const {
    const DecisionWindow* best = nullptr;
    for (const DecisionWindow& w : windows)
        if (!best || w.width() < best->width()) best = &w;
    return best;
}

namespace {

using Clock = std::chrono::steady_clock;

// The budget is counted in this process's processor time, not in wall time: a search on a
// machine busy with other work then goes as far as on an idle one (the same plans, the same
// answer), only later.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;
    static time_point now() {
        timespec ts{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};

// Candidate jumps are tried in blocks of this many steps, nearest to the death first.
constexpr int64_t kBlock = 40;
// Candidates whose runs end within this many units of the furthest one count as equally far.
constexpr double kReachTolerance = 0.3;
// Passes of moving each jump to the middle of its window.
constexpr int kCentrePasses = 4;

// The ball after a step (and the second ball of a two-ball level, zero without one).
// Compared bit for bit: the simulation is deterministic.
struct Sample {
    float x = 0, y = 0, vx = 0, vy = 0;
    float x2 = 0, y2 = 0, vx2 = 0, vy2 = 0;
    bool same(const Sample& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// The traceable script on a ball object, or nullptr.
Traceable* traceableOf(GameObject* ball) {
    if (!ball) return nullptr;
    for (auto& c : ball->components())
        if (auto* t = dynamic_cast<Traceable*>(c.get())) return t;
    return nullptr;
}

struct Plan {
    int64_t start = 0;           // the release at this step starts the ball
    std::vector<int64_t> jumps;  // ascending, each after start
    bool held(int64_t step) const {
        return step == start - 1 || std::binary_search(jumps.begin(), jumps.end(), step);
    }
    int64_t lastDecision() const { return jumps.empty() ? start : jumps.back(); }
};

enum class Outcome {
    Victory,
    Death,
    Lost,       // neither by maxSteps
    Unchanged,  // cut off: the extra jump did not change the run
    Left,       // the scene was left
};

struct Run {
    Outcome outcome = Outcome::Lost;
    int64_t endStep = 0;       // the step of the victory or death; steps run otherwise
    int64_t frames = 0;        // frames run
    std::vector<Sample> trace; // after each step
    Sample final;              // after the last frame
    double bestX = 0;
    std::vector<std::pair<int64_t, bool>> keys;  // (frame, pressed) of Space
};

// The ball's x speed jumped between two steps from step `from` on: it grazed a corner and
// was kicked forward (the run speed only lifts slower speeds, so the push stays). Such a run
// wins only for that exact tap, and every later jump of it is timed to the new speed.
// The run speed is the x speed of the first step the ball runs; a bump at a seam only slows
// the ball for a step (the run speed lifts it again), so only a rise above it counts.
// With two balls, a kick of either one counts: it puts one ball ahead of the other, and
// every later tap is then timed for two tracks at once by luck.
bool kicked(const Run& r, int64_t from) {
    for (float Sample::*vx : {&Sample::vx, &Sample::vx2}) {
        float base = -1;
        for (const Sample& s : r.trace)
            if (s.*vx > 1) {
                base = s.*vx;
                break;
            }
        if (base < 0) continue;
        for (size_t k = static_cast<size_t>(std::max<int64_t>(1, from)); k < r.trace.size(); ++k)
            if (r.trace[k].*vx > base + 0.2f && r.trace[k - 1].*vx <= base + 0.2f) return true;
    }
    return false;
}

class Simulator {
public:
    Simulator(const SolveRequest& rq, std::string scene) : rq_(rq), scene_(std::move(scene)) {}

    // Plays a plan from a fresh load. With a parent run and cutAt >= 0, the run stops right
    // after step cutAt when its ball is where the parent's was (the extra jump was a no-op).
    Run play(const Plan& plan, const Run* parent = nullptr, int64_t cutAt = -1) {
        ++attempts_;
        freshLaunch();
        Engine& e = engine();
        e.loadSceneNow(scene_);
        const size_t loads = e.loadHistory().size();
        GameObject* ball = find("ball");
        Traceable* tr = traceableOf(ball);
        if (!tr) throw std::runtime_error("scene \"" + scene_ + "\" has no object \"ball\" with a traceable script");
        // A two-ball level: the second ball's death is the run's death too, and an extra jump
        // that moves only the second ball changes the run.
        GameObject* ball2 = find("ball2");
        Traceable* tr2 = traceableOf(ball2);
        twoBalls_ = tr2 != nullptr;

        Run run;
        run.trace.reserve(parent ? parent->trace.size() + 64 : 1024);
        bool won = false, dead = false;
        std::vector<Traceable::Value> values, values2;
        int ivx = -1, ivy = -1, iover = -1, iwin = -1;
        auto sample = [&](Sample* s) {
            values.clear();
            tr->traceState(values);
            if (ivx < 0) {
                for (int i = 0; i < static_cast<int>(values.size()); ++i) {
                    const std::string& n = values[static_cast<size_t>(i)].name;
                    if (n == "vx") ivx = i;
                    if (n == "vy") ivy = i;
                    if (n == "gameOver") iover = i;
                    if (n == "victory") iwin = i;
                }
                if (ivx < 0 || ivy < 0 || iover < 0 || iwin < 0)
                    throw std::runtime_error("the ball's trace lacks vx, vy, gameOver or victory");
            }
            Vec3 p = ball->position();
            *s = {p.x, p.y, static_cast<float>(values[static_cast<size_t>(ivx)].value),
                  static_cast<float>(values[static_cast<size_t>(ivy)].value)};
            if (tr2) {
                values2.clear();
                tr2->traceState(values2);
                if (values2.size() != values.size())
                    throw std::runtime_error("the second ball's trace differs from the first's");
                Vec3 p2 = ball2->position();
                s->x2 = p2.x;
                s->y2 = p2.y;
                s->vx2 = static_cast<float>(values2[static_cast<size_t>(ivx)].value);
                s->vy2 = static_cast<float>(values2[static_cast<size_t>(ivy)].value);
            }
        };
        auto deadNow = [&] {
            return values[static_cast<size_t>(iover)].value != 0 ||
                   (tr2 && values2[static_cast<size_t>(iover)].value != 0);
        };
        int64_t steps = 0;
        e.afterPhysicsStep = [&] {
            if (won || dead) return;
            Sample s;
            sample(&s);
            run.trace.push_back(s);
            if (deadNow())
                dead = true;
            else if (values[static_cast<size_t>(iwin)].value != 0)
                won = true;
            else
                run.bestX = std::max(run.bestX, static_cast<double>(s.x));
            if (dead || won) run.endStep = steps;
            ++steps;
        };

        bool heldNow = false;
        for (;;) {
            bool want = plan.held(steps);
            if (want != heldNow) {
                if (want)
                    input().pressKey(Key::Space);
                else
                    input().releaseKey(Key::Space);
                heldNow = want;
                run.keys.emplace_back(time().frameCount, want);
            }
            e.frame(rq_.frameDt);
            ++run.frames;
            if (dead) {
                run.outcome = Outcome::Death;
                break;
            }
            if (won) {
                run.outcome = Outcome::Victory;
                break;
            }
            if (e.loadHistory().size() != loads) {
                run.outcome = Outcome::Left;
                run.endStep = steps;
                break;
            }
            if (cutAt >= 0 && steps > cutAt) {
                size_t k = static_cast<size_t>(cutAt);
                if (parent && k < parent->trace.size() && run.trace[k].same(parent->trace[k])) {
                    run.outcome = Outcome::Unchanged;
                    run.endStep = steps;
                    break;
                }
                cutAt = -1;
            }
            if (steps >= rq_.maxSteps) {
                run.outcome = Outcome::Lost;
                run.endStep = steps;
                break;
            }
        }
        e.afterPhysicsStep = nullptr;
        sample(&run.final);
        steps_ += steps;
        return run;
    }

    // A win; with rejectKicks, only one in which the ball is never kicked.
    bool wins(const Plan& p) {
        Run r = play(p);
        return r.outcome == Outcome::Victory && !(rejectKicks() && kicked(r, 1));
    }
    // A two-ball level always rejects kicks: a kicked ball runs ahead of the other one.
    bool rejectKicks() const { return rq_.rejectKicks || twoBalls_; }
    int64_t attempts() const { return attempts_; }
    int64_t steps() const { return steps_; }

    // Leaves nothing of the attempts behind.
    static void clear() {
        engine().resetToEmptyScene("empty", -1);
        engine().templates().clear();
        physics().reset();
    }

private:
    // The state of a launch that is about to load its first scene.
    void freshLaunch() {
        Engine& e = engine();
        e.resetToEmptyScene("empty", -1);
        e.templates().clear();
        materials().reset();  // scripts recolour materials in place; the templates that held them are gone
        if (!physics().reset())
            throw std::logic_error("colliders are still in the physics world after the scenes were cleared");
        time() = Time{};
        time().fixedDeltaTime = rq_.fixedDt;
        input().reset();
        gameRandom().setSeed(rq_.seed);
        prefs().deleteAll();
        debugLog().clear();
    }

    const SolveRequest& rq_;
    std::string scene_;
    bool twoBalls_ = false;  // the scene has a second ball "ball2"
    int64_t attempts_ = 0;
    int64_t steps_ = 0;
};

class Search {
public:
    Search(Simulator& sim, CpuClock::time_point deadline) : sim_(sim), deadline_(deadline) {}

    // Depth first from a plan and its run. True with `found` set on a win.
    bool from(const Plan& plan, const Run& run) {
        if (run.outcome == Outcome::Victory) {
            found = plan;
            return true;
        }
        bestX = std::max(bestX, run.bestX);
        if (run.outcome != Outcome::Death) return false;  // lost in time, or the scene was left
        const int64_t lowest = plan.lastDecision() + 1;
        for (int64_t hi = run.endStep - 1; hi >= lowest; hi -= kBlock) {
            const int64_t lo = std::max(lowest, hi - kBlock + 1);
            // A child keeps its plan and how far it got; its trace is made again if it is
            // expanded (one run), so that waiting siblings cost no memory.
            struct Child {
                Plan plan;
                double bestX;
                bool kicked;
            };
            std::vector<Child> children;
            std::vector<int64_t> winners;  // falling steps
            for (int64_t t = hi; t >= lo; --t) {
                if (outOfTime()) return false;
                Plan p = plan;
                p.jumps.push_back(t);
                Run r = sim_.play(p, &run, t);
                if (r.outcome == Outcome::Unchanged) continue;
                const bool k = sim_.rejectKicks() && kicked(r, t);
                if (r.outcome == Outcome::Victory) {
                    if (!k)
                        winners.push_back(t);
                    else if (!fallback)
                        fallback = p;
                    continue;
                }
                bestX = std::max(bestX, r.bestX);
                children.push_back({std::move(p), r.bestX, k});
            }
            if (!winners.empty()) {
                // The last jump, too, goes to the middle of the widest run of steps that win.
                found = plan;
                found.jumps.push_back(middleOfWidestRun(winners));
                return true;
            }
            orderChildren(children);
            // With kicks rejected, runs in which the ball grazed a corner go last.
            std::stable_partition(children.begin(), children.end(), [](const Child& c) { return !c.kicked; });
            for (const Child& c : children) {
                if (outOfTime()) return false;
                if (c.kicked && fallback) {
                    found = *fallback;
                    return true;
                }
                if (from(c.plan, sim_.play(c.plan))) return true;
            }
        }
        return false;
    }

    // The middle of the widest run of consecutive steps in `steps` (falling order).
    static int64_t middleOfWidestRun(const std::vector<int64_t>& steps) {
        int64_t bestHi = steps.front(), bestLo = steps.front();
        for (size_t i = 0; i < steps.size();) {
            size_t j = i;
            while (j + 1 < steps.size() && steps[j + 1] == steps[j] - 1) ++j;
            if (steps[i] - steps[j] > bestHi - bestLo) {
                bestHi = steps[i];
                bestLo = steps[j];
            }
            i = j + 1;
        }
        return bestLo + (bestHi - bestLo) / 2;
    }

    // The order in which the candidates of one block are expanded. The ones that get
    // furthest (within kReachTolerance of the best: a ball that grazes an edge and survives
    // gets a hair further, and must not win for that) come first, the middle of the widest
    // run of consecutive such steps before all others, then outward from it; the rest
    // follow, furthest first. So the search builds on a jump that has room on both sides
    // instead of one at the edge of what works, and every later jump is found for a ball
    // that travels as a person's would.
    template <class C>
    static void orderChildren(std::vector<C>& children) {
        if (children.empty()) return;
        double best = children.front().bestX;
        for (const C& c : children) best = std::max(best, c.bestX);
        auto good = [&](const C& c) { return c.bestX >= best - kReachTolerance; };
        // Children come in falling order of their last jump's step.
        int64_t runHi = 0, runLo = 0, bestLen = 0;
        for (size_t i = 0; i < children.size();) {
            if (!good(children[i])) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < children.size() && good(children[j + 1]) &&
                   children[j + 1].plan.jumps.back() == children[j].plan.jumps.back() - 1)
                ++j;
            const int64_t len = static_cast<int64_t>(j - i + 1);
            if (len > bestLen) {
                bestLen = len;
                runHi = children[i].plan.jumps.back();
                runLo = children[j].plan.jumps.back();
            }
            i = j + 1;
        }
        const int64_t mid = runLo + (runHi - runLo) / 2;
        std::stable_sort(children.begin(), children.end(), [&](const C& a, const C& b) {
            const bool ga = good(a), gb = good(b);
            if (ga != gb) return ga;
            if (ga) return std::llabs(a.plan.jumps.back() - mid) < std::llabs(b.plan.jumps.back() - mid);
            return a.bestX > b.bestX;
        });
    }

    std::optional<Plan> fallback;  // a win whose last jump was kicked, kept until a clean one turns up
    bool outOfTime() {
        if (CpuClock::now() < deadline_) return false;
        timedOut = true;
        return true;
    }

    Plan found;
    bool timedOut = false;
    double bestX = 0;

private:
    Simulator& sim_;
    CpuClock::time_point deadline_;
};

// How far jump i (or the start, i = npos, with every jump moving along) can move and still win.
DecisionWindow measure(Simulator& sim, const Plan& plan, size_t i, int64_t limit) {
    const bool start = i == static_cast<size_t>(-1);
    DecisionWindow w;
    w.what = start ? "start" : "jump " + std::to_string(i + 1);
    w.step = start ? plan.start : plan.jumps[i];
    const int64_t before = start ? 0 : (i == 0 ? plan.start : plan.jumps[i - 1]);
    const int64_t after = start || i + 1 >= plan.jumps.size() ? std::numeric_limits<int64_t>::max() : plan.jumps[i + 1];
    auto shifted = [&](int64_t d) {
        Plan p = plan;
        if (start) {
            p.start += d;
            for (auto& j : p.jumps) j += d;
        } else {
            p.jumps[i] += d;
        }
        return p;
    };
    w.earliest = w.latest = w.step;
    for (int64_t d = 1;; ++d) {
        if (d > limit) {
            w.cappedEarly = true;
            break;
        }
        int64_t t = w.step - d;
        if (t <= before || (start && t < 1)) break;
        if (!sim.wins(shifted(-d))) break;
        w.earliest = t;
    }
    for (int64_t d = 1;; ++d) {
        if (d > limit) {
            w.cappedLate = true;
            break;
        }
        int64_t t = w.step + d;
        if (t >= after) break;
        if (!sim.wins(shifted(d))) break;
        w.latest = t;
    }
    return w;
}

std::string replayText(const SolveRequest& rq, const SolveResult& r, const Run& run) {
    ReplayHeader h;
    h.scene = r.scene;
    if (r.buildIndex >= 0) h.buildIndex = r.buildIndex;
    h.seed = rq.seed;
    h.frameDt = rq.frameDt;
    h.fixedDt = rq.fixedDt;
    h.frames = r.frames;
    std::string out = formatReplayHeader(h);
    out += "# solver: start at step " + std::to_string(r.startStep) + ", " + std::to_string(r.jumpSteps.size()) +
           " jumps, victory at step " + std::to_string(r.victoryStep) + "\n";
    if (const DecisionWindow* n = r.narrowest())
        out += "# narrowest window: " + std::to_string(n->width()) + " steps (" + n->what + ")\n";
    for (auto& [frame, down] : run.keys)
        out += std::to_string(frame) + (down ? " key_down Space\n" : " key_up Space\n");
    return out;
}

bool sameAsReport(const Sample& s, const ReplayOutcome& o) {
    return static_cast<double>(s.x) == o.x && static_cast<double>(s.y) == o.y && static_cast<double>(s.vx) == o.vx &&
           static_cast<double>(s.vy) == o.vy;
}

}  // namespace

SolveResult solveLevel(const SolveRequest& rq) {
    const auto t0 = Clock::now();
    auto say = [&](const std::string& line) {
        if (rq.progress) *rq.progress << "zorv: solve: " << line << "\n" << std::flush;
    };
    if (rq.frameDt > rq.fixedDt)
        throw std::runtime_error("the solver decides per physics step: frame_dt must not exceed fixed_dt");
    Engine& e = engine();
    SolveResult res;
    if (rq.buildIndex) {
        if (!e.hasBuildIndex(*rq.buildIndex))
            throw std::runtime_error("no scene at build index " + std::to_string(*rq.buildIndex) + " in " +
                                     (e.contentRoot() / "build.json").string());
        res.scene = e.buildList()[static_cast<size_t>(*rq.buildIndex)];
    } else {
        res.scene = rq.scene;
    }
    if (!isPlainSceneName(res.scene)) throw std::runtime_error("\"" + res.scene + "\" is not a scene name");
    res.buildIndex = e.buildIndexOf(res.scene);

    Simulator sim(rq, res.scene);
    struct Cleanup {
        ~Cleanup() { Simulator::clear(); }
    } cleanup;
    auto finish = [&] {
        res.attempts = sim.attempts();
        res.stepsSimulated = sim.steps();
        res.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    };

    Plan plan;
    plan.start = std::max<int64_t>(1, rq.startStep);
    const CpuClock::time_point deadline =
        CpuClock::now() + std::chrono::duration_cast<CpuClock::duration>(std::chrono::duration<double>(rq.budgetSeconds));
    Run first = sim.play(plan);
    Search search(sim, deadline);
    say("searching " + res.scene + " (budget " + std::to_string(static_cast<int>(rq.budgetSeconds)) + " s)");
    const bool clean = search.from(plan, first);
    if (!clean && search.fallback) search.found = *search.fallback;
    if (!clean && !search.fallback) {
        res.bestX = search.bestX;
        std::ostringstream m;
        m << "no winning taps found " << (search.timedOut ? "within the budget" : "(every candidate was tried)")
          << "; the ball got as far as x = " << search.bestX;
        res.message = m.str();
        finish();
        return res;
    }
    plan = search.found;
    say("found " + std::to_string(plan.jumps.size()) + " jumps after " + std::to_string(sim.attempts()) + " runs");

    if (rq.centre) {
        // Each jump to the middle of its window, first to last; later windows see the moved
        // ones. Moving a later jump can shift an earlier one's window, so the pass repeats
        // until nothing moves (a few passes at most). Not cut by the budget: the budget bounds
        // the search, and a centring that stopped early would make the reported windows
        // depend on how busy the machine was.
        for (int pass = 0; pass < kCentrePasses; ++pass) {
            bool moved = false;
            for (size_t i = 0; i < plan.jumps.size(); ++i) {
                DecisionWindow w = measure(sim, plan, i, rq.windowLimit);
                const int64_t mid = w.earliest + (w.latest - w.earliest) / 2;
                moved |= mid != plan.jumps[i];
                plan.jumps[i] = mid;
            }
            if (!moved) break;
        }
    }
    res.windows.push_back(measure(sim, plan, static_cast<size_t>(-1), rq.windowLimit));
    for (size_t i = 0; i < plan.jumps.size(); ++i) res.windows.push_back(measure(sim, plan, i, rq.windowLimit));

    Run final = sim.play(plan);
    if (final.outcome != Outcome::Victory) {
        res.message = "internal error: the final plan does not win";
        finish();
        return res;
    }
    res.startStep = plan.start;
    res.jumpSteps = plan.jumps;
    res.victoryStep = final.endStep;
    res.frames = final.frames;
    res.replay = replayText(rq, res, final);
    res.solved = true;

    if (!rq.verifyBinary.empty()) {
        say("proving the answer with " + rq.verifyBinary.string() + " --headless");
        std::string pattern = (std::filesystem::temp_directory_path() / "zorv-solve-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) {
            res.solved = false;
            res.message = "no temporary folder for the proof";
        } else {
            std::filesystem::path dir(buf.data());
            std::filesystem::path file = dir / (res.scene + ".txt");
            std::string err;
            ReplayOutcome o;
            if (writeFileAtomically(file, res.replay, &err))
                o = runReplayHeadless(rq.verifyBinary, e.contentRoot(), file);
            else
                o.message = err;
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
            if (!o.ran) {
                res.solved = false;
                res.message = "the proof did not run: " + o.message;
            } else if (!o.won()) {
                res.solved = false;
                res.message = "the headless driver's run of the answer did not win (victory " +
                              std::string(o.victory ? "true" : "false") + ", gameOver " +
                              (o.gameOver ? "true" : "false") + ")";
            } else if (!sameAsReport(final.final, o)) {
                res.solved = false;
                std::ostringstream m;
                m.precision(9);
                m << "the headless driver's run won but ended elsewhere (x " << o.x << " against " << final.final.x
                  << "): attempts in one process do not start like a fresh launch";
                res.message = m.str();
            } else {
                res.verified = true;
            }
        }
    }
    finish();
    return res;
}

PlanPath playPlanPath(const SolveRequest& rq, int64_t startStep, const std::vector<int64_t>& jumpSteps) {
    Simulator sim(rq, rq.scene);
    struct Cleanup {
        ~Cleanup() { Simulator::clear(); }
    } cleanup;
    Plan p;
    p.start = startStep;
    p.jumps = jumpSteps;
    std::sort(p.jumps.begin(), p.jumps.end());
    p.jumps.erase(std::unique(p.jumps.begin(), p.jumps.end()), p.jumps.end());
    Run r = sim.play(p);
    PlanPath out;
    out.won = r.outcome == Outcome::Victory;
    out.dead = r.outcome == Outcome::Death;
    for (size_t k = static_cast<size_t>(std::max<int64_t>(0, startStep)); k < r.trace.size(); ++k) {
        out.x.push_back(r.trace[k].x);
        out.y.push_back(r.trace[k].y);
    }
    for (auto& [frame, down] : r.keys)
        out.inputLines += std::to_string(frame) + (down ? " key_down Space\n" : " key_up Space\n");
    out.frames = r.frames;
    return out;
}

bool planWins(const SolveRequest& rq, int64_t startStep, const std::vector<int64_t>& jumpSteps) {
    if (rq.buildIndex && !engine().hasBuildIndex(*rq.buildIndex))
        throw std::runtime_error("no scene at build index " + std::to_string(*rq.buildIndex));
    std::string scene = rq.buildIndex ? engine().buildList()[static_cast<size_t>(*rq.buildIndex)] : rq.scene;
    Simulator sim(rq, scene);
    struct Cleanup {
        ~Cleanup() { Simulator::clear(); }
    } cleanup;
    Plan p;
    p.start = startStep;
    p.jumps = jumpSteps;
    std::sort(p.jumps.begin(), p.jumps.end());
    return sim.wins(p);
}

std::string describeSolution(const SolveResult& r, float fixedDt) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "scene " << r.scene;
    if (r.buildIndex >= 0) out << " (build index " << r.buildIndex << ")";
    out << ": " << r.attempts << " runs, " << r.stepsSimulated << " steps simulated in " << r.seconds << " s\n";
    if (!r.solved) {
        out << "not solved: " << r.message << "\n";
        return out.str();
    }
    out << "victory at step " << r.victoryStep << " (frame " << r.frames - 1 << "), start at step " << r.startStep
        << ", " << r.jumpSteps.size() << " jumps" << (r.verified ? "; proved by the headless driver" : "") << "\n";
    out << "windows (steps in which each decision could be taken, the others unchanged, and still win):\n";
    for (const DecisionWindow& w : r.windows) {
        out << "  " << w.what << " at step " << w.step << ": " << (w.cappedEarly ? "<=" : "") << w.earliest << ".."
            << w.latest << (w.cappedLate ? "+" : "") << "  (" << w.width() << " steps, "
            << static_cast<int>(w.width() * fixedDt * 1000 + 0.5f) << " ms)\n";
    }
    if (const DecisionWindow* n = r.narrowest()) {
        out << "narrowest window: " << n->width() << " steps (" << static_cast<int>(n->width() * fixedDt * 1000 + 0.5f)
            << " ms), " << n->what << " at step " << n->step << "\n";
        if (n->width() <= 1) out << "warning: a window of one step is not fair for a person\n";
    }
    return out.str();
}

int runSolve(const Options& o) {
    NullRenderer renderer;
    engine().setRenderer(&renderer);
    struct Detach {
        ~Detach() { engine().setRenderer(nullptr); }
    } detach;
    engine().setContentRoot(findContentRoot(o.contentDir));
    engine().loadBuildList();

    if (o.distance) {
        EndlessSolveRequest er;
        er.scene = o.scene;
        er.seed = o.seed.value_or(1);
        er.distance = *o.distance;
        er.frameDt = o.frameDt;
        er.fixedDt = o.fixedDt;
        if (o.budgetGiven) er.budgetSeconds = o.budgetSeconds;
        er.progress = &std::cerr;
        std::error_code ec;
        er.verifyBinary = std::filesystem::read_symlink("/proc/self/exe", ec);
        EndlessSolveResult r = solveEndless(er);
        std::cerr << describeEndlessSolution(r);
        if (!r.solved) return 1;
        if (o.outFile.empty()) {
            std::cout << r.replay;
        } else {
            std::string err;
            if (!writeFileAtomically(o.outFile, r.replay, &err)) {
                std::cerr << "zorv: " << err << "\n";
                return 1;
            }
            std::cerr << "zorv: solve: wrote " << o.outFile << "\n";
        }
        return 0;
    }
    SolveRequest rq;
    rq.scene = o.scene;
    rq.buildIndex = o.buildIndex;
    rq.seed = o.seed.value_or(1);
    rq.frameDt = o.frameDt;
    rq.fixedDt = o.fixedDt;
    rq.budgetSeconds = o.budgetSeconds;
    rq.progress = &std::cerr;
    std::error_code ec;
    rq.verifyBinary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "zorv: solve: cannot find this program's own file to prove the answer with\n";
        return 1;
    }
    SolveResult r = solveLevel(rq);
    std::cerr << describeSolution(r, rq.fixedDt);
    if (!r.solved) return 1;
    if (o.outFile.empty()) {
        std::cout << r.replay;
    } else {
        std::string err;
        if (!writeFileAtomically(o.outFile, r.replay, &err)) {
            std::cerr << "zorv: " << err << "\n";
            return 1;
        }
        std::cerr << "zorv: solve: wrote " << o.outFile << "\n";
    }
    return 0;
}

}  // namespace zorv
