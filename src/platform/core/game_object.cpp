/*
 * Keeps a tree of objects consistent. World position, rotation and scale are not stored but worked
 * out on demand from the local values and the chain of parents. A transform change therefore ends
 * in markTransformChanged, which bumps versions and tells watchers through the whole subtree,
 * while an activity change runs down the tree through propagateActivity. Reparenting sets off
 * both, since either result can depend on the ancestors.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"

namespace zorv {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    propagateActivity();
}

// Refreshes this object's components before those of its children. Each child flushes the scene's
// creations before its parent does; an object without a scene skips that step.
void GameObject::propagateActivity() {
    for (auto& c : components_) c->refreshLive();
    for (auto* ch : children_) ch->propagateActivity();
    if (scene_) scene_->flushCreations();
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

// The world pose is read before the links change, because the same calls would afterwards go
// through the new parent. With keepWorld false the local values stay, so the object takes its
// place relative to the new parent. A null parent makes it a root.
void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so an object is also refused as its own parent. A cycle
    // would make the walks up the parent chain endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: '" + name_ + "' cannot become its own descendant");
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // Divides out the new parent's scale per axis: a world scale of 6 under a parent of 2
            // is stored as 3. A parent axis of zero cannot be undone, so 0 is stored instead of
            // dividing by it.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localScale_ = ws;
        }
    }
    markTransformChanged();
    propagateActivity();
}

void GameObject::markTransformChanged() {
    ++transformVersion_;
    for (auto* w : transformWatchers_) w->onTransformChanged();
    for (auto* c : children_) c->markTransformChanged();
}

void GameObject::watchTransform(Component* c) {
    if (std::find(transformWatchers_.begin(), transformWatchers_.end(), c) == transformWatchers_.end())
        transformWatchers_.push_back(c);
}

void GameObject::unwatchTransform(Component* c) {
    transformWatchers_.erase(std::remove(transformWatchers_.begin(), transformWatchers_.end(), c), transformWatchers_.end());
}

void GameObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markTransformChanged();
}
void GameObject::setLocalRotation(Quat q) {
    localRot_ = q.normalized();
    markTransformChanged();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, then rotates, then translates. With scale 2, no rotation and position 5,
    // local x = 1 becomes 1 * 2 + 5 = 7.
    for (const GameObject* o = this; o; o = o->parent_) p = o->localRot_.rotate(mul(p, o->localScale_)) + o->localPos_;
    return p;
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    // The outermost ancestor is undone first, then each level in reverse order: (7 - 5) / 2 = 1.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRot_.conjugate().rotate(p - localPos_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0,
            localScale_.z != 0 ? p.z / localScale_.z : 0};
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPos_) : localPos_; }

void GameObject::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat GameObject::rotation() const { return parent_ ? (parent_->rotation() * localRot_).normalized() : localRot_; }

void GameObject::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(parent_ ? parent_->rotation().conjugate() * q : q);
}

void GameObject::rotate(Vec3 degrees, bool worldSpace) {
    Quat d = Quat::fromEuler(degrees);
    if (worldSpace)
        setRotation(d * rotation());
    else
        setLocalRotation(localRot_ * d);
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_) s = mul(s, o->localScale_);
    return s;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    if (!raw->type_) ComponentRegistry::instance().stamp(*raw);
    components_.push_back(std::move(c));
    if (auto* s = dynamic_cast<Script*>(raw); s && scene_) scene_->bumpScriptEpoch();
    // The owner and type are set, and the component is in the list, before this hook runs, so it
    // can already look up its object and siblings.
    raw->onAttach();
    raw->refreshLive();
    if (scene_) scene_->flushCreations();
    return raw;
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto* c : children_) c->setSceneRecursive(s);
}

}  // namespace zorv
