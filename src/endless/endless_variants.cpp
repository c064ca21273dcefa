/*
 * Runs the endless tracks through one shared step that the variants fill in. endless_variant::tick
 * lays track if the ball is near the end, then runs the variant's mechanic, then blends the looks;
 * it is driven by either update or physicsStep, as perStep decides. Variants supply stage tables,
 * boundaries and overrides, while the base reads and writes the shared Endless object, whose dist
 * is set before each stage piece is added. Multiplayer tracks of standard and pillars skip
 * generation and only blend looks.
 */
#include "endless/endless_variants.h"

#include <algorithm>
#include <cmath>

#include "endless/Endless.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/point_light.h"
#include "run/ball_script.h"
#include "run/camera_rotate.h"

using namespace zorv;

// Needs a non-empty table in ascending order. The last entry's upper is not compared, so the
// tables put 0 there. A value equal to a bound belongs to the next stage: in standard, 150 gives
// the second entry.
const EndlessStage& endlessStageFor(const std::vector<EndlessStage>& stages, float v) {
    for (size_t i = 0; i + 1 < stages.size(); ++i)
        if (v < stages[i].upper) return stages[i];
    return stages.back();
}

// For B = 300 the blend runs from 295 to 305, so x = 298 gives 0.3.
float endlessWindow(float x, float B) { return std::clamp((x - (B - 5)) / 10, 0.0f, 1.0f); }

// Takes the first window whose end is still ahead, so B must ascend. Between windows the clamp
// gives factor 0, a pure look: with {150, 300, 600}, x = 200 yields {1, 0}, the second look alone.
EndlessLookPick endlessLookAt(float x, const std::vector<float>& B) {
    for (size_t i = 0; i < B.size(); ++i)
        if (x < B[i] + 5) return {static_cast<int>(i), endlessWindow(x, B[i])};
    return {static_cast<int>(B.size()), 1};
}

namespace {
// A multiplayer track has no generator; its looks follow the ball directly.
float multiBallX(GameObject* ball) { return ball ? ball->position().x : 0; }
}  // namespace

// ---------------------------------------------------------------- the family

void endless_variant::setUp() {
    camera = Camera::mainCamera();
    e = gameObject()->getComponent<Endless>();
    // With smt2 present the copy is left out, since that marks a material that is faded between
    // two looks.
    if (smt && smt1 && !smt2) smt->copyFrom(*smt1);
    if (pmt && pmt1) pmt->copyFrom(*pmt1);
    // stopAtSetUp is asked first because its overrides also look up the ball, which must happen
    // even without a generator.
    if (stopAtSetUp() || !e) return;
    e->dist = firstGap();
    firstPiece();
    e->dist = 0;
}

bool endless_variant::usesField(std::string_view field) const {
    // Either one being set makes both count as used, so a half-filled pair is still reported as
    // used.
    if (field == "pmt" || field == "pmt1") return pmt || pmt1;
    return true;
}

void endless_variant::firstPiece() { e->Add(P1); }

float endless_variant::ballX() const { return e && e->ball ? e->ball->position().x : 0; }

float endless_variant::stageValue() const { return e ? e->end.x : 0; }

// Lays at most one stage piece per call. With the end at 120 and a look-ahead of 50, nothing
// happens until the ball is past 70. beforePiece comes before the stage choice, so the stage is
// judged from the track end it leaves behind.
void endless_variant::generate() {
    if (!e) return;
    if (!(ballX() > e->end.x - lookAhead())) return;
    beforePiece();
    const EndlessStage& s = currentStage();
    e->dist = s.gap;
    addPiece(s);
}

void endless_variant::addPiece(const EndlessStage& s) { e->Add(list(s.list)); }

void endless_variant::tick() {
    if (!e) return;
    generate();
    mechanic();
    looks(ballX());
}

// update and physicsStep test perStep in opposite ways, so a variant ticks from one of them and
// not from both.
void endless_variant::update() {
    if (!perStep()) tick();
}

void endless_variant::physicsStep() {
    if (perStep()) tick();
}

// Indices are 1-based as in the stage tables; values outside 1 to 8 are clamped to the nearest
// list.
const std::vector<GameObject*>& endless_variant::list(int i) const {
    const std::vector<GameObject*>* all[] = {&P1, &P2, &P3, &P4, &P5, &P6, &P7, &P8};
    return *all[std::clamp(i, 1, 8) - 1];
}

Material* endless_variant::look(int i) const {
    Material* all[] = {mt1, mt2, mt3, mt4, mt5, mt6, mt7, mt8};
    return all[std::clamp(i, 1, 8) - 1];
}

Color endless_variant::sky(int i) const {
    const Color all[] = {c1, c2, c3, c4};
    return all[std::clamp(i, 1, 4) - 1];
}

