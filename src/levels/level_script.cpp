/*
 * Runs a level from its table: set-up resolves one object per cue, and each unpaused physics step
 * does the level's work and then tests the victory line. Cue i belongs to objects_[i], so design()
 * has to return the same table every time.
 */
#include "levels/level_script.h"

#include <algorithm>

#include "levels/magic_moves.h"
#include "platform/core/engine.h"
#include "run/ball_script.h"

using namespace zorv;

std::vector<std::string> level_script::cueObjectNames() const {
    std::vector<std::string> out;
    for (const Cue& c : design().cues) {
        std::string n = c.object;
        bool seen = false;
        for (auto& o : out) seen |= o == n;
        if (!seen) out.push_back(n);
    }
    return out;
}

void level_script::setUp() {
    if (!ball) ball = find("ball");
    if (!cam) cam = find("Main Camera");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    // Cleared first so that a second set-up cannot shift the indices; missing objects keep a null
    // slot for the same reason.
    objects_.clear();
    for (const Cue& c : design().cues) objects_.push_back(find(c.object));
    setUpExtra();
}

float level_script::ballX() const { return ball->position().x; }

void level_script::band(float below, float above) {
    bs->minH = bs->groundH - below;
    bs->maxH = bs->groundH + above;
}

void level_script::runCues() { runCues(0, design().cues.size()); }

void level_script::physicsStep() {
    if (!bs || !ball) return;
    if (bs->paused) return;
    stepWork();
    const LevelDesign& d = design();
    // Read after stepWork, so a level that moves the ball there is judged on its new position.
    // Past the line, onVictoryTest runs again on every unpaused step.
    float x = ballX();
    if (d.strictVictory ? x > d.victoryX : x >= d.victoryX) {
        onVictoryTest();
        ball_script::victory = true;
    }
}

void level_script::runCues(size_t first, size_t last) {
    const auto& cues = design().cues;
    // A range reaching past the table is cut to its end, and an empty one issues nothing.
    last = std::min(last, cues.size());
    for (size_t i = first; i < last; ++i) {
        const Cue& c = cues[i];
        GameObject* g = objects_[i];
        if (!g) continue;
        switch (c.kind) {
            case Cue::Kind::Move: magic_moves::move(ball, g, c.dir, c.target, c.start, c.speed); break;
            case Cue::Kind::MoveWindow: magic_moves::move(ball, g, c.dir, c.target, c.start, c.end, c.speed); break;
            case Cue::Kind::Move2: magic_moves::move2(ball, g, c.dir, c.target, c.start, c.speed); break;
            case Cue::Kind::Scale: magic_moves::change_scale(ball, g, c.dir, c.target, c.start, c.speed); break;
            case Cue::Kind::ScaleAhead:
                // The start is recomputed from the object's current x: at x 50 with a lead of 10,
                // scaling begins at ball x 40.
                magic_moves::change_scale(ball, g, c.dir, c.target, g->position().x - c.start, c.speed);
                break;
            case Cue::Kind::Rotate: magic_moves::rotate(ball, g, c.dir, c.target, c.start, c.end, c.speed); break;
            case Cue::Kind::Text: magic_moves::popText(ball, g, c.start, c.end); break;
            case Cue::Kind::OpeningText:
                magic_moves::popText(ball, g, bs->ball_start_pos - 1, bs->ball_start_pos + 3);
                break;
        }
    }
}

void level_script::bandAbsolute(float minH, float maxH) {
    bs->minH = minH;
    bs->maxH = maxH;
}

void named_ball_level::setUp() {
    ball = find("ball");
    level_script::setUp();
}
