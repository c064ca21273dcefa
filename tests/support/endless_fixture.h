// Fixture for tests on the shipped endless scenes: the saved rates seeded as the main menu
// seeds them, a scene entered by name, and helpers to click, read labels, end a run at a
// chosen distance and make small piece templates.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "endless/Endless.h"
#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "support/engine_fixture.h"

class EndlessSceneTest : public zorv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keys::progress.set(std::string(100, '7'));
        for (const keys::EndlessKeys& k : keys::kEndless) {
            k.coin.seed();
            k.xp.seed();
        }
        if (services()) services()->clearReports();
    }
    void enter(const std::string& scene) {
        zorv::engine().loadSceneNow(scene);
        step();
        zorv::GameObject* cam = zorv::find("Camera Endless");
        ASSERT_NE(cam, nullptr);
        e = cam->getComponent<Endless>();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->bs, nullptr);
    }
    void click(const char* name) {
        zorv::GameObject* o = zorv::find(name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<zorv::Button>()->click();
        step();
    }
    std::string label(const char* name) {
        zorv::GameObject* o = zorv::find(name);
        return o && o->getComponent<zorv::Text>() ? o->getComponent<zorv::Text>()->text : "<none>";
    }
    // The ball is destroyed at distance x (its height kept).
    void die(float x) {
        zorv::Vec3 p = e->ball->position();
        e->ball->setPosition({x, p.y, p.z});
        e->bs->started = true;
        e->bs->gameOver = true;
    }
    // A piece template: a body 1.5 above the entry, then the exit marker at `exit`.
    zorv::GameObject* piece(const std::string& name, zorv::Vec3 exit) {
        zorv::Scene& lib = zorv::engine().templates();
        if (zorv::GameObject* old = lib.find(name)) return old;
        zorv::GameObject* root = lib.create(name);
        zorv::GameObject* body = lib.create("body", root);
        body->setLocalPosition({2, 1.5f, 0});
        zorv::GameObject* ex = lib.create("exit", root);
        ex->setLocalPosition(exit);
        return root;
    }
    zorv::LocalGameServices* services() { return zorv::localGameServices(); }
    Endless* e = nullptr;
};
