/*
 * Runs the ball through its states: waiting for a start, live, dead, won or respawning.
 * physicsStep() picks one handler per step from the flags, and the handlers move the run on by
 * changing those flags for a later step. liveStep() does the steering, jumping and death checks,
 * while pause() and resume() stop and restore the body, music and trail. setUp() must come first,
 * since it finds the components and objects the steps rely on.
 */
#include "run/ball_script.h"

#include <string>

#include "frontend/build_facts.h"
#include "frontend/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "run/ball_probes.h"
#include "run/camera_script.h"
#include "run/levelsUI.h"
#include "run/sfx_manager.h"

using namespace zorv;

bool ball_script::victory = false;

namespace {

constexpr int kJumpSoundGap = 5;           // live steps between two jump sounds
constexpr float kMusicReturn = 0.004f;     // share of "musicV" regained per step
constexpr float kPausedMusic = 0.3f;       // share of "musicV" while paused
}  // namespace

void ball_script::onCreate() { time().targetFrameRate = 60; }

void ball_script::setUp() {
    rb = gameObject()->getComponent<RigidBody>();
    cl = gameObject()->getComponent<Collider>();

    // A fresh working state; then what depends on the scene and the tuning.
    static_cast<ball_state&>(*this) = ball_state{};
    // Static, so it is shared by all balls and outlives the scene; without this a won level would
    // start the next one as won.
    victory = false;
    currentSceneIndex = sceneBuildIndex();
    previous_gravity = gravity;
    distToGround = cl ? cl->bounds().extents.y : 0.5f;
    ball_start_pos = gameObject()->position().x;

    if (!explode_particle) explode_particle = find("explode_effect");
    setUpLooks();
    s = keys::progress.get();

    if (GameObject* music = find("music")) AS = music->getComponent<AudioSource>();
    if (GameObject* fx = find("sfx")) sfx = fx->getComponent<sfx_manager>();

    if (rb) rb->setConstraints(FreezeRotation);

    // cam is found by setUpLooks(), so this has to come after it.
    if (cam) ui = cam->getComponent<levelsUI>();
    // Step 10 (the trail) is part of the looks.
}

// In whole numbers, a saved height of 1080 puts the limit at 900.
bool ball_script::releaseStarts() const {
    int H = keys::res_y.get();
    return input().pointerPosition().y < static_cast<float>(H * 5 / 6);
}

// Refuses only the corner where both tests fail: at 1920 by 1080, y of 900 or more together with x
// of 174 or less.
bool ball_script::tapMayJump() const {
    int W = keys::res_x.get();
    int H = keys::res_y.get();
    Vec2 p = input().pointerPosition();
    return p.y < static_cast<float>(H * 5 / 6) || p.x > static_cast<float>(W / 11);
}

bool ball_script::IsGrounded() { return groundedAt(gameObject()->position(), distToGround, gravity); }

// The counter limits the sound, not the jump. It is set to 5 and lowered at the end of each live
// step, so a sound can play again five steps later. Needs rb, which liveStep() has checked.
void ball_script::jump() {
    if (jumpCounter == 0) {
        if (sfx) sfx->PlayjumpSound();
        jumpCounter = kJumpSoundGap;
    }
    Vec3 v = rb->velocity();
    // Replaces the vertical speed instead of adding to it, so each jump leaves the floor equally
    // fast.
    rb->setVelocity({v.x, gravity < 0 ? kBallJumpSpeed : -kBallJumpSpeed, 0});
}

void ball_script::physicsStep() {
    fade_out();
    bool freeCam = cs && cs->free_cam;
    if (!paused && !freeCam) {
        if (IsGrounded()) groundH = gameObject()->position().y;
        if (AS) {
            float musicV = keys::musicV.get();
            // After deathStep() cuts the volume to 0.3 of musicV, regaining 0.004 of it per step
            // takes about 175 steps.
            if (AS->volume() < musicV) AS->setVolume(AS->volume() + musicV * kMusicReturn);
        }
        // The order decides which state wins: a ball that is both dead and victorious gets the
        // death sequence.
        if (!started)
            waitingStep();
        else if (respawned == 1)
            respawnStep();
        else if (gameOver)
            deathStep();
        else if (victory)
            victoryStep();
        else {
            // Only live steps count towards the time victoryStep() compares with the best; waiting
            // and pauses are free.
            ++runSteps;
            liveStep();
        }
    }
    if (freeCam) FadeParticle(trailParent);
    // Outside the paused check, because a paused run needs it to resume.
    escapeKey();
}

