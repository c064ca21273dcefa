/*
 * Keeps a dynamic body's mass, velocities and constraints consistent between the component and its
 * Bullet body. Activation registers the component with the physics world and deactivation
 * withdraws it. Without a Bullet body the velocity accessors use the pending values; with one,
 * setters write both and getters read Bullet's, which the simulation changes.
 */
#include "platform/physics/rigid_body.h"

#include <stdexcept>

#include <btBulletDynamicsCommon.h>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace zorv {

// Names combine by OR, so order and duplicates do not matter and an empty list gives 0.
// FreezeRotation (112) with FreezePositionZ (8) gives 120.
unsigned constraintsFromNames(const std::vector<std::string>& names) {
    static const std::pair<const char*, unsigned> table[] = {
        {"None", ConstraintsNone},          {"FreezePositionX", FreezePositionX}, {"FreezePositionY", FreezePositionY},
        {"FreezePositionZ", FreezePositionZ}, {"FreezeRotationX", FreezeRotationX}, {"FreezeRotationY", FreezeRotationY},
        {"FreezeRotationZ", FreezeRotationZ}, {"FreezePosition", FreezePosition},   {"FreezeRotation", FreezeRotation},
        {"FreezeAll", FreezeAll},
    };
    unsigned c = 0;
    for (auto& n : names) {
        bool found = false;
        for (auto& [name, bits] : table)
            if (n == name) c |= bits, found = true;
        if (!found) throw std::invalid_argument("unknown constraint \"" + n + "\"");
    }
    return c;
}

// Reading through velocity() gives the copy the source's current simulated speed, not the last one
// set.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o), mass_(o.mass_), constraints_(o.constraints_), pendingVelocity_(o.velocity()) {}

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::onActivate() { physics().addBody(this); }
void RigidBody::onDeactivate() { physics().removeBody(this); }

void RigidBody::setMass(float m) {
    // Zero, negative and NaN masses become 1e-4: Bullet treats mass 0 as static, and addImpulse
    // divides by the mass.
    mass_ = m > 0 ? m : 1e-4f;
    if (body_ && collider_) {
        btVector3 inertia(0, 0, 0);
        // Inertia depends on both shape and mass, so it is recomputed with each change.
        collider_->shape()->calculateLocalInertia(mass_, inertia);
        body_->setMassProps(mass_, inertia);
    }
}

Vec3 RigidBody::velocity() const {
    if (!body_) return pendingVelocity_;
    const btVector3& v = body_->getLinearVelocity();
    return {v.x(), v.y(), v.z()};
}

void RigidBody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    if (body_) body_->setLinearVelocity(btVector3(v.x, v.y, v.z));
}

Vec3 RigidBody::angularVelocity() const {
    if (!body_) return pendingAngular_;
    const btVector3& v = body_->getAngularVelocity();
    return {v.x(), v.y(), v.z()};
}

void RigidBody::setAngularVelocity(Vec3 w) {
    pendingAngular_ = w;
    if (body_) body_->setAngularVelocity(btVector3(w.x, w.y, w.z));
}

void RigidBody::addImpulse(Vec3 j) { setVelocity(velocity() + j / mass_); }

void RigidBody::setConstraints(unsigned c) {
    constraints_ = c;
    applyFactors();
}

void RigidBody::applyFactors() {
    if (!body_) return;
    unsigned c = constraints_;
    body_->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body_->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // The angular factor only scales later changes, so spin already present on a frozen axis must
    // be zeroed here.
    if (c & FreezeRotation) {
        btVector3 w = body_->getAngularVelocity();
        body_->setAngularVelocity(btVector3(c & FreezeRotationX ? 0 : w.x(), c & FreezeRotationY ? 0 : w.y(),
                                            c & FreezeRotationZ ? 0 : w.z()));
    }
}

ZORV_REGISTER_COMPONENT(RigidBody);

}  // namespace zorv
