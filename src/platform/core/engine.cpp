#include "platform/core/engine.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

namespace zorv {

Engine& Engine::instance() {
    // Never destroyed: objects must not outlive the physics world during static destruction.
    static Engine* e = new Engine();
    return *e;
}

Engine::Engine() : active_(std::make_unique<Scene>("empty", -1, true)) {}

void Engine::setContentRoot(std::filesystem::path root) {
    contentRoot_ = std::move(root);
    materials().setRoot(contentRoot_);
    audioClips().setRoot(contentRoot_);
}

void Engine::loadBuildList() {
    auto file = contentRoot_ / "build.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read (missing file?)");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw std::runtime_error(file.string() + ": /: expected {\"scenes\": [\"name\", ...]}");
    buildList_.clear();
    auto add = [&](const char* key) {
        const auto& list = j[key];
        if (!list.is_array()) throw std::runtime_error(file.string() + ": /" + key + ": expected a list of scene names");
        for (size_t i = 0; i < list.size(); ++i) {
            // null keeps a build index free (a level still being made).
            if (list[i].is_null()) {
                buildList_.emplace_back();
                continue;
            }
            if (!list[i].is_string() || list[i].get<std::string>().empty())
                throw std::runtime_error(file.string() + ": /" + key + "/" + std::to_string(i) +
                                         ": expected a scene name or null");
            buildList_.push_back(list[i].get<std::string>());
        }
    };
    add("scenes");
    firstIndexAfterLevels_ = static_cast<int>(buildList_.size());
    if (j.contains("after_levels_from")) {
        const auto& from = j["after_levels_from"];
        if (!from.is_number_integer() || from.get<long long>() < 0 || from.get<long long>() > 100000)
            throw std::runtime_error(file.string() + ": /after_levels_from: expected a build index");
        firstIndexAfterLevels_ = from.get<int>();
        if (buildList_.size() > static_cast<size_t>(firstIndexAfterLevels_))
            throw std::runtime_error(file.string() + ": /scenes: more than " + std::to_string(firstIndexAfterLevels_) +
                                     " entries leave no room for /after_levels");
    }
    if (j.contains("after_levels")) {
        // Scenes that are neither the menu nor a level take the indices after the levels.
        buildList_.resize(static_cast<size_t>(firstIndexAfterLevels_));
        add("after_levels");
    }
}

bool Engine::hasBuildIndex(int index) const {
    return index >= 0 && index < static_cast<int>(buildList_.size()) && !buildList_[static_cast<size_t>(index)].empty();
}

int Engine::buildIndexOf(std::string_view scene) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (!buildList_[i].empty() && buildList_[i] == scene) return static_cast<int>(i);
    return -1;
}

GameObject* Engine::templateRoot(std::string_view name) {
    // A template that contains itself, directly or through others, would load forever (or,
    // found half-built by name, copy an unfinished tree).
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end()) {
        std::string chain;
        for (const std::string& t : loadingTemplates_) chain += t + " -> ";
        throw std::runtime_error("template cycle: " + chain + std::string(name));
    }
    // Templates are built from the content root's files and hold its materials: a new root or
    // a reset material library makes every one of them stale.
    if (templatesGeneration_ != materials().generation()) {
        templates_.clear();
        templatesGeneration_ = materials().generation();
    }
    for (GameObject* r : templates_.roots())
        if (r->name() == name) return r;
    auto file = contentRoot_ / "templates" / (std::string(name) + ".json");
    if (!std::filesystem::exists(file)) throw std::runtime_error("no template \"" + std::string(name) + "\"");
    loadingTemplates_.emplace_back(name);
    struct Done {
        std::vector<std::string>& v;
        ~Done() { v.pop_back(); }
    } done{loadingTemplates_};
    SceneFileContext ctx;
    ctx.findTemplate = [this](std::string_view n) { return templateRoot(n); };
    GameObject* root = loadTemplateFile(file, templates_, ctx);
    // The library finds templates by root name: the file name is the template's name.
    root->setName(std::string(name));
    return root;
}

void Engine::loadSceneNow(std::string_view name) {
    doLoad(std::string(name), buildIndexOf(name));
}

void Engine::loadSceneNow(int buildIndex) {
    if (!hasBuildIndex(buildIndex))
        throw std::runtime_error("no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                                 std::to_string(buildList_.size()) + ")");
    doLoad(buildList_[static_cast<size_t>(buildIndex)], buildIndex);
}

