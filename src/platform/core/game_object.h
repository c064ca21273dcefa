// A scene object: a name, an active flag, a place in the hierarchy, a transform and
// its components. Objects are owned by their scene (or by the template library) and
// addressed by raw pointer; a destroyed object stays valid until the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reference_audit.h"

namespace zorv {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name = "object");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Physics layer, 0..31. Layer kIgnoreRaysLayer is skipped by ray tests.
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // ---- activity ----
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);  // show / hide

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Direct child by name, or nullptr.
    GameObject* findChild(std::string_view name) const;
    // keepWorld: the object stays where it is in the world (local values are recomputed).
    void setParent(GameObject* parent, bool keepWorld = true);
    Scene* scene() const { return scene_; }

    // ---- transform ----
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void setPosition(Vec3 p);
    Quat rotation() const;  // world
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().euler(); }  // degrees in [0, 360)
    void setEulerAngles(Vec3 deg) { setRotation(Quat::fromEuler(deg)); }
    Vec3 localEulerAngles() const { return localRot_.euler(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::fromEuler(deg)); }
    // Relative turn by Euler degrees, about the object's own axes (world axes if worldSpace).
    void rotate(Vec3 degrees, bool worldSpace = false);
    // Product of the scales up the hierarchy (exact for unrotated parents).
    Vec3 lossyScale() const;
    // Local point -> world point.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Bumped on every change of this object's or any ancestor's transform.
    uint64_t transformVersion() const { return transformVersion_; }
    // A watching component's onTransformChanged runs on each bump of the version. Engine
    // components only; a component unwatches before it leaves the object.
    void watchTransform(Component* c);
    void unwatchTransform(Component* c);

    // ---- components ----
    // A miss is written down while the reference audit is on (reference_audit.h): the
    // content check treats a component a script asks for as one the scene must have.
    template <class T>
    T* getComponent() const {
        if (auto* t = firstComponent<T>()) return t;
        if (ReferenceAudit::on()) ReferenceAudit::missingComponent(name_, typeid(T).name());
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = firstInTree<T>(includeInactive)) return t;
        if (ReferenceAudit::on()) ReferenceAudit::missingComponent(name_, typeid(T).name());
        return nullptr;
    }
    // For code to which the component is optional (a probe): a miss is no fault.
    template <class T>
    T* findComponent() const {
        return firstComponent<T>();
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // Adds an already built component (scene loader, template copies).
    Component* attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- lifetime ----
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }

private:
    template <class T>
    T* firstComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* firstInTree(bool includeInactive) const {
        if (auto* t = firstComponent<T>()) return t;
        for (auto* ch : children_)
            if (includeInactive || ch->activeSelf())
                if (auto* t = ch->firstInTree<T>(includeInactive)) return t;
        return nullptr;
    }

    friend class Scene;
    friend class Component;
    void markTransformChanged();
    void propagateActivity();
    void setSceneRecursive(Scene* s);

    std::string name_;
    int layer_ = 0;
    bool active_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Scene* scene_ = nullptr;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t transformVersion_ = 1;
    std::vector<Component*> transformWatchers_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Ray tests skip colliders on this layer (decorations, trigger volumes).
constexpr int kIgnoreRaysLayer = 2;

}  // namespace zorv
