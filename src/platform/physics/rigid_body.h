// A dynamic body (the ball). It uses the collider on its own object. World gravity is
// off: scripts add their own force each step. Rigid bodies never sleep.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btRigidBody;
class btMotionState;

namespace zorv {

class Collider;

// Constraint set: which axes the body may not move along or turn about.
enum Constraints : unsigned {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// Throws std::invalid_argument naming an unknown constraint.
unsigned constraintsFromNames(const std::vector<std::string>& names);

class RigidBody : public Component {
public:
    RigidBody();
    RigidBody(const RigidBody& o);
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float m);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // A continuous force (units: mass * units/s^2), applied over the next physics step and
    // divided by the mass: v += F / m * dt. Forces added in one step accumulate.
    void addForce(Vec3 f) { force_ += f; }
    // An instant change of momentum: v += J / m.
    void addImpulse(Vec3 j);

    unsigned constraints() const { return constraints_; }
    // Replaces the whole constraint set.
    void setConstraints(unsigned c);

    template <class F>
    static void describe(F& f) {
        f.property("mass", +[](RigidBody& b, float m) { b.setMass(m); });
        // ["FreezeRotation", "FreezePositionZ", ...]
        f.property("constraints", +[](RigidBody& b, std::vector<std::string> names) { b.setConstraints(constraintsFromNames(names)); });
    }

    // ---- physics internals ----
    btRigidBody* body() const { return body_.get(); }
    Collider* collider() const { return collider_; }
    Vec3 pendingForce() const { return force_; }
    void clearForce() { force_ = {}; }

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    friend class PhysicsWorld;
    void applyFactors();
    float mass_ = 1.0f;
    unsigned constraints_ = ConstraintsNone;
    Vec3 force_{};
    Vec3 pendingVelocity_{};  // held while the body is not in the world
    Vec3 pendingAngular_{};
    Collider* collider_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btMotionState> motion_;
    uint64_t syncedVersion_ = 0;
};

}  // namespace zorv