void Engine::setSceneFile(std::string name, std::filesystem::path file) {
    for (auto& [n, f] : sceneFiles_)
        if (n == name) {
            f = std::move(file);
            return;
        }
    sceneFiles_.emplace_back(std::move(name), std::move(file));
}

std::filesystem::path Engine::sceneFile(std::string_view name) const {
    for (const auto& [n, f] : sceneFiles_)
        if (n == name) return f;
    return contentRoot_ / "scenes" / (std::string(name) + ".json");
}

bool Engine::hasScene(std::string_view name) const {
    if (std::filesystem::exists(sceneFile(name))) return true;
    if (ReferenceAudit::on()) ReferenceAudit::missing("scene", name);
    return false;
}

void Engine::requestLoad(std::string_view name) {
    // A screen that this build does not have must not end the game: say so and go to the
    // main menu instead, so that an exit button never leaves the player stuck.
    if (!hasScene(name)) {
        missingScene(name);
        return;
    }
    pendingLoad_ = Pending{std::string(name), buildIndexOf(name)};
}

void Engine::missingScene(std::string_view name) {
    debugLog().write("no scene \"" + std::string(name) + "\" in this build");
    UiSystem::instance().showNotice("\"" + std::string(name) + "\" is missing from this copy of the game");
    if (!buildList_.empty() && active_->buildIndex() != 0) pendingLoad_ = Pending{buildList_[0], 0};
}

void Engine::requestLoad(int buildIndex) {
    if (!hasBuildIndex(buildIndex)) {
        if (ReferenceAudit::on()) ReferenceAudit::missing("build index", std::to_string(buildIndex));
        // Past the last level of this build, for example: the main menu stands in.
        debugLog().write("no scene at build index " + std::to_string(buildIndex) + " in this build");
        if (hasBuildIndex(0) && active_->buildIndex() != 0) pendingLoad_ = Pending{buildList_[0], 0};
        return;
    }
    // Listed in build.json but gone from disk (a damaged install): the same as a scene the
    // build lacks, never the end of the game.
    const std::string& name = buildList_[static_cast<size_t>(buildIndex)];
    if (!hasScene(name)) {
        missingScene(name);
        return;
    }
    pendingLoad_ = Pending{name, buildIndex};
}

void Engine::doLoad(const std::string& name, int buildIndex) {
    auto file = sceneFile(name);
    if (!std::filesystem::exists(file)) throw std::runtime_error("unknown scene \"" + name + "\" (no " + file.string() + ")");
    // The old scene goes first, so that its colliders leave the world before new ones join.
    active_->clear();
    // A fresh Bullet world for every scene (when nothing persistent holds a collider), so that
    // a run recorded after other scenes replays exactly as it does from a fresh launch.
    physics().reset();
    active_ = std::make_unique<Scene>(name, buildIndex, true);
    accumulator_ = 0;
    SceneFileContext ctx;
    ctx.findTemplate = [this](std::string_view n) { return templateRoot(n); };
    ctx.findExternal = [this](std::string_view n) { return persistent_.find(n); };
    loadSceneFile(file, *active_, ctx);
    loadHistory_.push_back({time().frameCount, name, buildIndex});
    scriptsEpoch_ = ~0ull;
    UiSystem::instance().beginFadeIn();
    UiSystem::instance().resetFocus();
}

Scene& Engine::resetToEmptyScene(std::string name, int buildIndex) {
    active_->clear();
    persistent_.clear();
    active_ = std::make_unique<Scene>(std::move(name), buildIndex, true);
    pendingLoad_.reset();
    loadHistory_.clear();
    accumulator_ = 0;
    quit_ = false;
    scriptsEpoch_ = ~0ull;
    afterPhysicsStep = nullptr;
    endOfFrame = nullptr;
    return *active_;
}

const std::vector<Script*>& Engine::scripts() {
    uint64_t epoch = Scene::scriptEpoch();
    if (epoch != scriptsEpoch_) {
        scripts_.clear();
        for (Scene* s : {active_.get(), &persistent_})
            for (auto& o : s->objects())
                for (auto& c : o->components())
                    if (auto* sc = dynamic_cast<Script*>(c.get())) scripts_.push_back(sc);
        std::stable_sort(scripts_.begin(), scripts_.end(), [](Script* a, Script* b) {
            if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
            return a->sequence() < b->sequence();
        });
        scriptsEpoch_ = epoch;
    }
    return scripts_;
}

namespace {
bool runnable(Script* s) { return !s->gameObject()->destroyed() && s->isActiveAndEnabled() && s->isCreated(); }

// Callbacks may add or destroy scripts: iterate over a snapshot.
template <class F>
void forEachScript(Engine& e, F&& fn) {
    std::vector<Script*> snapshot = e.scripts();
    for (Script* s : snapshot)
        if (runnable(s)) fn(s);
}
}  // namespace

