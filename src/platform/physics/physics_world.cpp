#include "platform/physics/physics_world.h"

#include <algorithm>
#include <new>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace zorv {

namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 zv(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }

btTransform worldTransformOf(const Collider& c) {
    const GameObject* o = c.gameObject();
    Quat r = o->rotation();
    Vec3 p = o->transformPoint(c.center);
    return btTransform(bt(r), bt(p));
}

// Nearest hit that passes the game's ray rules.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
    FilteredRay(const btVector3& from, const btVector3& to, Vec3 origin, uint32_t mask)
        : ClosestRayResultCallback(from, to), origin_(origin), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* c = static_cast<Collider*>(obj->getUserPointer());
        if (!c) return false;
        if (c->isTrigger) return false;
        int layer = c->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(mask_ & (1u << layer))) return false;
        if (c->containsPoint(origin_)) return false;
        return true;
    }
    Vec3 origin_;
    uint32_t mask_;
};

// Contact response follows each collider's isTrigger as it stands, so a script that turns a
// collider into a trigger needs no refresh of Bullet's flags before the next contact.
struct TriggerAwareDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    static bool trigger(const btCollisionObject* o) {
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        return c && c->isTrigger;
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        if (trigger(a) || trigger(b)) return false;
        return btCollisionDispatcher::needsResponse(a, b);
    }
};

}  // namespace

// The collision configuration owns Bullet's pools (contact manifolds, collision algorithms)
// and its dispatch table. They hold nothing of a world once its objects are gone, so one
// configuration serves every world of the launch instead of being rebuilt (and its pools
// touched page by page) on every scene load.
//
// Static collision objects live side by side in chunks of our own, the way an array of them
// would: Bullet walks every collision object several times a step (bounding boxes, islands,
// kinematic state), and objects scattered among the scene's other allocations made those
// walks markedly slower than over the same objects in a row. A pool that empties (a scene
// load) starts again from its first slot, so each scene's objects are in join order.
struct PhysicsWorld::Pools {
    btDefaultCollisionConfiguration config;

    static constexpr size_t kPerChunk = 512;
    struct alignas(16) Slot {
        unsigned char bytes[sizeof(btCollisionObject)];
    };
    std::vector<std::unique_ptr<Slot[]>> chunks;
    std::vector<Slot*> freed;
    size_t used = 0;  // slots handed out from the chunks, in order
    size_t live = 0;

    btCollisionObject* newStatic() {
        Slot* slot;
        if (!freed.empty()) {
            slot = freed.back();
            freed.pop_back();
        } else {
            if (used == chunks.size() * kPerChunk) chunks.push_back(std::make_unique<Slot[]>(kPerChunk));
            slot = &chunks[used / kPerChunk][used % kPerChunk];
            ++used;
        }
        ++live;
        return new (slot->bytes) btCollisionObject();
    }
    void deleteStatic(btCollisionObject* o) {
        o->~btCollisionObject();
        freed.push_back(reinterpret_cast<Slot*>(o));
        if (--live == 0) freed.clear(), used = 0;
    }
};

struct PhysicsWorld::Impl {
    TriggerAwareDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    explicit Impl(btDefaultCollisionConfiguration& config)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(btVector3(0, 0, 0));
        // Static colliders sleep and are refreshed one by one when a script moves them.
        world.setForceUpdateAllAabbs(false);
        // Push penetration out at once and without adding real velocity (split impulses with no
        // threshold, strong error reduction): the ball brushing a block's edge then keeps its line
        // instead of being nudged aside, which matters because its probes read exact positions.
        btContactSolverInfo& si = world.getSolverInfo();
        si.m_splitImpulse = 1;
        si.m_splitImpulsePenetrationThreshold = 0.0f;
        si.m_erp2 = 0.9f;
        si.m_erp = 0.9f;
    }
};

PhysicsWorld::PhysicsWorld() : pools_(std::make_unique<Pools>()), impl_(std::make_unique<Impl>(pools_->config)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto* b : std::vector<RigidBody*>(bodies_)) removeBody(b);
    for (auto* c : std::vector<Collider*>(colliders_)) removeCollider(c);
}

btDiscreteDynamicsWorld* PhysicsWorld::bullet() const { return &impl_->world; }

bool PhysicsWorld::reset() {
    if (!colliders_.empty() || !bodies_.empty()) return false;
    impl_.reset();
    impl_ = std::make_unique<Impl>(pools_->config);
    return true;
}

