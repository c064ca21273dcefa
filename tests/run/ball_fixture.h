// A tiny run world built in code: a floor whose top is at y 0, a ball resting on it
// with ball_script (speed 8, gravity -43), and an effect player with a short jump clip.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "run/ball_script.h"
#include "run/sfx_manager.h"
#include "support/engine_fixture.h"

namespace zorv::test {

class BallTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefs().setInt("res_x", 1280);
        prefs().setInt("res_y", 720);
        prefs().setFloat("musicV", 1.0f);
        prefs().setFloat("sfxV", 1.0f);
        box("floor", {100, -0.5f, 0}, {400, 1, 3});
        jumpClip_ = std::make_unique<AudioClip>("jump", "jump.wav", 0.3);
        deathClip_ = std::make_unique<AudioClip>("death", "death.wav", 1.0);
        GameObject* fx = scene().create("sfx");
        fxSource = fx->addComponent<AudioSource>();
        sfx = fx->addComponent<sfx_manager>();
        sfx->JumpSound = jumpClip_.get();
        sfx->DeathSound = deathClip_.get();
        GameObject* music = scene().create("music");
        musicSource = music->addComponent<AudioSource>();
        musicSource->setClip(deathClip_.get());
        musicSource->loop = true;

        ballObj = scene().create("ball");
        ballObj->setActive(false);
        ballObj->setPosition({0, 0.5f, 0});
        ballObj->addComponent<SphereCollider>()->material().dynamicFriction = 0;
        rb = ballObj->addComponent<RigidBody>();
        ball = ballObj->addComponent<ball_script>();
        ball->speed = 8;
        ball->gravity = -43;
        ballObj->setActive(true);
        step(10);  // set-up, and the ball settles on the floor
    }
    // Releases Space so the waiting ball starts, then runs one step.
    void start() {
        input().pressKey(Key::Space);
        step();
        input().releaseKey(Key::Space);
        step();
        ASSERT_TRUE(ball->started);
    }
    bool logged(const std::string& code) const {
        for (auto& l : debugLog().lines())
            if (l == code) return true;
        return false;
    }

    GameObject* ballObj = nullptr;
    RigidBody* rb = nullptr;
    ball_script* ball = nullptr;
    sfx_manager* sfx = nullptr;
    AudioSource* fxSource = nullptr;
    AudioSource* musicSource = nullptr;
    std::unique_ptr<AudioClip> jumpClip_, deathClip_;
};

}  // namespace zorv::test
