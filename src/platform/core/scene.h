// A scene: the objects of one screen or level. The engine keeps three: the running
// scene, the persistent scene (objects kept alive across loads) and the template
// library (object trees that are only ever copied, never run).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace zorv {

class Script;

class Scene {
public:
    // live: components on its objects take part in the world (physics, rendering, callbacks).
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }

    GameObject* create(std::string name, GameObject* parent = nullptr);
    // First object (in creation order) with this name, active or not; destroyed ones are skipped.
    GameObject* find(std::string_view name) const;
    // Every object with this name.
    std::vector<GameObject*> findAll(std::string_view name) const;
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Deep copy of an object tree (from any scene or the template library) into this scene.
    // References among the copied components that point inside the original tree are
    // redirected to the copies. Scripts on the copy are created once the copy is complete.
    GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr);

    // Marks the tree destroyed now; memory is released by collectDestroyed at frame end.
    void destroy(GameObject* root);
    void collectDestroyed();
    // Moves a root object tree to another scene (keep alive across loads).
    void transfer(GameObject* root, Scene& to);
    // Destroys and frees everything at once (scene unload).
    void clear();

    // While creation is deferred, scripts that become live are queued; ending the deferral
    // runs their onCreate in queue order. Nested deferrals are counted.
    void beginDeferCreation() { ++deferCreation_; }
    void endDeferCreation();
    void queueCreation(Script* s);
    // Runs queued creations unless deferred.
    void flushCreations();

    // Incremented whenever a script joins or leaves any scene; one counter for all scenes, so
    // that a list of scripts gathered from several scenes knows when it is stale.
    static uint64_t scriptEpoch() { return scriptEpoch_; }
    static void bumpScriptEpoch() { ++scriptEpoch_; }

private:
    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    int deferCreation_ = 0;
    std::vector<Script*> creationQueue_;
    static inline uint64_t scriptEpoch_ = 0;
    bool pendingCollect_ = false;
    bool flushing_ = false;
};

}  // namespace zorv
