/*
 * Owns its objects through objects_, while parent and child links are plain pointers beside it.
 * Destruction has two phases: destroy() marks and unlinks a tree, and collectDestroyed() frees it
 * later, so pointers to it stay valid in between. instantiate() copies a tree in several passes
 * with script creation held back, and transfer() hands ownership to another scene. All four bump
 * the shared script epoch when they change something, so that a gathered script list is known to
 * be stale.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <functional>

#include "platform/content/registry.h"
#include "platform/core/script.h"

namespace zorv {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {
    bumpScriptEpoch();
}

Scene::~Scene() { clear(); }

GameObject* Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->scene_ = this;
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

GameObject* Scene::instantiate(const GameObject* original, GameObject* parent) {
    beginDeferCreation();
    RemapTable table;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Copy the tree shape and transforms first (inactive), then components, so that
    // nothing goes live before the references are redirected.
    std::function<GameObject*(const GameObject*, GameObject*)> copyTree = [&](const GameObject* src,
                                                                              GameObject* dstParent) {
        GameObject* dst = create(src->name_, dstParent);
        dst->layer_ = src->layer_;
        dst->active_ = false;
        dst->localPos_ = src->localPos_;
        dst->localRot_ = src->localRot_;
        dst->localScale_ = src->localScale_;
        table.objects[src] = dst;
        // Parents enter the list before their children, which the later passes rely on for their
        // top-down order.
        pairs.emplace_back(src, dst);
        for (auto* ch : src->children_)
            if (!ch->destroyed_) copyTree(ch, dst);
        return dst;
    };
    GameObject* root = copyTree(original, parent);
    auto& reg = ComponentRegistry::instance();
    for (auto& [src, dst] : pairs) {
        for (auto& c : src->components_) {
            auto copy = reg.clone(*c);
            // A component the registry gives no copy for is left out of both the new object and
            // the table.
            if (!copy) continue;
            table.components[c.get()] = copy.get();
            copy->object_ = dst;
            copy->live_ = false;
            dst->components_.push_back(std::move(copy));
        }
    }
    // This needs the finished table: a component on the first object may refer to one on the last,
    // which has no copy until the loop above ends.
    for (auto& [src, dst] : pairs)
        for (auto& c : dst->components_)
            if (c->type_)
                for (auto& f : c->type_->fields)
                    if (f.remap) f.remap(*c, table);
    bumpScriptEpoch();
    // onAttach runs only after every copied reference has been redirected, so it does not see
    // fields still waiting for their remap.
    for (auto& [src, dst] : pairs) {
        for (auto& c : dst->components_) c->onAttach();
    }
    // Restore the activity flags top-down; this brings the copy live.
    for (auto& [src, dst] : pairs) dst->active_ = src->active_;
    // Under an inactive parent the copy keeps its own flags, but nothing is propagated now.
    if (parent == nullptr || parent->activeInHierarchy()) root->propagateActivity();
    // Runs the queued onCreate calls, unless an outer deferral or a running flush is in charge. In
    // those cases the caller gets the copy back before its scripts are created.
    endDeferCreation();
    return root;
}

void Scene::destroy(GameObject* root) {
    if (!root || root->destroyed_) return;
    // Children are marked before their parent, so their onDestroyed runs first. On each object,
    // all components are refreshed before the first onDestroyed call.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        for (auto* ch : o->children_) mark(ch);
        o->destroyed_ = true;
        for (auto& c : o->components_) c->refreshLive();
        for (auto& c : o->components_) c->onDestroyed();
    };
    mark(root);
    if (root->parent_) {
        // Only the root is cut from its parent; links inside the tree stay until the objects are
        // freed.
        auto& sib = root->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
        root->parent_ = nullptr;
    }
    pendingCollect_ = true;
    bumpScriptEpoch();
}

void Scene::collectDestroyed() {
    if (!pendingCollect_) return;
    pendingCollect_ = false;
    // The queue holds raw pointers and asks each script for its object, so it must be purged
    // before the objects are freed below.
    creationQueue_.erase(std::remove_if(creationQueue_.begin(), creationQueue_.end(),
                                        [](Script* s) { return s->gameObject()->destroyed(); }),
                         creationQueue_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                   objects_.end());
    // The engine's script list still points at the freed scripts.
    bumpScriptEpoch();
}

void Scene::transfer(GameObject* root, Scene& to) {
    // The parent stays behind in this scene, so the link to it is cut before the tree moves.
    if (root->parent_) root->setParent(nullptr, true);
    std::vector<GameObject*> tree;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        tree.push_back(o);
        for (auto* c : o->children_) collect(c);
    };
    collect(root);
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        // Only the owning pointer moves; the object keeps its address, so links within the tree
        // remain valid.
        to.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &to;
        o->persistent_ = true;
    }
    bumpScriptEpoch();
}

void Scene::clear() {
    // Destroying each root reaches its children too, so the onDestroyed calls come before objects_
    // is emptied.
    for (auto& o : objects_)
        if (!o->parent_) destroy(o.get());
    creationQueue_.clear();
    objects_.clear();
    pendingCollect_ = false;
}

void Scene::queueCreation(Script* s) {
    creationQueue_.push_back(s);
    flushCreations();
}

void Scene::flushCreations() {
    // An onCreate that queues more scripts comes back here and returns at once. The outer loop
    // reads the queue's size afresh on each pass, so it reaches the new entries in order.
    if (deferCreation_ > 0 || flushing_) return;
    flushing_ = true;
    // onCreate may instantiate more objects, which append to the queue.
    for (size_t i = 0; i < creationQueue_.size(); ++i) {
        Script* s = creationQueue_[i];
        // A script switched off and on again during a deferral can be queued twice; the second
        // entry is skipped here.
        if (s->created_ || s->gameObject()->destroyed()) continue;
        // Set before the call, so that a script reactivated by its own onCreate is not queued
        // again.
        s->created_ = true;
        s->onCreate();
    }
    creationQueue_.clear();
    flushing_ = false;
}

void Scene::endDeferCreation() {
    if (deferCreation_ > 0) --deferCreation_;
    flushCreations();
}

}  // namespace zorv
