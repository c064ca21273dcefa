/*
 * Grows a track from random picks out of the lists its callers hand in, and settles the run once
 * the ball's script reports game over. setUp() must come first: it finds the ball and camera and
 * resolves the scene's saved keys. Pieces and straights join through one cursor, end, which
 * place() and Add_straight() advance. update() sends a live run to the score and height band, and
 * a finished one to gameOverFrame(), where flag limits the payout to once. respawn() leads to
 * giveReward(), which clears flag for a second payout.
 */
#include "endless/Endless.h"

#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "frontend/saved_keys.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "run/levelsUI.h"
#include "services/QuenzelResources.h"

using namespace zorv;

const std::vector<EndlessVariantNames>& endlessVariants() {
    using Q = QuenzelResources;
    // Static, because endlessVariant() hands out pointers into these rows.
    static const std::vector<EndlessVariantNames> rows = {
        {"simple", "Simple", Q::leaderboard_simple},
        {"standard", "Normal", Q::leaderboard_normal},
        {"standard harder", "Hard", Q::leaderboard_hard},
        {"pillars", "Pillars", Q::leaderboard_pillars},
        {"crack", "Wall", Q::leaderboard_wall},
        {"invis", "Invisible", Q::leaderboard_invis},
        {"dark", "Dark", Q::leaderboard_dark},
        {"spin", "Spin", Q::leaderboard_spin},
        {"inverse", "Inverse", Q::leaderboard_inverse},
    };
    return rows;
}

const EndlessVariantNames* endlessVariant(const std::string& scene) {
    for (const auto& r : endlessVariants())
        if (scene == r.scene) return &r;
    return nullptr;
}

const keys::EndlessKeys& Endless::variantKeys() const {
    // Outside the nine scenes nothing is saved under a variant's name.
    static constexpr keys::EndlessKeys kNone{"", {""}, {""}, {""}, {""}};
    return keys_ ? *keys_ : kNone;
}

// Bounds are inclusive: 10 paid runs still cost 2, the 11th raises the price to 3, and from 51 on
// it stays 7.
int Endless::priceFor(int r) {
    if (r <= 10) return 2;
    if (r <= 20) return 3;
    if (r <= 30) return 4;
    if (r <= 40) return 5;
    if (r <= 50) return 6;
    return 7;
}

// Truncates: a price of 3 gives 7, not 7.5.
int Endless::heavyPrice(int p) { return static_cast<int>(std::trunc(p * 2.5)); }

// Grows with the square of the distance. At x = 250 and rate 3, 2.5 * 2.5 * 3 = 18.75 pays 18, and
// heavy pays 36, not 37.
int Endless::rewardFor(float x, float rate, bool heavy) {
    float k = x / 100;
    int R = static_cast<int>(std::trunc(k * k * rate));
    return heavy ? R * 2 : R;
}

void Endless::fillNames() {
    modeName = sceneName();
    // A scene outside the table keeps the names unset; the generator belongs to the nine.
    const EndlessVariantNames* v = endlessVariant(modeName);
    keys_ = keys::endless(modeName);
    if (!v || !keys_) return;
    displayName = v->displayName;
    bestName = keys_->best.name();
    runName = keys_->runs.name();
    coinName = keys_->coin.name();
    xpName = keys_->xp.name();
    leaderboardName = v->leaderboardName;
}

void Endless::setUp() {
    ball = find("ball");
    cam = find("Camera Endless");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    ui = gameObject()->getComponent<levelsUI>();
    if (currentSceneIndex < 0) currentSceneIndex = sceneBuildIndex();
    if (ball) ballStart = ball->position();
    fillNames();
    // Needs fillNames() to have set keys_; without keys the run count is 0 and the price 2.
    price = priceFor(keys_ ? keys_->runs.get() : 0);
    mode = "x";
    if (cam)
        if (auto* cs = cam->getComponent<camera_script>()) cs->follow = true;
}

void Endless::place(const std::vector<GameObject*>& P, bool pillarOffset) {
    cnt += 1;
    if (static_cast<int>(L.size()) > kMaxLive) {
        destroy(L.front());
        L.erase(L.begin());
    }
    // The straight goes first, so the piece starts at its far end. An empty list still gets its
    // straight and still counts in cnt.
    if (dist > 0) Add_straight(dist);
    if (P.empty()) return;  // every reached list is expected to hold a piece
    int k = gameRandom().range(0, static_cast<int>(P.size()));
    GameObject* tpl = P[static_cast<size_t>(k)];
    GameObject* copy = instantiate(tpl, end, Quat{});
    if (pillarOffset && modeName == "pillars" && copy->childCount() > 0) {
        int b = gameRandom().range(-2, 3);
        GameObject* first = copy->child(0);
        Vec3 p = first->position();
        first->setPosition({p.x, p.y + static_cast<float>(b), 0});
    }
    L.push_back(copy);
    // The last child marks where the piece ends: from end (10, 0, 0), a child at (12, 1, 0) moves
    // end to (22, 1, 0). Reading the template, not the copy, keeps the random pillar shift out of
    // the track's height.
    if (tpl->childCount() > 0) end = end + tpl->child(tpl->childCount() - 1)->localPosition();
}

void Endless::Add(const std::vector<GameObject*>& P) { place(P, true); }

void Endless::PillarAdd(const std::vector<GameObject*>& P1) { place(P1, false); }

