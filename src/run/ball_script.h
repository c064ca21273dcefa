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

class ball_script : public zorv::Script, public zorv::Traceable {
public:
    // ---- run state shared with level, pad, camera and interface scripts ----
    float speed = 0;               // minimum run speed along +x, units/s
    zorv::RigidBody* rb = nullptr;
    zorv::Collider* cl = nullptr;
    bool started = false;          // the first tap has started the ball
    bool gameOver = false;         // destroyed; other scripts may set it too
    bool is_endless = false;       // set every frame by the endless generator while alive
    bool paused = false;
    bool endless_cheat = false;
    bool AdEnable = false;         // the paid map view and the endless continue do nothing
    static bool victory;           // set by the level script past the level's end x
    int respawned = 0;             // endless continue: 0 none, 1 requested, 2 carried out
    float distToGround = 0;        // y half-extent of the collider's bounds, units
    int currentSceneIndex = 0;
    levelsUI* ui = nullptr;
    zorv::GameObject* cam = nullptr;
    camera_script* cs = nullptr;
    zorv::Vec3 velocityAtPause;
    float gravity = 0;             // force per step along y; < 0 floor below, > 0 floor above
    float previous_gravity = 0;
    int c = 0;                     // live steps left with the impact probes off after a gravity change
    float minH = 0, maxH = 0;      // the height band
    float groundH = 0;             // y when last grounded
    std::string s;                 // the progress string
    float ball_start_pos = 0;      // x at set-up
    zorv::GameObject* explode_particle = nullptr;  // the explosion effect's object
    int EndlessPreviousReward = 0;

    // ---- looks (colour state of the level and the ball) ----
    zorv::Material* mt = nullptr;
    zorv::Material* mt_default = nullptr;
    zorv::Material* BMT = nullptr;
    zorv::Material* BMT2 = nullptr;
    zorv::Material* XMT = nullptr;
    zorv::Material* shootMT = nullptr;
    zorv::Material* shootMT1 = nullptr;
    zorv::Material* shootMT2 = nullptr;
    zorv::Material* boostMT = nullptr;
    zorv::Material* boostMT1 = nullptr;
    zorv::Material* gravityMT = nullptr;
    zorv::Material* gravityMT1 = nullptr;
    zorv::Material* glassMT = nullptr;
    zorv::Material* glassMT1 = nullptr;

    bool particle_flag = true;     // the explosion has not been started
    bool death_flag = true;        // the death has not been counted
    bool death_flag2 = true;       // the first death step has not run
    float ball_fade_time = 0.1f;
    float fade_time = 120;         // steps of each colour fade
    float fcnt = 1;                // fade counter
    zorv::Color platformColor, platformEmission, ballColor, ballEmission, skyColor, skyColor2;
    bool flagVictory = false;
    std::vector<zorv::Material*> BMTlist;  // skins, indexed by the saved "skin"
    int skin = 0;
    float particleFadeSpeed = 0.01f;
    zorv::GameObject* trailParent = nullptr;
    std::vector<zorv::GameObject*> trails;  // trail templates, indexed by the saved "trail"
    zorv::GameObject* trail = nullptr;

    zorv::AudioSource* AS = nullptr;  // the music source on "music"
    bool flag = true;                 // Escape latch
    bool jumpDisable = false;         // no pointer start and no jumps while true
    sfx_manager* sfx = nullptr;
    int jumpCounter = 0;              // live steps before the jump sound may play again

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
    void escapeKey();
};
