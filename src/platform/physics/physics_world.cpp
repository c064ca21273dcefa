#include "platform/physics/physics_world.h"

#include <algorithm>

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

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Impl() {
        world.setGravity(btVector3(0, 0, 0));
        // Static colliders are refreshed one by one when a script moves them.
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

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto* b : std::vector<RigidBody*>(bodies_)) removeBody(b);
    for (auto* c : std::vector<Collider*>(colliders_)) removeCollider(c);
}

btDiscreteDynamicsWorld* PhysicsWorld::bullet() const { return &impl_->world; }

bool PhysicsWorld::reset() {
    if (!colliders_.empty() || !bodies_.empty()) return false;
    impl_.reset();
    impl_ = std::make_unique<Impl>();
    return true;
}

uint32_t PhysicsWorld::defaultRayMask() { return ~(1u << kIgnoreRaysLayer); }

static void applyShapeScale(Collider& c) {
    Vec3 s = c.gameObject()->lossyScale();
    btVector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    if (dynamic_cast<SphereCollider*>(&c)) {
        float m = std::max({scale.x(), scale.y(), scale.z()});
        scale = btVector3(m, m, m);
    }
    if (c.shape()->getLocalScaling() != scale) c.shape()->setLocalScaling(scale);
}

static void applySurface(Collider& c, btCollisionObject& o) {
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
    if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
    colliders_.push_back(c);
    if (!c->shape_) c->shape_ = c->makeShape();
    applyShapeScale(*c);
    if (RigidBody* rb = c->attachedRigidBody(); rb && rb->body_) {
        // The body was waiting for its collider.
        removeBody(rb);
        addBody(rb);
        return;
    }
    if (c->attachedRigidBody()) return;  // the body builds itself around the shape when it goes live
    c->static_ = std::make_unique<btCollisionObject>();
    c->static_->setCollisionShape(c->shape_.get());
    c->static_->setUserPointer(c);
    c->static_->setWorldTransform(worldTransformOf(*c));
    c->static_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    applySurface(*c, *c->static_);
    c->syncedVersion_ = c->gameObject()->transformVersion();
    c->syncedMaterial_ = c->material();
    c->syncedTrigger_ = c->isTrigger;
    impl_->world.addCollisionObject(c->static_.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void PhysicsWorld::removeCollider(Collider* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    if (c->static_) {
        impl_->world.removeCollisionObject(c->static_.get());
        c->static_.reset();
    }
    if (RigidBody* rb = c->attachedRigidBody(); rb && rb->body_) removeBody(rb), rb->collider_ = nullptr;
}

void PhysicsWorld::addBody(RigidBody* b) {
    Collider* c = b->gameObject()->getComponent<Collider>();
    if (!c || std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) {
        // No live collider yet: the body joins when its collider does.
        if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
        return;
    }
    if (c->static_) {
        impl_->world.removeCollisionObject(c->static_.get());
        c->static_.reset();
    }
    b->collider_ = c;
    btVector3 inertia(0, 0, 0);
    c->shape_->calculateLocalInertia(b->mass_, inertia);
    btTransform t = worldTransformOf(*c);
    b->motion_ = std::make_unique<btDefaultMotionState>(t);
    btRigidBody::btRigidBodyConstructionInfo info(b->mass_, b->motion_.get(), c->shape_.get(), inertia);
    info.m_friction = c->material().dynamicFriction;
    info.m_restitution = c->material().bounciness;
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

void PhysicsWorld::syncTransforms() const {
    for (Collider* c : colliders_) {
        GameObject* o = c->gameObject();
        bool moved = o->transformVersion() != c->syncedVersion_;
        bool surface = c->isTrigger != c->syncedTrigger_ ||
                       c->material().dynamicFriction != c->syncedMaterial_.dynamicFriction ||
                       c->material().bounciness != c->syncedMaterial_.bounciness;
        if (!moved && !surface) continue;
        btCollisionObject* obj = c->static_ ? c->static_.get() : nullptr;
        RigidBody* rb = c->attachedRigidBody();
        if (!obj && rb && rb->body_) obj = rb->body_.get();
        if (!obj) continue;
        if (surface) {
            applySurface(*c, *obj);
            c->syncedMaterial_ = c->material();
            c->syncedTrigger_ = c->isTrigger;
        }
        if (moved) {
            applyShapeScale(*c);
            c->syncedVersion_ = o->transformVersion();
            if (c->static_) {
                c->static_->setWorldTransform(worldTransformOf(*c));
                impl_->world.updateSingleAabb(c->static_.get());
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