void Engine::runPendingSetUps() {
    // A set-up may create objects whose scripts also need setting up before they run.
    for (int round = 0; round < 8; ++round) {
        bool any = false;
        forEachScript(*this, [&](Script* s) {
            if (s->setUpDone_) return;
            s->setUpDone_ = true;
            any = true;
            if (ReferenceAudit::on()) {
                ReferenceAudit::Scope who(*s);
                s->setUp();
            } else {
                s->setUp();
            }
        });
        if (!any) break;
    }
}

void Engine::frame(float dt) {
    Time& t = time();
    t.deltaTime = std::min(std::max(dt, 0.0f), t.maximumDeltaTime);
    input().beginFrame();
    runPendingSetUps();
    // The keyboard focus takes its keys before any step could read them as a jump.
    UiSystem::instance().keyFrame();
    accumulator_ += t.deltaTime;
    // The step is bounded wherever it is read in; clamping here again keeps a caller that
    // sets it directly from hanging the frame.
    const double fixed = std::clamp(t.fixedDeltaTime, kMinFixedDeltaTime, kMaxFixedDeltaTime);
    int steps = 0;
    // A tiny tolerance so that 1/60 s frames against 0.02 s steps do not drift.
    while (accumulator_ + 1e-9 >= fixed) {
        if (++steps > kMaxStepsPerFrame) {
            accumulator_ = 0;  // the time this frame could not simulate is dropped, not owed
            break;
        }
        accumulator_ -= fixed;
        t.inPhysicsStep = true;
        forEachScript(*this, [&](Script* s) {
            if (s->setUpDone_) s->physicsStep();
        });
        t.inPhysicsStep = false;
        physics().step(static_cast<float>(fixed));
        input().endPhysicsStep();
        ++t.stepCount;
        t.fixedTime += fixed;
        if (afterPhysicsStep) afterPhysicsStep();
    }
    runPendingSetUps();
    UiSystem::instance().noticeFrame();
    forEachScript(*this, [](Script* s) { s->update(); });
    forEachScript(*this, [](Script* s) { s->lateUpdate(); });
    if (renderer_) renderer_->render(*active_, persistent_);
    forEachScript(*this, [](Script* s) { s->onOverlay(); });
    if (renderer_) renderer_->present();
    audio().update(t.deltaTime);
    finishFrame();
}

void Engine::finishFrame() {
    Time& t = time();
    active_->collectDestroyed();
    persistent_.collectDestroyed();
    prefs().commit();
    // What the player must know about saving (it stopped, it works again) is shown on screen.
    for (std::string& notice : prefs().takeNotices()) UiSystem::instance().showNotice(std::move(notice));
    if (endOfFrame) endOfFrame();
    ++t.frameCount;
    t.time += t.deltaTime;
    if (pendingLoad_) {
        Pending p = *pendingLoad_;
        pendingLoad_.reset();
        doLoad(p.name, p.index);
    }
}

// ---- script-facing helpers ----

GameObject* find(std::string_view name) {
    if (GameObject* o = engine().activeScene().find(name)) return o;
    GameObject* o = engine().persistentScene().find(name);
    if (!o && ReferenceAudit::on()) ReferenceAudit::missing("object", name);
    return o;
}

GameObject* instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    Scene& s = parent && parent->scene() ? *parent->scene() : engine().activeScene();
    return s.instantiate(original, parent);
}

GameObject* instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
    if (!original) return nullptr;
    Scene& s = parent && parent->scene() ? *parent->scene() : engine().activeScene();
    // Place the copy before it goes live so that colliders join the world where they belong.
    s.beginDeferCreation();
    GameObject* o = s.instantiate(original, parent);
    o->setPosition(position);
    o->setRotation(rotation);
    s.endDeferCreation();
    return o;
}

void destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->destroy(object);
}

void dontDestroyOnLoad(GameObject* object) {
    if (!object || !object->scene() || object->persistent()) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    root->scene()->transfer(root, engine().persistentScene());
}

void loadScene(std::string_view name) { engine().requestLoad(name); }
void loadScene(int buildIndex) { engine().requestLoad(buildIndex); }
const std::string& sceneName() { return engine().activeScene().name(); }
int sceneBuildIndex() { return engine().activeScene().buildIndex(); }
void quitGame() { engine().requestQuit(); }

}  // namespace zorv
