// Base of everything that can be attached to a scene object: engine components
// (colliders, renderers, audio sources, UI widgets) and game scripts alike.
#pragma once

#include <string>

namespace zorv {

class GameObject;
struct ComponentType;

class Component {
public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return object_; }
    // Registered type name ("BoxCollider", "ball_script"); empty for unregistered types.
    const std::string& typeName() const;
    const ComponentType* componentType() const { return type_; }

    // A disabled component gets no callbacks and takes no part in physics or rendering.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Component() = default;
    Component(const Component&) = default;  // copying is how templates are instantiated
    Component& operator=(const Component&) = default;

    // Engine hooks. onAttach runs once the component sits on its object; onActivate and
    // onDeactivate follow the object's active-in-hierarchy state and the enabled flag (an engine
    // component registers with its world there); onDestroyed runs before the component is freed.
    virtual void onAttach() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onDestroyed() {}
    // Runs on every change of the object's or an ancestor's transform, for components that
    // asked with GameObject::watchTransform (colliders: physics refreshes only what moved).
    virtual void onTransformChanged() {}

private:
    friend class GameObject;
    friend class ComponentRegistry;
    friend class Scene;
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // onActivate has run without a matching onDeactivate
    void refreshLive();
};

}  // namespace zorv
