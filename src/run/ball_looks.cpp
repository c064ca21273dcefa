// ball_script, second half: the looks (skin, trail, scene-start fade), the death
// sequence and the victory branch.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "run/ball_script.h"
#include "run/camera_script.h"

using namespace zorv;

namespace {
// A saved index outside its list would crash the set-up; fall back to the first entry.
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
}  // namespace

void ball_script::setUpLooks() {
    skin = prefs().getInt("skin");
    if (Material* sk = pick(BMTlist, skin)) {
        if (XMT) XMT->copyFrom(*sk);
        if (BMT) BMT->copyFrom(*sk);
    }
    if (mt && mt_default) mt->copyFrom(*mt_default);
    cam = find("Main Camera");
    cs = cam ? cam->getComponent<camera_script>() : nullptr;
    skyColor = Color::black();

    trailParent = find("trail");
    if (!trailParent) trailParent = engine().activeScene().create("trail");
    GameObject* tpl =
        sceneName() == "previewLevel" ? pick(trails, prefs().getInt("previewTrail")) : pick(trails, prefs().getInt("trail"));
    if (tpl) {
        if (sceneName() == "previewLevel")
            trail = instantiate(tpl, tpl->position(), tpl->rotation());
        else
            trail = instantiate(tpl, gameObject()->position(), gameObject()->rotation());
        trail->setParent(trailParent, true);
        enableTrail();
    }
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

void ball_script::fade_in() {}

void ball_script::deathStep() {
    // Until the death presentation lands the ball simply stops where it died.
    if (rb) {
        rb->setVelocity({0, 0, 0});
        rb->setConstraints(FreezeAll);
    }
}

void ball_script::victoryStep() {
    if (!flagVictory) {
        flagVictory = true;
        if (rb && currentSceneIndex != 60) rb->setConstraints(FreezeAll);
    }
}

void ball_script::FadeParticle(GameObject*) {}
void ball_script::pauseTrail() {}
void ball_script::playTrail() {}
void ball_script::disableTrail() {}
void ball_script::enableTrail() {}
void ball_script::LoadMap() {}
void ball_script::giveReward() {}
