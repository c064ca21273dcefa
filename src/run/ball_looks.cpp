// ball_script, second half: the looks (skin, trail, scene-start fade), the death
// sequence, the victory branch with the level rewards, and the paid map view.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "frontend/build_facts.h"
#include "frontend/saved_keys.h"
#include "run/ball_follow.h"
#include "run/comfort.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "frontend/stats.h"
#include "run/ball_script.h"
#include "run/camera_script.h"
#include "run/levelsUI.h"
#include "run/sfx_manager.h"
#include "services/QuenzelResources.h"

using namespace zorv;

namespace {
// A saved index outside its list (an edited or damaged store) must not crash the run:
// the first entry stands in.
template <class T>
T* pick(const std::vector<T*>& list, int index) {
    if (list.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<size_t>(index)];
}

void blendInto(Material* m, Color c0, Color c1, Color e0, Color e1, float t) {
    if (!m) return;
    m->color = blend(c0, c1, t);
    m->emission = blend(e0, e1, t);
    ++m->version;
}

Camera* cameraOf(GameObject* cam) { return cam ? cam->getComponent<Camera>() : nullptr; }

void setInteractable(Selectable* s, bool on) {
    if (s) s->interactable = on;
}

// Lowers every alpha key of a gradient; key times and colour keys are kept, no lower limit.
void lowerAlpha(Gradient& g, float by) {
    for (auto& k : g.alphaKeys) k.alpha -= by;
}

// The look a themed floor material had at its first use in this launch: the fades blend
// from and back to it (the material itself is dimmed by them). Built again after the
// material library is reset.
Material* restingLook(Material* m) {
    static std::unordered_map<std::string, Material*> rest;
    static uint64_t generation = ~uint64_t{0};
    if (generation != materials().generation()) {
        rest.clear();
        generation = materials().generation();
    }
    auto it = rest.find(m->name());
    if (it != rest.end()) return it->second;
    Material* copy = materials().create(m->name() + " at rest", m);
    rest.emplace(m->name(), copy);
    return copy;
}

constexpr float kDeathMusic = 0.3f;  // share of "musicV" while the ball explodes
constexpr int kMapPrice = 5;         // coins for the map view
}  // namespace

void ball_script::setUpLooks() {
    skin = keys::skin.get();
    if (Material* sk = pick(BMTlist, skin)) {
        if (XMT) XMT->copyFrom(*sk);
        if (BMT) BMT->copyFrom(*sk);
    }
    // Levels dress their floors in their own theme's material, not the template's "track":
    // the death and start fades follow the floor the ball starts on.
    if (mt && mt->name() == "track" && currentSceneIndex >= 1 && currentSceneIndex <= build::kLastLevel)
        adoptFloorLook();
    if (mt && mt_default) mt->copyFrom(*mt_default);

    Camera* main = Camera::mainCamera();
    cam = main ? main->gameObject() : find("Main Camera");
    cs = cam ? cam->getComponent<camera_script>() : nullptr;
    skyColor = cameraOf(cam) ? cameraOf(cam)->backgroundColor : Color::black();

    trailParent = find("trail");
    if (!trailParent) trailParent = engine().activeScene().create("trail");
    bool preview = sceneName() == "previewLevel";
    GameObject* tpl = pick(trails, (preview ? keys::previewTrail : keys::trail).get());
    if (tpl) {
        trail = preview ? instantiate(tpl, tpl->position(), tpl->rotation())
                        : instantiate(tpl, gameObject()->position(), gameObject()->rotation());
        trail->setParent(trailParent, true);
        // A level with two balls gives each its own trail: the copy follows the ball that made it.
        if (auto* f = trail->findComponent<ball_follow>()) f->follow(gameObject());
        enableTrail();
    }
}

void ball_script::adoptFloorLook() {
    RayHit hit;
    if (!physics().raycast(gameObject()->position(), {0, -1, 0}, 6.0f, &hit) || !hit.collider) return;
    auto* r = hit.collider->gameObject()->findComponent<MeshRenderer>();  // a bare collider is no fault
    Material* floor = r ? r->material : nullptr;
    if (!floor || floor == mt || floor->name() == "track") return;
    mt = floor;
    mt_default = restingLook(floor);
}

// A trail is a trail renderer, particles, or both, on the copy or its children: each part
// is optional.
void ball_script::enableTrail() {
    if (!trail) return;
    if (auto* tr = trail->findComponent<TrailRenderer>()) tr->emitting = true;
}

