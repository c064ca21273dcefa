/*
 * Ray and height tests that tell a ball controller whether the ball stands on a floor or has died.
 */
#include "run/ball_probes.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

using namespace zorv;

namespace {
constexpr int kGravityChangeWindow = 20;
bool ray(Vec3 origin, Vec3 dir, float length) { return physics().raycast(origin, dir, length); }
}  // namespace

void stepGravityWindow(float gravity, float& previous, int& c) {
    // A change sets c to 20 and the same call lowers it to 19, so the impact probes stay off for
    // 19 steps and work again on the 20th.
    if (gravity != previous) c = kGravityChangeWindow;
    previous = gravity;
    if (c > 0) --c;
}

bool groundedAt(Vec3 p, float distToGround, float gravity) {
    Vec3 dir = gravity < 0 ? Vec3{0, -1, 0} : Vec3{0, 1, 0};
    return ray({p.x - 0.3f, p.y, p.z}, dir, distToGround + 0.17f);
}

bool runDeathProbes(const BallProbes& b) {
    const Vec3 p = b.position;
    const Vec3 low{p.x, p.y - 0.25f, p.z};
    const Vec3 high{p.x, p.y + 0.25f, p.z};
    const Vec3 rear{p.x - 0.2f, p.y, p.z};
    const Vec3 front{p.x + 0.2f, p.y, p.z};
    const Vec3 foot{p.x, p.y - 0.33f, p.z};
    const float len = b.distToGround + 0.1f;
    bool hit = false;
    auto die = [&hit](const char* code) {
        hit = true;
        logLine(code);
    };
    // Skipped while grounded; the high ray below has no such exception.
    if (!b.grounded && ray(low, {1, 0, 0}, len)) die("111111");
    if (ray(high, {1, 0, 0}, len)) die("222222");
    if (p.y < b.minH || p.y > b.maxH) die("333333");
    if (ray(foot, {0, 0, -1}, len)) die("66666");
    if (ray(foot, {0, 0, 1}, len)) die("66666");
    // The impact probes look away from the current floor: up here, down in the next one. Both need
    // c at 0.
    if (b.c == 0 && b.gravity < 0 && (ray(rear, {0, 1, 0}, len) || ray(front, {0, 1, 0}, len))) die("44444");
    if (b.c == 0 && b.gravity > 0 && (ray(rear, {0, -1, 0}, len) || ray(front, {0, -1, 0}, len))) die("55555");
    return hit;
}
