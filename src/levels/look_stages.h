// Looks that change with the ball's x in stages: a shared track material, or the camera's
// sky colour, blended between two of a level class's own looks over a stretch of the run.
// A class keeps its stages as a constant table in ascending order and passes its looks
// (materials or colours, indexed by the stages' `from` and `to`) every step.
#pragma once

#include <span>

#include "platform/core/math.h"

namespace zorv {
class GameObject;
class Material;
}  // namespace zorv

// One stage of a look (a material or the sky colour) that changes with the ball's x:
// while x < `below` (the first such stage, stages in ascending order), the look is the
// blend of looks `from` and `to` by (x - a) / w; the blend's clamp holds both ends, so
// the look is `from` up to a and `to` from a + w on. `from` and `to` index the class's
// own list of looks.
struct LookStage {
    float below;
    float a;
    float w;
    int from;
    int to;
    float factor(float x) const { return (x - a) / w; }
};

// The stage that owns x, or nullptr once x is at or past the last stage's `below`.
const LookStage* stageFor(std::span<const LookStage> stages, float x);

// Sets `mt` to the blend of the owning stage's two `looks` by its factor at x and returns
// that stage; past the last stage `mt` is left as it is and the result is nullptr.
const LookStage* blendStage(zorv::Material* mt, std::span<const LookStage> stages,
                            std::span<zorv::Material* const> looks, float x);
// The same for the sky: the background of the camera on `cam` between two of `sky`.
const LookStage* blendSkyStage(zorv::GameObject* cam, std::span<const LookStage> stages,
                               std::span<const zorv::Color> sky, float x);