uint32_t PhysicsWorld::defaultRayMask() { return ~(1u << kIgnoreRaysLayer); }

static void applyShapeScale(Collider& c) {
    Vec3 s = c.gameObject()->lossyScale();
    btVector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    if (c.scalesUniformly()) {
        float m = std::max({scale.x(), scale.y(), scale.z()});
        scale = btVector3(m, m, m);
    }
    if (c.shape()->getLocalScaling() != scale) c.shape()->setLocalScaling(scale);
}

static void applySurface(const Collider& c, btCollisionObject& o) {
    o.setFriction(c.material().dynamicFriction);
    o.setRestitution(c.material().bounciness);
    int flags = o.getCollisionFlags();
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
}

void PhysicsWorld::addCollider(Collider* c) {
    if (c->worldIndex_ >= 0) return;
    c->worldIndex_ = static_cast<long>(colliders_.size());
    c->joinOrder_ = ++joins_;
    colliders_.push_back(c);
    c->gameObject()->watchTransform(c);
    if (!c->shape_) c->shape_ = c->makeShape();
    applyShapeScale(*c);
    if (RigidBody* rb = c->attachedRigidBody(); rb && rb->body_) {
        // The body was waiting for its collider.
        removeBody(rb);
        addBody(rb);
        return;
    }
    if (c->attachedRigidBody()) return;  // the body builds itself around the shape when it goes live
    c->static_ = pools_->newStatic();
    c->static_->setCollisionShape(c->shape_.get());
    c->static_->setUserPointer(c);
    c->static_->setWorldTransform(worldTransformOf(*c));
    c->static_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Asleep, Bullet leaves its bounding box alone every step; syncTransforms refreshes it when
    // the collider moves. (Awake, every static box would be refreshed and moved in the
    // broadphase on every step.)
    c->static_->setActivationState(ISLAND_SLEEPING);
    applySurface(*c, *c->static_);
    c->syncedVersion_ = c->gameObject()->transformVersion();
    c->syncedMaterial_ = c->material_;
    c->syncedTrigger_ = c->isTrigger;
    impl_->world.addCollisionObject(c->static_, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::removeCollider(Collider* c) {
    if (c->worldIndex_ < 0) return;
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(c->worldIndex_)] = last;
    last->worldIndex_ = c->worldIndex_;
    colliders_.pop_back();
    c->worldIndex_ = -1;
    c->gameObject()->unwatchTransform(c);
    if (c->queued_) {
        refresh_.erase(std::find(refresh_.begin(), refresh_.end(), c));
        c->queued_ = false;
    }
    if (c->static_) {
        impl_->world.removeCollisionObject(c->static_);
        pools_->deleteStatic(c->static_);
        c->static_ = nullptr;
    }
    if (RigidBody* rb = c->attachedRigidBody(); rb && rb->body_) removeBody(rb), rb->collider_ = nullptr;
}

void PhysicsWorld::addBody(RigidBody* b) {
    Collider* c = b->gameObject()->findComponent<Collider>();
    if (!c || c->worldIndex_ < 0) {
        // No live collider yet: the body joins when its collider does.
        if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
        return;
    }
    if (c->static_) {
        impl_->world.removeCollisionObject(c->static_);
        pools_->deleteStatic(c->static_);
        c->static_ = nullptr;
    }
    b->collider_ = c;
    btVector3 inertia(0, 0, 0);
    c->shape_->calculateLocalInertia(b->mass_, inertia);
    btTransform t = worldTransformOf(*c);
    b->motion_ = std::make_unique<btDefaultMotionState>(t);
    btRigidBody::btRigidBodyConstructionInfo info(b->mass_, b->motion_.get(), c->shape_.get(), inertia);
    info.m_friction = c->material_.dynamicFriction;
    info.m_restitution = c->material_.bounciness;
    b->body_ = std::make_unique<btRigidBody>(info);
    b->body_->setUserPointer(c);
    b->body_->setActivationState(DISABLE_DEACTIVATION);
    b->body_->setLinearVelocity(bt(b->pendingVelocity_));
    b->body_->setAngularVelocity(bt(b->pendingAngular_));
    b->body_->setDamping(0, 0);
    b->applyFactors();
    applySurface(*c, *b->body_);
    impl_->world.addRigidBody(b->body_.get());
    b->syncedVersion_ = b->gameObject()->transformVersion();
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void PhysicsWorld::removeBody(RigidBody* b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), b);
    if (it != bodies_.end()) bodies_.erase(it);
    if (b->body_) {
        b->pendingVelocity_ = zv(b->body_->getLinearVelocity());
        b->pendingAngular_ = zv(b->body_->getAngularVelocity());
        impl_->world.removeRigidBody(b->body_.get());
        b->body_.reset();
        b->motion_.reset();
    }
}