// N boundaries need N + 1 looks. With {300, 600}, x = 302 blends mt1 into mt2 at 0.7; past 605
// both ends are mt3, because the second index is capped. If either look is missing, mt keeps its
// last state.
void endless_variant::blendTrack(float x, const std::vector<float>& B) {
    EndlessLookPick p = endlessLookAt(x, B);
    Material* a = look(p.from + 1);
    Material* b = look(std::min(p.from + 2, static_cast<int>(B.size()) + 1));
    if (mt && a && b) mt->blendFrom(*a, *b, p.factor);
}

// Only four colours exist and sky() clamps the index, so at most three boundaries can each have a
// colour of their own.
void endless_variant::blendSky(float x, const std::vector<float>& B) {
    if (!camera) return;
    EndlessLookPick p = endlessLookAt(x, B);
    Color a = sky(p.from + 1);
    Color b = sky(std::min(p.from + 2, static_cast<int>(B.size()) + 1));
    camera->backgroundColor = blend(a, b, p.factor);
}

// ---------------------------------------------------------------- simple

float simple::stageValue() const { return ballX(); }

const std::vector<EndlessStage>& simple::stages() const {
    static const std::vector<EndlessStage> s = {{200, 1, 2}, {400, 2, 0}, {600, 3, 0}, {0, 4, 0}};
    return s;
}

void simple::looks(float x) {
    // From x 605 on the looks are left as the last frame below it wrote them.
    if (x >= 605) return;
    blendSky(x, {300, 600});
    blendTrack(x, {150, 300, 600});
}

// ---------------------------------------------------------------- standard

const std::vector<EndlessStage>& standard::stages() const {
    static const std::vector<EndlessStage> s = {{150, 1, 2},  {300, 2, 1},  {400, 2, 0}, {600, 3, 0},
                                                {900, 4, 0},  {1200, 5, 0}, {0, 6, 0}};
    return s;
}

bool standard::stopAtSetUp() {
    // Kept for looks(): ballX() reads the ball through the generator, which a multiplayer track
    // does not have.
    ball = find("ball");
    return isMulti;
}

void standard::update() {
    if (isMulti) {
        looks(ballX());
        return;
    }
    endless_variant::update();
}

void standard::looks(float x) {
    if (isMulti) x = multiBallX(ball);
    blendSky(x, {400, 600, 1200});
    blendTrack(x, {150, 300, 400, 600, 900, 1200});
}

// ---------------------------------------------------------------- standard harder

const std::vector<EndlessStage>& standard_harder::stages() const {
    static const std::vector<EndlessStage> s = {{300, 1, 0}, {600, 2, 0}, {0, 3, 0}};
    return s;
}

void standard_harder::looks(float x) {
    blendSky(x, {600});
    blendTrack(x, {300, 600});
}

// ---------------------------------------------------------------- pillars

const std::vector<EndlessStage>& pillars::stages() const {
    static const std::vector<EndlessStage> s = {{100, 1, 0}, {200, 2, 0}, {300, 3, 0}, {400, 4, 0},
                                                {500, 5, 0}, {600, 6, 0}, {700, 7, 0}, {0, 8, 0}};
    return s;
}

bool pillars::stopAtSetUp() {
    ball = find("ball");
    return isMulti;
}

void pillars::update() {
    if (isMulti) {
        looks(multiBallX(ball));
        return;
    }
    endless_variant::update();
}

void pillars::firstPiece() { e->PillarAdd(P1); }

void pillars::beforePiece() {
    // A short breather after every hundred: a straight of 7 when the end lies just past one.
    for (float B : {100.0f, 200.0f, 300.0f, 400.0f, 500.0f, 600.0f, 700.0f})
        if (B < e->end.x && e->end.x < B + 5) e->Add_straight(7);
}

void pillars::addPiece(const EndlessStage& s) {
    // List 1 goes through PillarAdd, as in firstPiece; the later lists use the ordinary Add.
    if (s.list == 1)
        e->PillarAdd(P1);
    else
        e->Add(list(s.list));
}

void pillars::looks(float x) {
    blendSky(x, {305, 405, 705});
    blendTrack(x, {100, 200, 300, 400, 500, 600, 710});
}

// ---------------------------------------------------------------- crack

const std::vector<EndlessStage>& crack::stages() const {
    // The bounds match the look boundaries below, but stages go by the track end and looks by the
    // ball, so new pieces appear ahead of their colour change.
    static const std::vector<EndlessStage> s = {{100, 1, 0}, {200, 2, 0}, {300, 3, 0},
                                                {450, 4, 0}, {600, 5, 0}, {0, 6, 0}};
    return s;
}

void crack::looks(float x) {
    blendSky(x, {300, 450, 600});
    blendTrack(x, {100, 200, 300, 450, 600});
}

// ---------------------------------------------------------------- dark

const std::vector<EndlessStage>& dark::stages() const {
    static const std::vector<EndlessStage> s = {{50, 1, 1}, {150, 2, 0}, {600, 3, 0}, {0, 4, 0}};
    return s;
}

