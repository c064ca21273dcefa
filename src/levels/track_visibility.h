// Two ways a level hides its own track, shared by the levels that read a hidden track:
//
// * VisibilityWindow: only a stretch of track pieces around the ball is shown. The pieces
//   are the children of one parent object; the window slides along them as the ball runs,
//   hiding one piece behind the ball and showing one ahead of it per step.
// * InvisibilityCycle: the track's material fades to an invisible look and back, again and
//   again, on a schedule counted in active steps (fades come sooner and last longer as the
//   ball gets further when the level gives a schedule by distance).
//
// Both keep their state in plain fields, so a level script owns one per scene load and a
// death (a scene reload) starts them afresh.
#pragma once

#include <limits>
#include <span>
#include <vector>

namespace zorv {
class GameObject;
class Material;
}  // namespace zorv

class VisibilityWindow {
public:
    // The constants of one level's window. With N pieces and the ball at x:
    //   hide index = (x - hideFrom) / span * N + hideOffset
    //   show index = (x - showFrom) / span * N + showOffset
    // both in single precision and truncated toward zero, so the window passes the whole
    // list while the ball runs `span` units.
    struct Shape {
        float hideFrom = 10;
        float showFrom = 0;
        float span = 350;
        float hideOffset = -4;
        float showOffset = 13;
    };

    // Set-up: the pieces are `parent`'s children in REVERSE child order (the first piece is
    // the last child); every piece from index `shown` on is hidden. A null parent gives an
    // empty window.
    void build(zorv::GameObject* parent, int shown);
    // One step with the ball at x: hides the piece at the hide index and shows the piece
    // at the show index, each only if the index lies inside the list. An index the window
    // jumps over between two steps keeps its state.
    void step(float x, const Shape& shape);

    static int hideIndex(float x, int n, const Shape& shape);
    static int showIndex(float x, int n, const Shape& shape);

    const std::vector<zorv::GameObject*>& pieces() const { return L; }
    int lastHidden() const { return idx1; }
    int lastShown() const { return idx2; }

private:
    std::vector<zorv::GameObject*> L;
    int idx1 = 0;  // the last computed hide index
    int idx2 = 0;  // the last computed show index
};

// One row of a fade schedule by distance: while the ball's x is below `below` (the first
// such row, rows in ascending order), fades start every `cooldown` quarter-steps and turn
// back once the fade amount passes `duration`.
struct FadeStage {
    float below;
    float cooldown;
    float duration;
};

class InvisibilityCycle {
public:
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    float cnt1 = 70;      // quarter-steps since the last fade began (starts part way)
    float cnt2 = 0;       // the fade amount: 0 visible, >= 1 invisible (blends clamp it)
    bool flag = false;    // the fade is rising
    float invis_cooldown = 0;
    float invis_duration = 0;
    float invis_speed = 0.05f;  // a step moves the fade by invis_speed / 4

    // A fresh cycle (the state of a scene load).
    void reset();
    // Takes cooldown and duration from the row of `schedule` that owns x (the last row's
    // `below` should be kNever; past every row nothing changes).
    void schedule(std::span<const FadeStage> schedule, float x);
    // One active step. With `count` false no new fade begins (cnt1 stands still) but a fade
    // under way completes.
    void step(bool count = true);
    // Recolours `mt` between `visible` and `invisible`, and `smt` between `smt1` and `smt2`,
    // by the fade amount. Null materials are skipped.
    void apply(zorv::Material* mt, const zorv::Material* visible, const zorv::Material* invisible,
               zorv::Material* smt, const zorv::Material* smt1, const zorv::Material* smt2) const;
};