void ball_script::disableTrail() {
    if (!trail) return;
    if (auto* tr = trail->findComponent<TrailRenderer>()) tr->emitting = false;
}

void ball_script::playTrail() {
    if (!trail) return;
    if (auto* ps = trail->findComponent<ParticleSystem>()) ps->play();
    for (GameObject* ch : trail->children())
        if (auto* ps = ch->findComponent<ParticleSystem>()) ps->play();
}

void ball_script::pauseTrail() {
    if (!trail) return;
    if (auto* ps = trail->findComponent<ParticleSystem>()) ps->pause();
    for (GameObject* ch : trail->children())
        if (auto* ps = ch->findComponent<ParticleSystem>()) ps->pause();
}

void ball_script::FadeParticle(GameObject* tr) {
    if (!tr) return;
    if (auto* ps = tr->findComponent<ParticleSystem>()) {
        lowerAlpha(ps->colorOverLifetime, particleFadeSpeed);
        ps->colorOverLifetimeEnabled = true;
    }
    if (auto* t = tr->findComponent<TrailRenderer>()) {
        auto& keys = t->colorGradient.alphaKeys;
        float first = keys.empty() ? 1.0f : keys.front().alpha;
        if (first > 0) {
            if (keys.empty()) keys.push_back({1.0f, 0.0f});
            lowerAlpha(t->colorGradient, particleFadeSpeed);
        } else {
            t->emitting = false;
        }
    }
    for (GameObject* ch : std::vector<GameObject*>(tr->children())) FadeParticle(ch);
}

void ball_script::fade_out() {
    if (gameOver) return;
    if (fcnt > 0 && fcnt < fade_time) {
        fcnt += 2;
        float t = std::min(fcnt / fade_time, 1.0f);
        Material* sk = pick(BMTlist, skin);
        const Color black = Color::black();
        if (mt && mt_default) blendInto(mt, black, mt_default->color, skyColor, mt_default->emission, t);
        if (BMT && sk) blendInto(BMT, black, sk->color, skyColor, sk->emission, t);
        if (shootMT && shootMT1) blendInto(shootMT, black, shootMT1->color, skyColor, shootMT1->emission, t);
        if (boostMT && boostMT1) blendInto(boostMT, black, boostMT1->color, skyColor, boostMT1->emission, t);
        if (gravityMT && gravityMT1) blendInto(gravityMT, black, gravityMT1->color, skyColor, gravityMT1->emission, t);
        if (glassMT && glassMT1) blendInto(glassMT, black, glassMT1->color, skyColor, glassMT1->emission, t);
    } else {
        fcnt = 0;
    }
}

void ball_script::fade_in() {
    if (!is_endless) {
        fcnt += 1;
        float t = std::min(fcnt / fade_time, 1.0f);
        const Color black = Color::black();
        if (Camera* c = cameraOf(cam)) c->backgroundColor = blend(skyColor2, skyColor, t);
        blendInto(mt, platformColor, black, platformEmission, skyColor, t);
        blendInto(XMT, ballColor, black, ballEmission, skyColor, t);
        if (shootMT && shootMT2) blendInto(shootMT, shootMT2->color, black, shootMT2->emission, skyColor, t);
        if (boostMT && boostMT1) blendInto(boostMT, boostMT1->color, black, boostMT1->emission, skyColor, t);
        if (gravityMT && gravityMT1) blendInto(gravityMT, gravityMT1->color, black, gravityMT1->emission, skyColor, t);
        if (glassMT && glassMT1) blendInto(glassMT, glassMT1->color, black, glassMT1->emission, skyColor, t);
    }
    FadeParticle(trailParent);
}

