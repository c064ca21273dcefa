#include "levels/magic_moves.h"

#include <cmath>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace zorv;

namespace {

// One axis of a vector and the direction of travel along it.
struct Axis {
    int index;   // 0 x, 1 y, 2 z
    float sign;  // +1 or -1
};

std::optional<Axis> moveAxis(std::string_view dir) {
    if (dir == "top") return Axis{1, 1};
    if (dir == "down") return Axis{1, -1};
    if (dir == "right") return Axis{0, 1};
    if (dir == "left") return Axis{0, -1};
    if (dir == "in") return Axis{2, 1};
    if (dir == "out") return Axis{2, -1};
    return std::nullopt;
}

std::optional<Axis> scaleAxis(std::string_view dir) {
    if (dir == "xhigh") return Axis{0, 1};
    if (dir == "xlow") return Axis{0, -1};
    if (dir == "yhigh") return Axis{1, 1};
    if (dir == "ylow") return Axis{1, -1};
    if (dir == "zhigh") return Axis{2, 1};
    if (dir == "zlow") return Axis{2, -1};
    return std::nullopt;
}

// Still short of the target in the direction of travel (an object on the target, or
// beyond it, is left alone).
bool shortOf(float value, float target, float sign) { return sign > 0 ? value < target : value > target; }
bool beyond(float value, float target, float sign) { return sign > 0 ? value > target : value < target; }

// speed/400 scene units per call, computed as the levels were tuned: speed * 0.25 * 0.01.
float linearStep(float speed) { return speed * 0.25f * 0.01f; }

// One step of the linear family on the world position: a step toward the target, clamped
// exactly onto it when the step would pass it.
void stepPosition(GameObject* G, Axis a, float target, float speed) {
    Vec3 p = G->position();
    if (!shortOf(p[a.index], target, a.sign)) return;
    p[a.index] = p[a.index] + a.sign * linearStep(speed);
    G->setPosition(p);
    Vec3 back = G->position();
    if (beyond(back[a.index], target, a.sign)) {
        back[a.index] = target;
        G->setPosition(back);
    }
}

float ballX(GameObject* ball) { return ball->position().x; }

// Every caller of the flip and the tilt passes the object that carries the run camera;
// its pitch is the world rotation angle about x.
void setPitch(GameObject* cam, float p) {
    Vec3 e = cam->eulerAngles();
    cam->setEulerAngles({p, e.y, e.z});
}

}  // namespace

void magic_moves::move(GameObject* ball, GameObject* G, std::string_view dir, float target, float start,
                       float speed) {
    if (!ball || !G) return;
    auto a = moveAxis(dir);
    if (!a || !(ballX(ball) >= start)) return;
    stepPosition(G, *a, target, speed);
}

void magic_moves::move(GameObject* ball, GameObject* G, std::string_view dir, float target, float start, float end,
                       float speed) {
    if (!ball || !G) return;
    auto a = moveAxis(dir);
    float x = ballX(ball);
    if (!a || !(x >= start && x <= end)) return;
    stepPosition(G, *a, target, speed);
}

void magic_moves::move2(GameObject* ball, GameObject* G, std::string_view dir, float target, float start,
                        float speed) {
    if (!ball || !G) return;
    auto a = moveAxis(dir);
    if (!a || !(ballX(ball) >= G->position().x - start)) return;
    stepPosition(G, *a, target, speed);
}

void magic_moves::change_scale(GameObject* ball, GameObject* G, std::string_view dir, float target, float start,
                               float speed) {
    if (!ball || !G) return;
    auto a = scaleAxis(dir);
    if (!a || !(ballX(ball) >= start)) return;
    Vec3 s = G->localScale();
    if (!shortOf(s[a->index], target, a->sign)) return;
    s[a->index] = s[a->index] + a->sign * linearStep(speed);
    G->setLocalScale(s);
    Vec3 back = G->localScale();
    if (beyond(back[a->index], target, a->sign)) {
        back[a->index] = target;
        G->setLocalScale(back);
    }
}

void magic_moves::rotate(GameObject* ball, GameObject* G, std::string_view dir, float target, float start, float end,
                         float speed) {
    if (!ball || !G) return;
    int axis;  // which Euler angle the word turns
    if (dir == "cl" || dir == "ncl")
        axis = 2;
    else if (dir == "xcl" || dir == "xncl")
        axis = 0;
    else if (dir == "ycl" || dir == "yncl")
        axis = 1;
    else
        return;

    if (target < 0) target += 360.0f;
    float r = speed / 3.95f * 0.1f;  // degrees per call
    float x = ballX(ball);
    if (x < start) return;

    // Angles read back in [0, 360); the difference is plain arithmetic, no wrap-around, so a
    // target near the seam is only caught from one side.
    float a = G->eulerAngles()[axis];
    float d = a - target;
    if (d < 3.0f && d > -3.0f && x >= end) {
        Vec3 settled{};
        settled[axis] = target;
        G->setEulerAngles(settled);
        return;
    }
    if (dir == "cl")
        G->setEulerAngles({0, 0, a - r});
    else if (dir == "ncl")
        G->setEulerAngles({0, 0, a + r});
    else if (dir == "ycl")
        G->setEulerAngles({0, a + r, 0});
    else if (dir == "yncl")
        G->setEulerAngles({0, a - r, 0});
    else if (dir == "xcl")
        G->rotate({-r, 0, 0});  // about the object's own x axis, keeping the rest of its turn
    else
        G->rotate({r, 0, 0});
}

