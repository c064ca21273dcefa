/*
 * Finds the stage that owns x and applies its blend to a track material or the sky.
 */
#include "levels/look_stages.h"

#include "levels/magic_moves.h"

const LookStage* stageFor(std::span<const LookStage> stages, float x) {
    // The first match wins, hence the ascending order: with limits 100 and 200, x 100 already
    // belongs to the second stage.
    for (const LookStage& s : stages)
        if (x < s.below) return &s;
    return nullptr;
}

const LookStage* blendStage(zorv::Material* mt, std::span<const LookStage> stages,
                            std::span<zorv::Material* const> looks, float x) {
    const LookStage* s = stageFor(stages, x);
    if (s) magic_moves::blendMaterial(mt, looks[s->from], looks[s->to], s->factor(x));
    return s;
}

const LookStage* blendSkyStage(zorv::GameObject* cam, std::span<const LookStage> stages,
                               std::span<const zorv::Color> sky, float x) {
    const LookStage* s = stageFor(stages, x);
    if (s) magic_moves::blendBackground(cam, sky[s->from], sky[s->to], s->factor(x));
    return s;
}
