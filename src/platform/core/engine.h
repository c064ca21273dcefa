// The engine: owns the scenes, runs the frame, carries out scene loads at the end
// of the frame. One per launch, on one thread.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace zorv {

class Renderer;
class Script;

struct SceneLoadRecord {
    int64_t frame;  // frame number at whose end the load happened (0 for the first scene)
    std::string name;
    int buildIndex;
};

class Engine {
public:
    static Engine& instance();

    // ---- set-up (app) ----
    // Folder that holds scenes/, templates/, materials/, audio/, fonts/ and build.json.
    void setContentRoot(std::filesystem::path root);
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    // Reads build.json; throws std::runtime_error naming the file on errors.
    void loadBuildList();
    // Index = build index; an empty name is a gap (no scene at that index).
    const std::vector<std::string>& buildList() const { return buildList_; }
    bool hasBuildIndex(int index) const;
    // The build index of build.json's first "after_levels" scene: its "after_levels_from",
    // which keeps the indices below it for the menu and the levels; without that key the
    // after-levels scenes follow the "scenes" list directly.
    int firstIndexAfterLevels() const { return firstIndexAfterLevels_; }
    int buildIndexOf(std::string_view scene) const;  // -1 if not in the build list
    // content/scenes/NAME.json exists (a scene that can be loaded by name).
    bool hasScene(std::string_view name) const;
    // A scene made while the game runs (a match track): loading NAME reads this file instead
    // of content/scenes/NAME.json. Its templates still come from the content root.
    void setSceneFile(std::string name, std::filesystem::path file);
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }

    // ---- scenes ----
    // Loads at once (start of a launch, tests). Throws std::runtime_error on content errors.
    void loadSceneNow(std::string_view name);
    void loadSceneNow(int buildIndex);
    // Loads at the end of the current frame; the last request of a frame wins.
    void requestLoad(std::string_view name);
    void requestLoad(int buildIndex);
    bool loadPending() const { return pendingLoad_.has_value(); }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    Scene& templates() { return templates_; }
    // Root of content/templates/NAME.json in the template library, loading it on first use.
    GameObject* templateRoot(std::string_view name);
    const std::vector<SceneLoadRecord>& loadHistory() const { return loadHistory_; }
    // An empty live scene, for tests that build their world in code.
    Scene& resetToEmptyScene(std::string name = "test", int buildIndex = -1);

    // ---- the frame ----
    // One frame of dt seconds (see docs/ARCHITECTURE.md for the order).
    void frame(float dt);
    // Called after every physics step (trace writers, solvers).
    std::function<void()> afterPhysicsStep;
    // Called at the end of every frame, before a pending scene load.
    std::function<void()> endOfFrame;
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Scripts in execution order (running and persistent scenes).
    const std::vector<Script*>& scripts();

private:
    Engine();
    void doLoad(const std::string& name, int buildIndex);
    // Logs and shows that a scene is not on disk, then falls back to the main menu.
    void missingScene(std::string_view name);
    std::vector<std::string> loadingTemplates_;  // templates being loaded, outermost first
    void runPendingSetUps();
    void finishFrame();

    std::filesystem::path contentRoot_;
    std::vector<std::string> buildList_;
    std::vector<std::pair<std::string, std::filesystem::path>> sceneFiles_;
    std::filesystem::path sceneFile(std::string_view name) const;
    int firstIndexAfterLevels_ = 0;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"persistent", -1, true};
    Scene templates_{"templates", -1, false};
    uint64_t templatesGeneration_ = 0;  // the material library's generation they were built in
    struct Pending {
        std::string name;
        int index;
    };
    std::optional<Pending> pendingLoad_;
    std::vector<SceneLoadRecord> loadHistory_;
    std::vector<Script*> scripts_;
    uint64_t scriptsEpoch_ = ~0ull;
    double accumulator_ = 0;
    bool quit_ = false;
};

inline Engine& engine() { return Engine::instance(); }

// ---- what scripts use ----
// First object with this name in the running scene, then among persistent objects; also
// finds inactive objects. nullptr if none.
GameObject* find(std::string_view name);
// Copy of a template or scene object into the running scene.
GameObject* instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
void destroy(GameObject* object);
// Keeps a root object (and its tree) alive across scene loads.
void dontDestroyOnLoad(GameObject* object);
void loadScene(std::string_view name);
void loadScene(int buildIndex);
const std::string& sceneName();
int sceneBuildIndex();
void quitGame();

}  // namespace zorv
