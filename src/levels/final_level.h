// The final level (scene "tmp22", build index 60): a long run that is won at x 1013 but
// does not stop there. Past its victory the ball runs on through a closing sequence (the
// run interface and the music fade out, the ending music starts, nine epilogue texts, the
// sky and track looks of the last stages, a full-screen picture, the trail fading) and at
// x 1490 the scene "ending" follows. Before that: a height band, two opening texts, a
// visibility window over a stretch of track, colour stages, a camera roll, an
// invisibility cycle, and a hidden shortcut near the start that lands at x 668.5.
#pragma once

#include "levels/level_script.h"
#include "levels/track_visibility.h"
#include "platform/core/math.h"

namespace zorv {
class AudioClip;
class AudioSource;
class Material;
}  // namespace zorv

class camera_rotate;

class tmp22 : public level_script {
public:
    // The closing sequence along x.
    static constexpr float kVictoryX = 1013;
    static constexpr float kEndingX = 1490;
    // The shortcut: a ball strictly inside both windows is moved to the landing.
    static constexpr float kShortcutY0 = 28, kShortcutY1 = 29, kShortcutX0 = 24.5f, kShortcutX1 = 25;
    static constexpr zorv::Vec3 kLanding{668.5f, -7.65f, 0};
    static constexpr zorv::Vec3 kLandingCam{668.5f, -4.35f, -7};
    // Interface and music fade per step while 1000 < x < 1052; not clamped, so it may end
    // a hair below zero.
    static constexpr float kFadeStep = 0.0012f;

    zorv::Color c1, c2, c3, c4, c5, c6, c7, c8;  // the sky's stage colours
    zorv::Material* mt = nullptr;                // the track material the stages recolour
    zorv::Material *mt1 = nullptr, *mt2 = nullptr, *mt3 = nullptr, *mt4 = nullptr, *mt5 = nullptr, *mt6 = nullptr,
                   *mt7 = nullptr, *mt8 = nullptr;
    zorv::Material* invisMt = nullptr;  // the track's invisible look
    zorv::Material *smt = nullptr, *smt1 = nullptr, *smt2 = nullptr;
    zorv::Material *bmt = nullptr, *bmt1 = nullptr, *bmt2 = nullptr;
    zorv::GameObject *PauseB = nullptr, *levelT = nullptr, *barF = nullptr, *barE = nullptr, *deathT = nullptr;
    zorv::GameObject* gate = nullptr;      // hidden until the shortcut is taken
    zorv::GameObject* zorvness = nullptr;  // the full-screen picture before the ending
    zorv::GameObject* A = nullptr;         // its children form the visibility window
    zorv::AudioClip* AudioTrack = nullptr; // the ending music

    const LevelDesign& design() const override;
    void physicsStep() override;

    // Read by the tests.
    float fadeLevel() const { return c; }
    bool musicStarted() const { return MusicFlag; }
    bool victoryPending() const { return flagVictory; }
    const VisibilityWindow& window() const { return window_; }
    const InvisibilityCycle& cycle() const { return cycle_; }
    // The picture's alpha at x (from x 1412; above 1 draws fully opaque), or a negative
    // value where the picture is left as it is.
    static float pictureAlpha(float x);
    // The roll speed in degrees per step at x (0 up to x 698), before the upright stop.
    static float rollSpeed(float x);

    template <class F>
    static void describe(F& f) {
        level_script::describe(f);
        f("c1", &tmp22::c1);
        f("c2", &tmp22::c2);
        f("c3", &tmp22::c3);
        f("c4", &tmp22::c4);
        f("c5", &tmp22::c5);
        f("c6", &tmp22::c6);
        f("c7", &tmp22::c7);
        f("c8", &tmp22::c8);
        f("mt", &tmp22::mt);
        f("mt1", &tmp22::mt1);
        f("mt2", &tmp22::mt2);
        f("mt3", &tmp22::mt3);
        f("mt4", &tmp22::mt4);
        f("mt5", &tmp22::mt5);
        f("mt6", &tmp22::mt6);
        f("mt7", &tmp22::mt7);
        f("mt8", &tmp22::mt8);
        f("invisMt", &tmp22::invisMt);
        f("smt", &tmp22::smt);
        f("smt1", &tmp22::smt1);
        f("smt2", &tmp22::smt2);
        f("bmt", &tmp22::bmt);
        f("bmt1", &tmp22::bmt1);
        f("bmt2", &tmp22::bmt2);
        f("PauseB", &tmp22::PauseB);
        f("levelT", &tmp22::levelT);
        f("barF", &tmp22::barF);
        f("barE", &tmp22::barE);
        f("deathT", &tmp22::deathT);
        f("gate", &tmp22::gate);
        f("zorvness", &tmp22::zorvness);
        f("A", &tmp22::A);
        f("AudioTrack", &tmp22::AudioTrack);
    }

protected:
    void setUpExtra() override;

private:
    void shortcut();
    void stages();
    void interfaceAndMusic();

    camera_script* cs = nullptr;
    camera_rotate* cr = nullptr;
    zorv::AudioSource* AS = nullptr;
    float x = 0;
    float t = 0;            // the last stage factor
    float c = 1;            // interface and music level, 1 -> 0
    bool MusicFlag = false;
    bool flagVictory = true;
    VisibilityWindow window_;
    InvisibilityCycle cycle_;
};
