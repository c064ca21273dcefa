#include "levels/final_level.h"

#include <array>
#include <cmath>

#include "frontend/saved_keys.h"
#include "levels/look_stages.h"
#include "levels/magic_moves.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "run/camera_rotate.h"
#include "run/camera_script.h"

using namespace cue;
using zorv::Color;
using zorv::GameObject;
using zorv::Material;

namespace {

// Cues: the two opening texts, the nine epilogue texts, and last the hint, which runs
// only while the ball is high (see physicsStep).
constexpr size_t kHint = 11;

// The window over the stretch from x 308: 3 pieces shown at set-up; per step the piece
// (x - 308) / 200 * N - 4 is hidden and the piece (x - 308) / 200 * N + 13 shown.
constexpr VisibilityWindow::Shape kWindow{308, 308, 200, -4, 13};
constexpr int kWindowShown = 3;

// Fades of the interface: the element's own colour with alpha a (its children too, so a
// button's frame and caption go with it).
void fadeUi(GameObject* o, float a) {
    if (!o) return;
    if (auto* img = o->getComponent<zorv::UiImage>()) img->color.a = a;
    if (auto* txt = o->getComponent<zorv::Text>()) txt->color.a = a;
    if (auto* s = o->getComponent<zorv::Slider>()) {
        s->fillColor.a = a;
        s->backgroundColor.a = a;
    }
    for (GameObject* child : o->children()) fadeUi(child, a);
}

// The roll angle about z as a signed angle in (-180, 180].
float signedRoll(const GameObject* o) {
    float z = o->eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

}  // namespace

const LevelDesign& tmp22::design() const {
    static const LevelDesign d{1013,
                               false,
                               {
                                   opening("T"),
                                   opening("T2"),
                                   text("T3", 1036, 1050),
                                   text("T4", 1052, 1092),
                                   text("T5", 1094, 1124),
                                   text("T6", 1126, 1186),
                                   text("T7", 1188, 1233),
                                   text("T8", 1235, 1265),
                                   text("T9", 1267, 1317),
                                   text("T10", 1319, 1368),
                                   text("T11", 1370, 1410),
                                   text("T12", 4, 22),
                               }};
    return d;
}

static_assert(tmp22::kVictoryX == 1013, "the design table's victory x");

float tmp22::pictureAlpha(float x) {
    if (x <= 1412 || x >= 1480) return -1;
    if (x < 1420) return (x - 1412) * 0.125f;
    return 1 - (x - 1440) / 40;
}

float tmp22::rollSpeed(float x) { return x > 698 ? (x - 700) / 3000 + 0.3f : 0; }

void tmp22::setUpExtra() {
    cs = cam ? cam->getComponent<camera_script>() : nullptr;
    cr = cam ? cam->getComponent<camera_rotate>() : nullptr;
    cycle_.reset();  // cnt1 70, cnt2 0, not rising
    flagVictory = true;
    magic_moves::blendMaterial(smt, smt1, smt2, 0);
    c = 1;
    if (GameObject* m = zorv::find("music")) AS = m->getComponent<zorv::AudioSource>();
    window_.build(A, kWindowShown);
    MusicFlag = false;
}

void tmp22::shortcut() {
    const zorv::Vec3 p = ball->position();
    if (!(p.y > kShortcutY0 && p.y < kShortcutY1 && x > kShortcutX0 && x < kShortcutX1)) return;
    ball->setPosition(kLanding);
    if (cam) cam->setPosition(kLandingCam);
    bs->minH = -100;  // this step only: the next one bands around the new floor
    if (gate) gate->setActive(true);
}

void tmp22::stages() {
    if (!bs->gameOver) {
        static constexpr std::array<LookStage, 7> kSky{{
            {305, 295, 10, 0, 1},
            {505, 495, 10, 1, 2},
            {705, 695, 10, 2, 3},
            {1270, 1265, 5, 3, 4},
            {1322, 1317, 5, 4, 5},
            {1375, 1370, 5, 5, 6},
            {1480, 1440, 40, 6, 7},
        }};
        const std::array<Color, 8> sky{c1, c2, c3, c4, c5, c6, c7, c8};
        if (!blendSkyStage(cam, kSky, sky, x)) magic_moves::setBackground(cam, c8);
        static constexpr std::array<LookStage, 3> kTrack{{
            {305, 295, 10, 0, 1},
            {505, 495, 10, 1, 2},
            {705, 695, 10, 2, 3},
        }};
        const std::array<Material*, 4> early{mt1, mt2, mt3, mt4};
        if (const LookStage* s = blendStage(mt, kTrack, early, x)) t = s->factor(x);
    }
    // The closing looks run whether or not the ball is dead.
    if (x > 1200) {
        static constexpr std::array<LookStage, 4> kClosing{{
            {1270, 1265, 5, 0, 1},
            {1322, 1317, 5, 1, 2},
            {1375, 1370, 5, 2, 3},
            {1480, 1440, 40, 3, 4},
        }};
        const std::array<Material*, 5> late{mt4, mt5, mt6, mt7, mt8};
        if (const LookStage* s = blendStage(mt, kClosing, late, x)) {
            t = s->factor(x);
            if (s->to == 4) magic_moves::blendMaterial(bmt, bmt1, bmt2, t);
        } else {
            t = 1;
            magic_moves::blendMaterial(mt, mt7, mt8, 1);
            magic_moves::blendMaterial(bmt, bmt1, bmt2, 1);
        }
    }
}

void tmp22::interfaceAndMusic() {
    if (x > 1000 && x < 1052) {
        for (GameObject* o : {PauseB, barF, barE, levelT, deathT}) fadeUi(o, c);
        if (c > 0) c -= kFadeStep;
        if (AS) AS->setVolume(keys::musicV.get() * c);
    }
    if (!MusicFlag && x > 1052) {
        if (AS) {
            AS->setVolume(keys::musicV.get());
            AS->setClip(AudioTrack);
            AS->play();
        }
        MusicFlag = true;
    }
}

void tmp22::physicsStep() {
    if (!bs || !ball) return;
    if (bs->paused) return;
    x = ballX();
    band(6, 100);  // minH = groundH - 6, maxH = groundH + 100
    shortcut();

    if (cr) {
        if (x > 698) cr->speed = rollSpeed(x);
        if (x > 1003 && cam) {
            const float roll = signedRoll(cam);
            if (roll > -3 && roll < 3) cr->speed = 0;  // upright again: the roll stops
        }
    }

    cycle_.invis_cooldown = 135;
    cycle_.invis_speed = 0.05f;
    cycle_.invis_duration = 1.46f;
    if (bs->started && !bs->paused && x > 850) {
        cycle_.step(x < 1000);  // from x 1000 no new fade begins; one under way completes
        cycle_.apply(mt, mt4, invisMt, smt, smt1, smt2);
    }

    window_.step(x, kWindow);
    stages();

    if (x > 1440) {
        bs->particleFadeSpeed = 0.00125f;
        bs->FadeParticle(bs->trailParent);
    }
    if (x > kEndingX) zorv::loadScene("ending");  // the rest of the step still runs

    if (!cs || !cs->free_cam) interfaceAndMusic();

    runCues(0, kHint);
    if (ball->position().y > 10) runCues(kHint, kHint + 1);

    if (const float a = pictureAlpha(x); a >= 0 && zorvness)
        if (auto* img = zorvness->getComponent<zorv::UiImage>()) img->color = Color{1, 1, 1, a};

    if (flagVictory && ball->position().x >= kVictoryX) {
        ball_script::victory = true;
        flagVictory = false;
    }
}

ZORV_LEVEL(tmp22);
