// How long the player sees each piece of a visibility-window level before the ball gets
// there, computed from the window's own indices over a scene file: the pieces are the
// children of one parent object (in reverse child order), each piece's extent along x is
// the union of its children's boxes. The ball is assumed to run at a constant
// `unitsPerStep` from `startX` (no boost pads in such a level).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/track_visibility.h"

namespace zorv::test {

struct PieceSight {
    int index = 0;          // in the window's list
    std::string name;
    bool empty = true;      // no child boxes (a stretch of gap)
    float x0 = 0, x1 = 0;   // the piece's extent along x
    float shownAtX = 0;     // the ball's x on the step the piece is first shown
    float hiddenAtX = 0;    // the ball's x on the step it is hidden again (inf if never)
    float startX = 0;       // where the ball waits for the first tap
};

// Every piece of the window over `parent`'s children in `scene` (a scene file's json).
std::vector<PieceSight> windowSights(const nlohmann::json& scene, const std::string& parent, int shownAtStart,
                                     const VisibilityWindow::Shape& shape, float startX,
                                     float unitsPerStep = 0.16f);

// One line per piece that is shown fewer than `minSteps` steps before the ball reaches
// it, or hidden before the ball has passed it; empty when the window is fair. A piece lit
// while the ball still waits at its start counts as seen in time.
std::vector<std::string> unfairPieces(const std::vector<PieceSight>& sights, int minSteps = 50,
                                      float unitsPerStep = 0.16f);

// The scene file content/scenes/NAME.json of the source tree.
nlohmann::json shippedScene(const std::string& name);

}  // namespace zorv::test
