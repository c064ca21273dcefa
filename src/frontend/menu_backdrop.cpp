#include "frontend/menu_backdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "run/comfort.h"

using namespace zorv;

namespace {
constexpr float kRadius = 0.5f;
constexpr float kHop = 1.0f;        // apex of a hop above the higher of the two tops
constexpr float kTakeOff = 1.2f;    // a hop starts this far before a block's end and lands as far past the next start
constexpr float kBeatDecay = 6.0f;  // the beat's fall per second (e^-6t)
constexpr float kBeatGrow = 0.08f;  // pylons stretch by this share of their height on a beat
}  // namespace

void menu_backdrop::setUp() {
    blocks_.clear();
    pylons_.clear();
    pylonScale_.clear();
    // However many blocks and pylons the scene has: they are found by their names' prefix
    // among the scene's root objects (not looked up one by one until a name is missing).
    for (GameObject* o : engine().activeScene().roots()) {
        const std::string& n = o->name();
        if (n.rfind("menu track ", 0) == 0) {
            const Vec3 p = o->position(), s = o->localScale();
            blocks_.push_back({p.x - s.x / 2, p.x + s.x / 2, p.y + s.y / 2});
        } else if (n.rfind("menu pylon ", 0) == 0) {
            pylons_.push_back(o);
            pylonScale_.push_back(o->localScale());
        }
    }
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.x0 < b.x0; });
    x_ = ball ? ball->position().x : 0;
    camOffset_ = (cam && ball) ? cam->position() - ball->position() : Vec3{};
    t_ = 0;
}

float menu_backdrop::heightAt(float x) const {
    if (blocks_.empty()) return kRadius;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        const bool lastBlock = i + 1 == blocks_.size();
        if (!lastBlock) {
            const Block& n = blocks_[i + 1];
            const float a = b.x1 - kTakeOff, e = n.x0 + kTakeOff;
            if (x >= a && x <= e) {
                // A parabola through both ends with its top kHop above the higher block.
                const float y0 = b.top + kRadius, y1 = n.top + kRadius;
                const float apex = std::max(y0, y1) + kHop;
                const float u = (x - a) / (e - a);
                // Quadratic Bezier with its control point set so the curve peaks near apex.
                const float c = 2 * apex - 0.5f * (y0 + y1);
                return (1 - u) * (1 - u) * y0 + 2 * u * (1 - u) * c + u * u * y1;
            }
        }
        if (x >= b.x0 - kTakeOff && x <= b.x1) return b.top + kRadius;
    }
    return blocks_.back().top + kRadius;
}

float menu_backdrop::beat(double seconds) const {
    if (bpm <= 0) return 0;
    const double period = 60.0 / bpm;
    const double since = std::fmod(seconds, period);
    return static_cast<float>(std::exp(-kBeatDecay * since));
}

void menu_backdrop::update() {
    if (!ball || blocks_.empty()) return;
    const float dt = time().deltaTime;
    t_ += dt;
    const float start = blocks_.front().x0 + 1, end = blocks_.back().x1 - 1;
    x_ += speed * dt;
    if (x_ > end) x_ = start;  // the run starts over; the fog hides the far end
    const Vec3 at{x_, heightAt(x_), ball->position().z};
    ball->setPosition(at);
    // Rolls without slipping: the angle is the distance over the radius.
    ball->setEulerAngles({0, 0, -x_ / kRadius * 57.29578f});
    if (cam) {
        // The camera keeps its offset in x and eases after the ball, so a restart glides back.
        const Vec3 want = at + camOffset_;
        const Vec3 c = cam->position();
        const float k = std::min(1.0f, dt * 2.5f);
        cam->setPosition({c.x + (want.x - c.x) * k, c.y, c.z});
    }
    // The pylons stretch on every beat; a steady glow instead for players who turned flashes off.
    const float pulse = comfort::flashesOn() ? beat(t_) : 0;
    for (size_t i = 0; i < pylons_.size(); ++i) {
        const Vec3 s = pylonScale_[i];
        pylons_[i]->setLocalScale({s.x, s.y * (1 + kBeatGrow * pulse), s.z});
    }
}

ZORV_REGISTER_SCRIPT(menu_backdrop, 0);
