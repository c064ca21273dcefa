// Sits on trail objects and knows the ball; the trail itself is drawn by its renderer.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class TrailRenderer;
}
class ball_script;

class trail_script : public zorv::Script {
public:
    zorv::GameObject* ball = nullptr;
    ball_script* bs = nullptr;
    zorv::TrailRenderer* tr = nullptr;
    void setUp() override;
};