void PhysicsWorld::queueRefresh(Collider* c) {
    if (c->worldIndex_ < 0 || c->queued_) return;
    c->queued_ = true;
    refresh_.push_back(c);
}

void PhysicsWorld::syncTransforms() const {
    if (refresh_.empty()) return;
    // In join order, the order of a pass over every collider: the broadphase then sees the
    // same sequence of updates whichever script moved what first.
    if (refresh_.size() > 1)
        std::sort(refresh_.begin(), refresh_.end(), [](const Collider* a, const Collider* b) { return a->joinOrder_ < b->joinOrder_; });
    for (Collider* c : refresh_) {
        c->queued_ = false;
        GameObject* o = c->gameObject();
        bool moved = o->transformVersion() != c->syncedVersion_;
        bool surface = c->isTrigger != c->syncedTrigger_ ||
                       c->material_.dynamicFriction != c->syncedMaterial_.dynamicFriction ||
                       c->material_.bounciness != c->syncedMaterial_.bounciness;
        if (!moved && !surface) continue;
        btCollisionObject* obj = c->static_;
        RigidBody* rb = obj ? nullptr : c->attachedRigidBody();
        if (!obj && rb && rb->body_) obj = rb->body_.get();
        if (!obj) continue;
        if (surface) {
            applySurface(*c, *obj);
            c->syncedMaterial_ = c->material_;
            c->syncedTrigger_ = c->isTrigger;
        }
        if (moved) {
            applyShapeScale(*c);
            c->syncedVersion_ = o->transformVersion();
            if (c->static_) {
                c->static_->setWorldTransform(worldTransformOf(*c));
                impl_->world.updateSingleAabb(c->static_);
            } else if (rb && o->transformVersion() != rb->syncedVersion_) {
                // A script teleported the body.
                btTransform t = worldTransformOf(*c);
                rb->body_->setWorldTransform(t);
                rb->body_->setInterpolationWorldTransform(t);
                rb->motion_->setWorldTransform(t);
                rb->syncedVersion_ = o->transformVersion();
                impl_->world.updateSingleAabb(rb->body_.get());
            }
        }
    }
    refresh_.clear();
}

void PhysicsWorld::step(float dt) {
    syncTransforms();
    for (RigidBody* b : bodies_) {
        if (!b->body_) continue;
        b->body_->clearForces();
        b->body_->applyCentralForce(bt(b->force_));
        b->force_ = {};
        // A frozen position axis keeps the body where it is whatever its velocity says.
        btVector3 v = b->body_->getLinearVelocity();
        if (b->constraints_ & FreezePositionX) v.setX(0);
        if (b->constraints_ & FreezePositionY) v.setY(0);
        if (b->constraints_ & FreezePositionZ) v.setZ(0);
        b->body_->setLinearVelocity(v);
    }
    impl_->world.stepSimulation(dt, 0);
    for (RigidBody* b : bodies_) {
        if (!b->body_) continue;
        b->body_->clearForces();
        const btTransform& t = b->body_->getWorldTransform();
        GameObject* o = b->gameObject();
        Vec3 p = zv(t.getOrigin());
        Quat r{t.getRotation().x(), t.getRotation().y(), t.getRotation().z(), t.getRotation().w()};
        // Body origin is the collider centre; move the object so that its centre lands there.
        Vec3 offset = r.rotate(mul(b->collider_->center, o->lossyScale()));
        o->setPosition(p - offset);
        o->setRotation(r);
        b->syncedVersion_ = o->transformVersion();
        b->collider_->syncedVersion_ = o->transformVersion();
    }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, uint32_t layerMask) const {
    Vec3 d = normalize(direction);
    if (maxDistance <= 0 || length(d) == 0) return false;
    syncTransforms();
    btVector3 from = bt(origin), to = bt(origin + d * maxDistance);
    FilteredRay cb(from, to, origin, layerMask);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = zv(cb.m_hitPointWorld);
        hit->normal = zv(cb.m_hitNormalWorld);
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = static_cast<Collider*>(cb.m_collisionObject->getUserPointer());
    }
    return true;
}

PhysicsWorld& physics() {
    // Never destroyed: components may leave the world during static destruction at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

}  // namespace zorv
