// The player ball: waits for the first tap, runs along +x at least at `speed`, jumps
// while a tap is held and it stands on its floor, falls toward the floor chosen by the
// sign of `gravity`, and dies when a probe touches an obstacle or it leaves its
// height band. Also pausing, the Escape key, the endless continue and the music's
// return to full volume. The death sequence, the victory branch, the colour fades and
// the looks live in ball_looks.cpp (same class).
#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"
#include "platform/core/traceable.h"

namespace zorv {
class RigidBody;
class Collider;
class Material;
class AudioSource;
}  // namespace zorv
class camera_script;
class levelsUI;
class sfx_manager;

// The ball's working state: everything a run changes. Set-up replaces the whole of it with
// a fresh copy, so the value written here is each field's value when a run begins (set-up
// then fills in the few that depend on the scene). Its fields are public members of
// ball_script under these names: level, pad, camera, generator and interface scripts read
// and write them.
struct ball_state {
    // ---- run state shared with level, pad, camera and interface scripts ----
    bool started = false;          // the first tap has started the ball
    bool gameOver = false;         // destroyed; other scripts may set it too
    bool is_endless = false;       // set every frame by the endless generator while alive
    bool paused = false;
    int respawned = 0;             // endless continue: 0 none, 1 requested, 2 carried out
    float distToGround = 0;        // y half-extent of the collider's bounds, units
    int currentSceneIndex = 0;     // build index of the running scene
    zorv::Vec3 velocityAtPause;    // units/s, restored on resume
    float previous_gravity = 0;    // gravity of the last live step (a change starts c)
    int c = 0;                     // live steps left with the impact probes off after a gravity change
    float minH = -6, maxH = 10;    // the height band, units of y
    float groundH = 0;             // y when last grounded, units
    std::string s;                 // the progress string, read at set-up
    float ball_start_pos = 0;      // x at set-up, units
    int EndlessPreviousReward = 0; // coins the endless run had paid before its continue
    int jumpCounter = 0;           // live steps before the jump sound may play again
    bool flag = true;              // Escape latch: released since the last pause or resume

    // ---- death, victory and the colour fades ----
    bool particle_flag = true;     // the explosion has not been started
    bool death_flag = true;        // the death has not been counted
    bool death_flag2 = true;       // the first death step has not run
    float ball_fade_time = 0.1f;   // shrinks by 0.005 per death step
    float fcnt = 1;                // fade counter (see fade_time)
    bool flagVictory = false;      // the victory's rewards have been handed out
    int runSteps = 0;              // live physics steps since the first tap: the run's time
    // The fades' colours: skyColor read at set-up, the others captured at the death.
    zorv::Color platformColor, platformEmission, ballColor, ballEmission, skyColor, skyColor2;
    int skin = 0;                  // the saved "skin" read at set-up
    zorv::GameObject* trailParent = nullptr;  // "trail": parent of the trail copy
    zorv::GameObject* trail = nullptr;        // this run's copy of the selected trail
};

class ball_script : public zorv::Script, public zorv::Traceable, public ball_state {
public:
    // ---- tuning, set on the scene object ----
    float speed = 0;               // minimum run speed along +x, units/s
    // Force along y added every physics step, mass * units/s^2 (the ball's mass is 1, so
    // units/s^2); < 0 puts the floor below, > 0 on the ceiling. Pads and levels change it.
    float gravity = 0;
    bool endless_cheat = false;    // endless: the secondary input skips ahead
    bool AdEnable = false;         // the paid map view and the endless continue do nothing
    bool jumpDisable = false;      // no pointer start and no jumps while true (also set by scripts)
    float particleFadeSpeed = 0.01f;  // alpha per physics step taken off a fading trail
    // Length of each colour fade in fade-counter units: the scene-start fade counts 2 per
    // physics step (fade_time / 2 steps), the death fade 1 per step (fade_time steps).
    float fade_time = 120;
    zorv::GameObject* explode_particle = nullptr;  // the explosion effect's object

    static bool victory;           // set by the level script past the level's end x

    // ---- looks: the level's and the ball's materials, skins and trails ----
    zorv::Material* mt = nullptr;
    zorv::Material* mt_default = nullptr;
    zorv::Material* BMT = nullptr;
    zorv::Material* BMT2 = nullptr;
    zorv::Material* XMT = nullptr;
    zorv::Material* shootMT = nullptr;
    zorv::Material* shootMT1 = nullptr;
    zorv::Material* shootMT2 = nullptr;  // made at the death: the shoot pads' colour then
    zorv::Material* boostMT = nullptr;
    zorv::Material* boostMT1 = nullptr;
    zorv::Material* gravityMT = nullptr;
    zorv::Material* gravityMT1 = nullptr;
    zorv::Material* glassMT = nullptr;
    zorv::Material* glassMT1 = nullptr;
    std::vector<zorv::Material*> BMTlist;   // skins, indexed by the saved "skin"
    std::vector<zorv::GameObject*> trails;  // trail templates, indexed by the saved "trail"

    // ---- found at set-up ----
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    levelsUI* ui = nullptr;
    zorv::GameObject* cam = nullptr;
    camera_script* cs = nullptr;
    zorv::AudioSource* AS = nullptr;  // the music source on "music"
    sfx_manager* sfx = nullptr;

    // ---- operations ----
    void jump();
    bool IsGrounded();
    void pause();
    void resume();
    void LoadMap();
    void giveReward();
    void fade_in();
    void fade_out();
    void FadeParticle(zorv::GameObject* tr);
    void pauseTrail();
    void playTrail();
    void disableTrail();
    void enableTrail();

    void onCreate() override;
    void setUp() override;
    void physicsStep() override;
    // While the run waits for its first tap: the pulsing prompt near the ball.
    void onOverlay() override;
    void traceState(std::vector<zorv::Traceable::Value>& out) const override;

    template <class F>
    static void describe(F& f) {
        f("speed", &ball_script::speed);
        f("gravity", &ball_script::gravity);
        f("endless_cheat", &ball_script::endless_cheat);
        f("AdEnable", &ball_script::AdEnable);
        f("jumpDisable", &ball_script::jumpDisable);
        f("explode_particle", &ball_script::explode_particle);
        f("mt", &ball_script::mt);
        f("mt_default", &ball_script::mt_default);
        f("BMT", &ball_script::BMT);
        f("BMT2", &ball_script::BMT2);
        f("XMT", &ball_script::XMT);
        f("shootMT", &ball_script::shootMT);
        f("shootMT1", &ball_script::shootMT1);
        f("boostMT", &ball_script::boostMT);
        f("boostMT1", &ball_script::boostMT1);
        f("gravityMT", &ball_script::gravityMT);
        f("gravityMT1", &ball_script::gravityMT1);
        f("glassMT", &ball_script::glassMT);
        f("glassMT1", &ball_script::glassMT1);
        f("BMTlist", &ball_script::BMTlist);
        f("trails", &ball_script::trails);
        f("particleFadeSpeed", &ball_script::particleFadeSpeed);
        f("fade_time", &ball_script::fade_time);
    }

private:
    // Tap regions from the saved screen size (integer arithmetic, truncating).
    bool releaseStarts() const;
    bool tapMayJump() const;
    void waitingStep();
    void respawnStep();
    void liveStep();
    void deathStep();     // ball_looks.cpp
    void victoryStep();   // ball_looks.cpp
    void setUpLooks();    // ball_looks.cpp
    // A themed level's floor: the material of what the ball starts on becomes `mt`.
    void adoptFloorLook();  // ball_looks.cpp
    void escapeKey();
};
