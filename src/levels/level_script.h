// The skeleton shared by every level script. A level's choreography is a constant
// table of cues (which object moves, turns, grows or pops on which stretch of the
// ball's run) plus its victory x; the skeleton issues every cue on every physics
// step, in table order, and sets the ball's victory flag past the victory x.
//
// Cue objects are named in the table by their scene object names ("c4", "T"); the
// skeleton finds them at set-up. A level check in the tests makes sure every name a
// table uses exists in the level's scene.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

class ball_script;
class camera_script;

struct Cue {
    enum class Kind : unsigned char {
        Move,        // move: acts once the ball's x >= start, until target
        MoveWindow,  // windowed move: start <= ball's x <= end
        Move2,       // move relative to the object: ball's x >= object's x - start
        Scale,       // change_scale from start
        ScaleAhead,  // change_scale whose start is the object's current x - start (a lead)
        Rotate,      // rotate: spins from start, settles on target after end
        Text,        // popText: grows inside (start, end), shrinks after end
        OpeningText, // popText over the opening window, ball_start_pos - 1 .. ball_start_pos + 3
    };
    Kind kind;
    const char* object;
    const char* dir = "";
    float target = 0;
    float start = 0;
    float end = 0;
    float speed = 0;
};

// Table-building helpers that read like the level designs: move("c4", "top", 1, 20, 10).
namespace cue {
constexpr Cue move(const char* o, const char* d, float target, float start, float speed) {
    return {Cue::Kind::Move, o, d, target, start, 0, speed};
}
constexpr Cue window(const char* o, const char* d, float target, float start, float end, float speed) {
    return {Cue::Kind::MoveWindow, o, d, target, start, end, speed};
}
constexpr Cue move2(const char* o, const char* d, float target, float lead, float speed) {
    return {Cue::Kind::Move2, o, d, target, lead, 0, speed};
}
constexpr Cue scale(const char* o, const char* d, float target, float start, float speed) {
    return {Cue::Kind::Scale, o, d, target, start, 0, speed};
}
constexpr Cue scaleAhead(const char* o, const char* d, float target, float lead, float speed) {
    return {Cue::Kind::ScaleAhead, o, d, target, lead, 0, speed};
}
constexpr Cue rotate(const char* o, const char* d, float target, float start, float end, float speed) {
    return {Cue::Kind::Rotate, o, d, target, start, end, speed};
}
constexpr Cue text(const char* o, float start, float end) { return {Cue::Kind::Text, o, "", 0, start, end, 0}; }
constexpr Cue opening(const char* o) { return {Cue::Kind::OpeningText, o}; }
}  // namespace cue

struct LevelDesign {
    float victoryX = 0;
    bool strictVictory = false;  // victory when x > victoryX instead of >=
    std::vector<Cue> cues;       // texts and cues, in the order the step issues them
};

class level_script : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;  // the player ball; the object "ball" when not set
    zorv::GameObject* cam = nullptr;   // the main camera's object; "Main Camera" when not set

    virtual const LevelDesign& design() const = 0;
    // Every object name the design's cues use (for the level checks).
    std::vector<std::string> cueObjectNames() const;

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("ball", &level_script::ball);
        f("Ball", &level_script::ball);
        f("cam", &level_script::cam);
    }

protected:
    // The class's own work for the step; by default the design's cues. Classes with bands,
    // colour stages or other mechanisms override this and call runCues() where they belong.
    virtual void stepWork() { runCues(); }
    // Called once the victory test passed, before `victory` is set (side effects).
    virtual void onVictoryTest() {}
    virtual void setUpExtra() {}
    void runCues();
    // Only the cues [first, last) of the design, for classes that do other work between
    // a design's texts and its moves.
    void runCues(size_t first, size_t last);
    // Height band relative to the ball's last floor height.
    void band(float below, float above);
    // Height band in absolute heights, whatever the ball's floor.
    void bandAbsolute(float minH, float maxH);
    float ballX() const;

    ball_script* bs = nullptr;

private:
    std::vector<zorv::GameObject*> objects_;  // per cue, resolved at set-up (nullptr if missing)
};

// A level whose ball is always the scene object named "ball", found at set-up whatever a
// caller set: the class takes no fields from its scene.
class named_ball_level : public level_script {
public:
    template <class F>
    static void describe(F&) {}
    void setUp() override;
};

// A level whose only work beyond its table is a height band around the ball's last floor,
// `below` under it and `above` over it (units), set before the cues on every step.
class banded_level : public level_script {
protected:
    banded_level(float below, float above) : below_(below), above_(above) {}
    void stepWork() override {
        band(below_, above_);
        runCues();
    }

private:
    float below_;
    float above_;
};

// Registers a level class: its scene object's component type is the class name.
#define ZORV_LEVEL(T) ZORV_REGISTER_SCRIPT(T, 10)
