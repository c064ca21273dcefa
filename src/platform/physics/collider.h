// Colliders: boxes and spheres. Without a rigid body on the same object a collider is
// static scenery, asleep in Bullet; a script that moves it updates only its own
// broadphase entry before the next physics step or ray (never a full rebuild).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionShape;
class btCollisionObject;

namespace zorv {

class PhysicsWorld;
class RigidBody;

// Axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y && p.z >= center.z - extents.z && p.z <= center.z + extents.z;
    }
};

// Surface properties. Friction combines by product (Bullet's rule), so a ball with
// friction 0 slides freely on any floor.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;  // 0 ice .. 1 rubber
    float bounciness = 0.0f;       // restitution, 0 no bounce
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;  // no contact response, invisible to ray tests
    Vec3 center{};           // local offset of the shape
    // The writable form queues the collider for the next refresh, so a changed friction
    // reaches Bullet; keep no reference across physics steps.
    PhysicsMaterial& material();
    const PhysicsMaterial& material() const { return material_; }

    // World-space bounding box of the shape as the transform stands now.
    virtual Bounds bounds() const = 0;
    // True if the world point lies inside (or on) the shape.
    virtual bool containsPoint(Vec3 world) const = 0;
    RigidBody* attachedRigidBody() const;

    // ---- physics internals ----
    btCollisionShape* shape() const { return shape_.get(); }
    btCollisionObject* staticObject() const { return static_; }
    // True when the shape takes the largest axis of the object's scale on every axis.
    virtual bool scalesUniformly() const { return false; }

protected:
    Collider();
    Collider(const Collider& o);
    void onActivate() override;
    void onDeactivate() override;
    void onTransformChanged() override;
    // Builds the unscaled Bullet shape; scale is applied as the shape's local scaling.
    virtual std::unique_ptr<btCollisionShape> makeShape() const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    PhysicsMaterial material_;
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject* static_ = nullptr;  // set while static and live; the world's pool owns it
    uint64_t syncedVersion_ = 0;
    PhysicsMaterial syncedMaterial_{-1, -1};
    bool syncedTrigger_ = false;
    // Place in the world's collider list (-1: not in the world), the order in which it
    // joined (refreshes run in that order, as a full pass over the list would), and
    // whether it waits in the world's list of colliders to refresh.
    long worldIndex_ = -1;
    uint64_t joinOrder_ = 0;
    bool queued_ = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // local size, before the object's scale
    Bounds bounds() const override;
    bool containsPoint(Vec3 world) const override;
    template <class F>
    static void describe(F& f) {
        f("size", &BoxCollider::size);
        f("center", &BoxCollider::center);
        f("isTrigger", &BoxCollider::isTrigger);
        f.property("dynamicFriction", +[](BoxCollider& c, float v) { c.material().dynamicFriction = v; });
    }

protected:
    std::unique_ptr<btCollisionShape> makeShape() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local radius, scaled by the largest axis of the object's scale
    Bounds bounds() const override;
    bool containsPoint(Vec3 world) const override;
    template <class F>
    static void describe(F& f) {
        f("radius", &SphereCollider::radius);
        f("center", &SphereCollider::center);
        f("isTrigger", &SphereCollider::isTrigger);
        f.property("dynamicFriction", +[](SphereCollider& c, float v) { c.material().dynamicFriction = v; });
    }

protected:
    std::unique_ptr<btCollisionShape> makeShape() const override;

public:
    bool scalesUniformly() const override { return true; }
};

}  // namespace zorv
