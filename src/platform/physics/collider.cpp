/*
 * Gives boxes and spheres their geometry and ties them to the physics world. Activation adds a
 * collider to the world, which builds its Bullet shape through makeShape(); later transform
 * changes and material access only queue it, and the world catches up before its next step or ray.
 * Bounds and point tests read the object's transform directly, so they are current even while a
 * refresh is waiting.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace zorv {

Collider::Collider() = default;
Collider::~Collider() = default;

// Copies the settings only. The shape, the static object and the place in the world stay at their
// defaults, so the copy joins the world through its own activation.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger(o.isTrigger), center(o.center), material_(o.material_) {}

RigidBody* Collider::attachedRigidBody() const { return gameObject() ? gameObject()->findComponent<RigidBody>() : nullptr; }

void Collider::onActivate() { physics().addCollider(this); }
void Collider::onDeactivate() { physics().removeCollider(this); }
void Collider::onTransformChanged() { physics().queueRefresh(this); }

// Queued before the caller writes, which works because the refresh compares values later, when it
// runs.
PhysicsMaterial& Collider::material() {
    physics().queueRefresh(this);
    return material_;
}

namespace {
// World-space box of a local box (centre c, half size h) under the object's transform.
Bounds orientedBox(const GameObject* o, Vec3 c, Vec3 h) {
    Quat r = o->rotation();
    Vec3 s = o->lossyScale();
    Vec3 hs{std::fabs(h.x * s.x), std::fabs(h.y * s.y), std::fabs(h.z * s.z)};
    Vec3 ax = r.rotate({1, 0, 0}), ay = r.rotate({0, 1, 0}), az = r.rotate({0, 0, 1});
    // Each world axis sums what the three rotated half sizes reach along it. Half sizes (2, 1, 1)
    // turned 90 degrees about z give (1, 2, 1).
    Vec3 e{std::fabs(ax.x) * hs.x + std::fabs(ay.x) * hs.y + std::fabs(az.x) * hs.z,
           std::fabs(ax.y) * hs.x + std::fabs(ay.y) * hs.y + std::fabs(az.y) * hs.z,
           std::fabs(ax.z) * hs.x + std::fabs(ay.z) * hs.y + std::fabs(az.z) * hs.z};
    return {o->transformPoint(c), e};
}
float maxAbsScale(const GameObject* o) {
    Vec3 s = o->lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

Bounds BoxCollider::bounds() const { return orientedBox(gameObject(), center, size * 0.5f); }

bool BoxCollider::containsPoint(Vec3 world) const {
    // Tested in local space, so the size is used unscaled and the tolerance is in local units.
    Vec3 local = gameObject()->inverseTransformPoint(world) - center;
    Vec3 h = size * 0.5f;
    // A hair of tolerance so that a point on the surface counts as inside.
    constexpr float eps = 1e-5f;
    return std::fabs(local.x) <= std::fabs(h.x) + eps && std::fabs(local.y) <= std::fabs(h.y) + eps &&
           std::fabs(local.z) <= std::fabs(h.z) + eps;
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape() const {
    Vec3 h = size * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)));
    return shape;
}

Bounds SphereCollider::bounds() const {
    // The largest axis matches scalesUniformly(): radius 0.5 under scale (1, 3, 2) gives 1.5.
    float r = radius * maxAbsScale(gameObject());
    return {gameObject()->transformPoint(center), {r, r, r}};
}

bool SphereCollider::containsPoint(Vec3 world) const {
    float r = radius * maxAbsScale(gameObject());
    return length(world - gameObject()->transformPoint(center)) <= r + 1e-5f;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape() const { return std::make_unique<btSphereShape>(radius); }

ZORV_REGISTER_COMPONENT(BoxCollider);
ZORV_REGISTER_COMPONENT(SphereCollider);

}  // namespace zorv