// Gravity still acts while x is held at 0, so the ball can settle before the start. The run starts
// on release, whereas liveStep() jumps on held input, so the starting tap is not also a jump.
void ball_script::waitingStep() {
    if (!rb) return;
    rb->addForce({0, gravity, 0});
    rb->setVelocity({0, rb->velocity().y, 0});
    const Input& in = input();
    bool byPointer = !jumpDisable && in.pointerUp() && releaseStarts();
    bool byKey = in.keyUp(Key::Space) || in.keyUp(Key::Up);
    if (!byPointer && !byKey) return;
    playTrail();
    rb->setVelocity({speed, 0, 0});
    started = true;
    if (AS && !AS->isPlaying()) AS->play();
}

// Runs once per respawn: setting respawned to 2 stops a repeat, and clearing started sends the
// ball back to waitingStep().
void ball_script::respawnStep() {
    if (BMT && !BMTlist.empty()) {
        int k = skin >= 0 && skin < static_cast<int>(BMTlist.size()) ? skin : 0;
        if (BMTlist[static_cast<size_t>(k)]) BMT->copyFrom(*BMTlist[static_cast<size_t>(k)]);
    }
    if (rb) rb->setConstraints(ConstraintsNone);
    float y = gameObject()->position().y;
    // The height band is centred on the respawn point: at y = 2 it runs from -4 to 8.
    minH = y - 6;
    maxH = y + 6;
    started = false;
    gameOver = false;
    respawned = 2;
    // Re-arms the one-time parts of deathStep(): burst, death count, and the opening sound and
    // shake.
    particle_flag = true;
    death_flag = true;
    death_flag2 = true;
    ball_fade_time = 0.1f;
}

void ball_script::liveStep() {
    if (!rb) return;
    // Must precede the probes, so that they are already off on the step where gravity flips.
    stepGravityWindow(gravity, previous_gravity, c);
    // A hit only sets the flag; the rest of this step still runs and deathStep() takes over on the
    // next.
    if (runDeathProbes({gameObject()->position(), distToGround, gravity, c, minH, maxH, IsGrounded()})) gameOver = true;

    const Input& in = input();
    bool held = in.pointer() || in.key(Key::Space) || in.key(Key::Up);
    if (!jumpDisable && tapMayJump() && held && IsGrounded()) jump();

    Vec3 v = rb->velocity();
    // speed is a minimum, not a cap: with speed 9, a ball at 3 is raised to 9 and one at 12 keeps
    // its 12.
    float vx = v.x > speed ? v.x : speed;
    rb->setVelocity({vx, v.y, 0});
    rb->addForce({0, gravity, 0});
    if (jumpCounter > 0) --jumpCounter;
}

void ball_script::pause() {
    paused = true;
    if (ui && ui->pausePanel) ui->pausePanel->setActive(true);
    if (ui && ui->pauseB) ui->pauseB->gameObject()->setActive(false);
    if (rb) {
        // Saved before the freeze, for resume() to put back.
        velocityAtPause = rb->velocity();
        rb->setConstraints(FreezePosition);
    }
    if (AS) AS->setVolume(keys::musicV.get() * kPausedMusic);
    pauseTrail();
}

void ball_script::resume() {
    paused = false;
    if (ui && ui->pausePanel) ui->pausePanel->setActive(false);
    if (ui && ui->pauseB) ui->pauseB->gameObject()->setActive(true);
    if (rb) {
        rb->setConstraints(ConstraintsNone);
        rb->setVelocity(velocityAtPause);
    }
    if (currentSceneIndex <= build::kLastMapOfferLevel && ui && ui->AdPanel) ui->AdPanel->setActive(false);
    // Restores full volume at once, without the gradual return used after a death.
    if (AS) AS->setVolume(keys::musicV.get());
    playTrail();
}

// flag allows one action per key press: acting clears it and releasing Escape sets it again, so a
// press seen by several steps cannot pause and resume in turn.
void ball_script::escapeKey() {
    const Input& in = input();
    bool down = in.keyDown(Key::Escape);
    if (!paused) {
        if (flag && down) {
            pause();
            flag = false;
        }
    } else if (flag) {
        bool freeCam = cs && cs->free_cam;
        if (down && !freeCam) {
            resume();
            flag = false;
        } else if (down) {
            // In the free camera, Escape on a paused run applies the pause again instead of
            // resuming.
            pause();
            flag = false;
        }
    }
    if (in.keyUp(Key::Escape)) flag = true;
}

void ball_script::traceState(std::vector<Traceable::Value>& out) const {
    // Without a body the trace reports zero velocity.
    Vec3 v = rb ? rb->velocity() : Vec3{};
    out.push_back({"vx", v.x, false});
    out.push_back({"vy", v.y, false});
    out.push_back({"started", double(started), true});
    out.push_back({"gameOver", double(gameOver), true});
    out.push_back({"victory", double(victory), true});
    out.push_back({"paused", double(paused), true});
}

ZORV_REGISTER_SCRIPT(ball_script, 0);