void ball_script::deathStep() {
    if (death_flag2) {
        if (AS) AS->setVolume(keys::musicV.get() * kDeathMusic);
        if (sfx) sfx->PlayDeathSound();
        if (cs) cs->Shake();
        death_flag2 = false;
        if (mt) platformColor = mt->color, platformEmission = mt->emission;
        if (XMT) ballColor = XMT->color, ballEmission = XMT->emission;
        skyColor2 = cameraOf(cam) ? cameraOf(cam)->backgroundColor : Color::black();
        if (shootMT) shootMT2 = materials().create("shootMT2", shootMT);
    }
    fade_in();
    if (explode_particle) explode_particle->setPosition(gameObject()->position());
    if (rb) {
        rb->setVelocity({0, 0, 0});
        rb->setConstraints(FreezeAll);
    }
    if (BMT && BMT2) {
        if (Material* sk = pick(BMTlist, skin)) BMT->blendFrom(*sk, *BMT2, std::min((0.1f - ball_fade_time) / 0.1f, 1.0f));
    }
    ball_fade_time -= 0.005f;
    if (particle_flag) {
        particle_flag = false;
        if (explode_particle)
            if (auto* ps = explode_particle->getComponent<ParticleSystem>()) comfort::playBurst(*ps);
    }
    if (!is_endless) {
        const int i = currentSceneIndex;
        // A scene outside the progress string (index 100 or more) never counts deaths.
        if (death_flag && i >= 0 && i < static_cast<int>(s.size()) && s[static_cast<size_t>(i)] > '4') {
            keys::death(i).add(1);
            keys::deaths.add(1);
            death_flag = false;
        }
        if (fcnt > fade_time + 1) loadScene(currentSceneIndex);
    }
}

void ball_script::victoryStep() {
    const int i = currentSceneIndex;
    if (!flagVictory) {
        flagVictory = true;
        if (i != 60) {
            if (rb) rb->setConstraints(FreezeAll);
            if (ui && ui->victoryPanel) ui->victoryPanel->setActive(true);
        }
        // The run's time against the level's best (fewest steps); the panel tells both.
        const int previousBest = keys::best_time(i).get();
        if (previousBest <= 0 || runSteps < previousBest) keys::best_time(i).set(runSteps);
        if (ui && i != 60) ui->showRunStats(runSteps, previousBest);
        if (keys::complete(i).get() == 0) {
            keys::coin.set(keys::coin.get() + keys::lc(i).get());
            keys::xp.set(keys::xp.get() + keys::lx(i).get());
        }
        // Scenes outside the progress string cannot be marked.
        if (i >= 0 && i < static_cast<int>(s.size())) {
            s[static_cast<size_t>(i)] = static_cast<char>('0' + gameRandom().range(1, 5));
            keys::progress.set(s);
        }
        keys::complete(i).set(1);

        int n = stats::get_completed_count();
        GameServices& gs = gameServices();
        auto ignore = [](bool) {};
        if (n >= 20) gs.reportProgress(QuenzelResources::achievement_just_beginning, 100, ignore);
        if (n >= 40) gs.reportProgress(QuenzelResources::achievement_a_little_zorv, 100, ignore);
        if (n >= 60) gs.reportProgress(QuenzelResources::achievement_truly_zorv, 100, ignore);
        if (i == 18) gs.reportProgress(QuenzelResources::achievement_the_tryhard, 100, ignore);
        if (i == 37) gs.reportProgress(QuenzelResources::achievement_true_sight, 100, ignore);
        if (i == 55) gs.reportProgress(QuenzelResources::achievement_absolutely_insane, 100, ignore);
        if (n >= 60 && keys::deaths.get() <= 99)
            gs.reportProgress(QuenzelResources::achievement_flawless_zorvness, 100, ignore);
        gs.reportScore(n, QuenzelResources::leaderboard_completed_levels, ignore);
    }
    if (sceneName() == "tmp22") {
        // The final level runs on past its victory and has no victory panel: Space and Up
        // stay the jump, and the level leads to the ending by itself.
        victory = false;
        return;
    }
    FadeParticle(trailParent);
    const Input& in = input();
    if (in.keyDown(Key::Space) || in.keyDown(Key::Return)) {
        loadScene(i + 1);
    }
}

void ball_script::LoadMap() {
    if (AdEnable || keys::coin.get() <= 4) return;
    keys::coin.set(keys::coin.get() - kMapPrice);
    giveReward();
}

void ball_script::giveReward() {
    if (cs) {
        cs->follow = false;
        cs->free_cam = true;
    }
    paused = false;
    if (GameObject* finish = find("Cube finish")) gameObject()->setPosition(finish->position() + Vec3{20, 0, 0});
    gameObject()->setLocalScale({0, 0, 0});
    if (ui) {
        setInteractable(ui->resumeB, false);
        setInteractable(ui->mapB, false);
        if (ui->pausePanel) ui->pausePanel->setActive(false);
        if (ui->AdPanel) ui->AdPanel->setActive(false);
        if (ui->pauseB) ui->pauseB->gameObject()->setActive(true);
    }
    keys::map(currentSceneIndex).set(1);
}