void magic_moves::popText(GameObject* ball, Component* T, float start, float end) {
    popText(ball, T ? T->gameObject() : nullptr, start, end);
}

void magic_moves::popText(GameObject* ball, GameObject* label, float start, float end) {
    if (!ball || !label) return;
    constexpr float kStep = 0.025f;  // uniform scale per call
    // Both branches below use the scale read here. Nothing clamps: growth stops at the first
    // value >= 1 (about 1.025 after 41 calls), and the last shrinking call leaves about
    // -0.025 for one call, which the next call's snap turns into 0.
    float s = label->localScale().x;
    if (s < 0.01f) label->setLocalScale({0, 0, 0});
    float x = ballX(ball);
    if (start < x && x < end && s < 1.0f) {
        float g = s + kStep;
        label->setLocalScale({g, g, g});
    }
    if (x > end && s > 0.0f) {
        float g = s - kStep;
        label->setLocalScale({g, g, g});
    }
}

void magic_moves::change_gravity(GameObject* ball, GameObject* cam, std::string_view dir, float from, float to,
                                 float start, float end, float speed) {
    if (!ball || !cam) return;
    auto* bs = ball->getComponent<ball_script>();
    auto* cs = cam->getComponent<camera_script>();
    if (!bs || !cs) return;
    float x = ballX(ball);

    // Vertical following is off while the ball crosses the pad, and back on a little after
    // it; the farther the flip, the later the camera takes over again.
    if (start - 0.5f < x && x < start + 1.5f) cs->follow = false;
    float k = std::fabs(to - from) * 0.133f + 1.234f + start;
    if (k < x && x < k + 0.1f) cs->follow = true;

    if (x < start || x > end) return;
    Vec3 pos = cam->position();
    float p = cam->eulerAngles().x;
    if (dir == "top") {
        bs->gravity = 43;
        cs->gravity_inverse = true;
        // Goal pitch 340 (looking 20 degrees up); the branch on 30 picks the side of the
        // 0/360 seam the camera is on.
        float c = p > 30.0f ? -340.0f : 20.0f;
        setPitch(cam, p - (p + c) / 15.0f * speed);
        // Goal height: below the ceiling by the follow distance and the ball's own height.
        float y = pos.y - (pos.y - (to - (cs->follow_distance + 0.85f))) / 15.0f * speed;
        cam->setPosition({pos.x, y, pos.z});
    } else if (dir == "down") {
        bs->gravity = -43;
        cs->gravity_inverse = false;
        // Goal pitch 20 (looking 20 degrees down), reached from above 30 by way of 380.
        float c = p > 30.0f ? 380.0f : 20.0f;
        setPitch(cam, p + (c - p) / 15.0f * speed);
        float y = pos.y + (cs->follow_distance + 0.85f + to - pos.y) / 15.0f * speed;
        cam->setPosition({pos.x, y, pos.z});
    }
}

void magic_moves::rotateCam(GameObject* ball, GameObject* cam, std::string_view dir, float target, float start,
                            float end, float speed) {
    if (!ball || !cam) return;
    if (target < 0) target += 360.0f;
    float r = speed / 3.95f;  // degrees per call
    float x = ballX(ball);
    if (!(start <= x && x <= end)) return;
    float p = cam->eulerAngles().x;
    // Stops inside the +-2 degree band; it does not settle on the target exactly.
    if (!(p < target - 2.0f || p > target + 2.0f)) return;
    if (dir == "top")
        setPitch(cam, p - r);
    else if (dir == "down")
        setPitch(cam, p + r);
}

void magic_moves::change_fov(GameObject* cam, std::string_view dir, float target, float speed) {
    if (!cam) return;
    Camera* c = cam->getComponent<Camera>();
    if (!c) return;
    float s = speed * 0.01f;  // degrees per call
    if (dir == "increase") {
        if (!(c->fieldOfView < target)) return;
        c->fieldOfView = c->fieldOfView + s;
        if (c->fieldOfView > target) c->fieldOfView = target;
    } else if (dir == "decrease") {
        if (!(c->fieldOfView > target)) return;
        c->fieldOfView = c->fieldOfView - s;
        if (c->fieldOfView < target) c->fieldOfView = target;
    }
}

void magic_moves::blendMaterial(Material* out, const Material* a, const Material* b, float t) {
    if (!out || !a || !b) return;
    out->blendFrom(*a, *b, t);
}

Color magic_moves::blendColor(Color a, Color b, float t) { return blend(a, b, t); }

void magic_moves::setBackground(GameObject* cam, Color c) {
    if (!cam) return;
    if (Camera* camera = cam->getComponent<Camera>()) camera->backgroundColor = c;
}

void magic_moves::blendBackground(GameObject* cam, Color a, Color b, float t) { setBackground(cam, blend(a, b, t)); }
