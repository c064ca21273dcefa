// The physics world on Bullet. One per launch; colliders and bodies join it while
// their objects are live.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

class btDiscreteDynamicsWorld;

namespace zorv {

class Collider;
class RigidBody;

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;  // from the ray origin, in units
    Collider* collider = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Ray from origin along direction (normalised here) over maxDistance units. Skips triggers,
    // colliders on layers outside layerMask (kIgnoreRaysLayer is outside the default mask) and
    // every collider that contains the origin. Returns the nearest hit.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit = nullptr,
                 uint32_t layerMask = defaultRayMask()) const;
    static uint32_t defaultRayMask();

    // One fixed step: moved colliders update their broadphase entries, bodies moved by scripts
    // are teleported, forces are applied, Bullet integrates, transforms are written back.
    void step(float dt);
    // The first half of step(), also run before ray tests so that rays see moved colliders:
    // refreshes the colliders queued since the last call (moved, or their material written),
    // never a pass over the whole world.
    void syncTransforms() const;

    // ---- component internals ----
    void addCollider(Collider* c);
    void removeCollider(Collider* c);
    void addBody(RigidBody* b);
    void removeBody(RigidBody* b);
    void queueRefresh(Collider* c);  // no-op unless c is in the world
    btDiscreteDynamicsWorld* bullet() const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    // Replaces the Bullet world by a new one, as at launch (the collision configuration and
    // its pools are kept: they hold nothing of an empty world). Bullet keeps state beyond the
    // objects in it (proxy ids and pair order in the broadphase, the contact solver's random
    // seed, pooled manifolds), so a run repeated in one process matches a fresh launch only
    // after a reset. Only an empty world can be reset: returns false and changes nothing
    // while any collider or body is registered.
    bool reset();

private:
    struct Pools;
    struct Impl;
    std::unique_ptr<Pools> pools_;  // before impl_: outlives every world
    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;  // unordered; each knows its place
    mutable std::vector<Collider*> refresh_;
    uint64_t joins_ = 0;
    std::vector<RigidBody*> bodies_;
};

PhysicsWorld& physics();

}  // namespace zorv