void Endless::Add_straight(float d) {
    if (!cube) return;
    GameObject* s = instantiate(cube, end, Quat{});
    s->setLocalScale({d, 1, 1});
    bool ceiling = bs && bs->gravity > 0;
    // With end.x = 10 and d = 4 the centre is 12.5, so the cube covers 10.5 to 14.5 while end.x
    // becomes 14. When gravity points up the straight lies 4 higher, as a ceiling.
    s->setPosition({end.x + d * 0.5f + 0.5f, ceiling ? end.y + 4 : end.y, 0});
    end.x += d;
    L.push_back(s);
}

// update() calls this after setting the band from groundH; the other way round, these limits would
// be overwritten at once.
void Endless::skip() {
    if (!ball || !bs) return;
    ball->setPosition({end.x, end.y + 1.85f, 0});
    float y = ball->position().y;
    bs->minH = y - kBand;
    bs->maxH = y + kBand;
    bs->started = false;
}

void Endless::respawn() {
    if (bs && bs->gameOver && overFrames >= kContinueReady && !bs->AdEnable) giveReward();
}

void Endless::giveReward() {
    if (!ball || !bs) return;
    bs->pauseTrail();
    bs->disableTrail();
    Vec3 b = ball->position();
    ball->setPosition({b.x, b.y - kContinueDrop, b.z});
    b = ball->position();
    if (cam) {
        Vec3 c = cam->position();
        cam->setPosition({c.x, b.y + 3, c.z});
        // The death shake left the camera's height still; the new track may climb or drop.
        if (auto* cs = cam->getComponent<camera_script>()) cs->follow = true;
    }
    // A ball at x = 50 gets a straight from 43.5 to 57.5. Its height is 2 below the ball, or 2
    // above when Add_straight() lays a ceiling.
    end = {b.x - 7, b.y - 2, 0};
    Add_straight(14);
    // The band follows the last floor; until the ball lands on the new straight that would
    // still be the old track 100 units up, and a tap before landing would end the run.
    bs->groundH = b.y;
    // The next game over waits its own twenty frames before Space or Return restarts.
    delay = 0;
    if (ui && ui->gameoverPanel) ui->gameoverPanel->setActive(false);
    // Makes the next payout subtract what the first one gave.
    bs->respawned = 1;
    bs->gameOver = false;
    flag = false;
    overFrames = 0;
    if (ui && ui->continueB) ui->continueB->interactable = false;
}

void Endless::physicsStep() {
    // Keys start a waiting ball even with jumps disabled; before a play mode is chosen the
    // ball must stay on the start, or a key press on the mode panel would begin an unpaid run.
    if (mode == "x" && bs && bs->started && ball) {
        // Start flag, position and velocity are undone together, or the ball would carry its
        // motion into the next step.
        bs->started = false;
        ball->setPosition(ballStart);
        if (auto* rb = ball->getComponent<RigidBody>()) rb->setVelocity({0, 0, 0});
    }
}

void Endless::update() {
    if (!ball || !bs) return;
    x = ball->position().x;
    bs->jumpDisable = mode == "x";
    if (!bs->gameOver) {
        if (ui && ui->gameoverPanel) ui->gameoverPanel->setActive(false);
        if (ui && ui->total_distance)
            ui->total_distance->text = "score: " + std::to_string(static_cast<int>(std::trunc(x)));
        bs->is_endless = true;
        bs->minH = bs->groundH - kBand;
        bs->maxH = bs->groundH + kBand;
        if (bs->endless_cheat && input().secondary()) skip();
        return;
    }
    gameOverFrame();
}

// Runs on every game-over frame: the panel, counters and restart keys come before the flag test,
// the payout after it.
void Endless::gameOverFrame() {
    if (ui && ui->gameoverPanel) ui->gameoverPanel->setActive(true);
    delay += kDelayStep;
    ++overFrames;
    const Input& in = input();
    if (delay > kRestartDelay && (in.key(Key::Space) || in.key(Key::Return))) loadScene(currentSceneIndex);
    if (flag) return;
    flag = true;

    if (!keys_) return;
    int R = rewardFor(x, keys_->coin.get(), mode == "heavy");
    if (ui && ui->rewardText) ui->rewardText->text = "+ " + std::to_string(R);
    GameServices& gs = gameServices();
    auto ignore = [](bool) {};
    if (R >= 100) {
        keys::ach_gold.set(1);
        gs.reportProgress(QuenzelResources::achievement_the_gold_digger, 100, ignore);
    }
    // x covers the whole run, so after a continue only the difference is due: 18 coins at the
    // first game over and 48 in total at the second add 30. The achievement above is tested on the
    // total.
    if (bs->respawned != 0)
        R -= bs->EndlessPreviousReward;
    else
        bs->EndlessPreviousReward = R;
    // Practice earns no coins, but the best distance, experience and score below still count.
    if (mode != "practice") keys::coin.add(R);
    int best = keys_->best.get();
    if (x > static_cast<float>(best)) {
        int run = static_cast<int>(std::trunc(x));
        // Experience is paid per whole unit beyond the old best: from 200 to 250.7 is 50 units. At
        // 200.5 the difference is 0, so nothing is added and the best stays 200.
        keys::xp.add(static_cast<int>(std::trunc(keys_->xp.get() * static_cast<float>(run - best))));
        keys_->best.set(run);
    }
    gs.reportScore(static_cast<int64_t>(std::trunc(x)), leaderboardName, ignore);
}

ZORV_REGISTER_SCRIPT(Endless, -20);
