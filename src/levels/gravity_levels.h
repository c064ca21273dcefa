// The gravity series of levels: whole-level scripts on the level skeleton with absolute
// cues and a victory line. GGravity2 also widens the height band once the ball is past the
// drop at x 20, keeps the run camera following, and lets the ball slide on low friction.
#pragma once

#include "levels/level_script.h"

namespace zorv {
class Collider;
}

class GGravity1 : public level_script {
public:
    const LevelDesign& design() const override;
};

class GGravity2 : public level_script {
public:
    camera_script* cs = nullptr;   // the run camera's script, from `cam`
    zorv::Collider* cl = nullptr;  // the ball's collider

    const LevelDesign& design() const override;

protected:
    void setUpExtra() override;
    void stepWork() override;
};

class gravity1 : public level_script {
public:
    const LevelDesign& design() const override;
};

class gravity2 : public level_script {
public:
    const LevelDesign& design() const override;
};

class gravity3 : public level_script {
public:
    const LevelDesign& design() const override;
};