// Falls from about 30.3 at x 0 to 27 at x 150 and stays at 17 from 600 on. mechanic() repeats this
// formula, so change both together.
float dark::lightRange(float x) { return std::max(600 - x, 0.0f) / 45 + 17; }

void dark::mechanic() {
    float x = ballX();
    dif = std::max(600 - x, 0.0f);
    if (L) L->range = dif / 45 + 17;
}

void dark::looks(float x) { blendTrack(x, {200, 400, 600}); }

// ---------------------------------------------------------------- invis

const std::vector<EndlessStage>& invis::stages() const {
    static const std::vector<EndlessStage> s = {{50, 1, 3}, {75, 1, 1}, {100, 1, 0},
                                                {200, 2, 0}, {600, 3, 0}, {0, 4, 0}};
    return s;
}

void invis::setUp() {
    if (GameObject* b = find("ball")) bs = b->getComponent<ball_script>();
    endless_variant::setUp();
    // The run opens fully visible.
    if (mt && mt1 && mt2) mt->blendFrom(*mt1, *mt2, 0);
    if (smt && smt1 && smt2) smt->blendFrom(*smt1, *smt2, 0);
}

// Both values are in cnt1 units of 0.25 per step. The cooldown shrinks while the duration grows,
// so the visible part of each cycle gets shorter.
std::pair<float, float> invis::cycleAt(float x) {
    if (x < 100) return {150, 35};
    if (x < 200) return {130, 38};
    if (x < 300) return {110, 41};
    if (x < 400) return {90, 44};
    if (x < 500) return {75, 46};
    if (x < 600) return {65, 48};
    return {58, 50};
}

void invis::mechanic() {
    std::tie(invis_cooldown, invis_duration) = cycleAt(ballX());
    if (!bs) return;
    auto fade = [this](float t) {
        if (mt && mt1 && mt2) mt->blendFrom(*mt1, *mt2, t);
        if (smt && smt1 && smt2) smt->blendFrom(*smt1, *smt2, t);
    };
    if (bs->started && !bs->paused) {
        cnt1 += 0.25f;
        // A cooldown of 150 is exceeded on the 601st step, which restarts cnt1 and begins the
        // fade. A duration of 35 then ends after 141 more steps, and the track fades back. At 0.02
        // a step a full fade takes about 50 steps.
        if (cnt1 > invis_cooldown) {
            flag = true;
            cnt1 = 0;
            cnt2 += 0.02f;
        } else {
            cnt2 += flag ? 0.02f : -0.02f;
        }
        cnt2 = std::clamp(cnt2, 0.0f, 1.0f);
        if (cnt1 > invis_duration) flag = false;
        fade(cnt2);
    }
    // Stands outside the running test, so it also works while paused. flag2 limits it to the first
    // respawn seen, and it overrides the fade written just above.
    if (!flag2 && bs->respawned == 1) {
        flag2 = true;
        fade(0);
        flag = false;
        cnt1 = 0;
        cnt2 = 0;
    }
}

// ---------------------------------------------------------------- inverse

const std::vector<EndlessStage>& inverse::stages() const {
    static const std::vector<EndlessStage> s = {{100, 1, 0}, {200, 2, 0}, {300, 3, 0}, {400, 4, 0},
                                                {500, 5, 0}, {600, 6, 0}, {0, 7, 0}};
    return s;
}

void inverse::looks(float x) {
    blendSky(x, {200, 400, 600});
    blendTrack(x, {100, 200, 300, 400, 500, 600});
}

// ---------------------------------------------------------------- spin

const std::vector<EndlessStage>& spin::stages() const {
    static const std::vector<EndlessStage> s = {{150, 1, 2}, {300, 2, 1}, {600, 3, 0}, {0, 4, 0}};
    return s;
}

// Grows linearly without a cap: 0.2 at x 0, 0.6 at x 600 and 1.2 at x 1500.
float spin::rollSpeed(float x) { return x / 1500 + 0.2f; }

void spin::mechanic() {
    if (!camera) return;
    if (auto* r = camera->gameObject()->getComponent<camera_rotate>()) r->speed = rollSpeed(ballX());
}

void spin::looks(float x) {
    blendSky(x, {150, 300, 600});
    blendTrack(x, {150, 300, 600});
}

ZORV_REGISTER_SCRIPT(simple, 0);
ZORV_REGISTER_SCRIPT(standard, 0);
ZORV_REGISTER_SCRIPT(standard_harder, 0);
ZORV_REGISTER_SCRIPT(pillars, 0);
ZORV_REGISTER_SCRIPT(crack, 0);
ZORV_REGISTER_SCRIPT(dark, 0);
ZORV_REGISTER_SCRIPT(invis, 0);
ZORV_REGISTER_SCRIPT(inverse, 0);
ZORV_REGISTER_SCRIPT(spin, 0);
