// The mode selection screen on the shipped scene, the pop-up closer mouseExit and the
// name lookup util::find.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/mode_select.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_region.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_fixture.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
class ModeSelectTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().setContentRoot(std::filesystem::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    void visit() {
        engine().loadSceneNow("mode_select");
        frames(1);
    }
    void tap(const std::string& name) {
        PixelRect r;
        ASSERT_TRUE(uiScreenRect(find(name), &r)) << name;
        input().pointerPress(r.centre());
        input().pointerRelease(r.centre());
        frames(1);
    }
    static bool inBuild(const std::string& scene) {
        return std::filesystem::exists(engine().contentRoot() / "scenes" / (scene + ".json"));
    }
};
}  // namespace

TEST_F(ModeSelectTest, ShowsTheCoins) {
    prefs().setInt("coin", 1234);
    visit();
    EXPECT_EQ(find("coin")->getComponent<Text>()->text, "1234");
}

TEST_F(ModeSelectTest, EachButtonOpensItsScreen) {
    struct Case {
        const char* button;
        std::string scene;
    };
    // Modes this build lacks fall back to the main menu.
    const Case cases[] = {
        {"levels", "level_select"},
        {"endless", inBuild("endless_select") ? "endless_select" : "main_menu"},
        {"multiplayer", inBuild("multi") ? "multi" : "main_menu"},
        {"back", "main_menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        visit();
        tap(c.button);
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(ModeSelectTest, EscapeOpensTheMainMenu) {
    visit();
    input().pressKey(Key::Escape);
    frames(1);
    // Released before the menu's first frame: the menu itself quits on Escape.
    input().releaseKey(Key::Escape);
    EXPECT_EQ(sceneName(), "main_menu");
}

TEST_F(ModeSelectTest, UtilFindsTemplateObjectsThatAPlainFindMisses) {
    visit();
    GameObject* effect = engine().templateRoot("explode_effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(find("explode_effect"), nullptr);
    EXPECT_EQ(util::find("explode_effect"), effect);

    // Hidden scene objects are found, and the running scene comes before the templates.
    GameObject* mine = engine().activeScene().create("explode_effect");
    mine->setActive(false);
    EXPECT_EQ(util::find("explode_effect"), mine);
    EXPECT_EQ(util::find("no such object"), nullptr);
}

namespace {
// A pop-up panel with an inner area that mouseExit guards, on a code-built canvas.
class MouseExitTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = box("panel", {0, 0}, {600, 400});
        area = box("panel area", {0, 0}, {400, 200}, panel);
        area->addComponent<PointerRegion>();
        guard = area->addComponent<mouseExit>();
        guard->panel1 = panel;
        frame();
    }
    GameObject* panel = nullptr;
    GameObject* area = nullptr;
    mouseExit* guard = nullptr;
    const Vec2 inside{640, 360};
    const Vec2 outside{640 + 250, 360};  // on the panel but outside its area
};
}  // namespace

TEST_F(MouseExitTest, APressOutsideTheAreaClosesThePanel) {
    drag(inside);
    EXPECT_TRUE(guard->isOn());
    drag(outside);  // no press: nothing closes
    EXPECT_FALSE(guard->isOn());
    EXPECT_TRUE(panel->activeSelf());
    press(outside);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MouseExitTest, APressHeldWhileLeavingClosesOnTheFrameItLeaves) {
    drag(inside);
    press(inside);
    drag({790, 360});  // still inside the area
    EXPECT_TRUE(panel->activeSelf());
    drag(outside);
    EXPECT_FALSE(guard->isOn());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MouseExitTest, APressInsideKeepsThePanelOpen) {
    drag(inside);
    press(inside);
    release(inside);
    EXPECT_TRUE(panel->activeSelf());
}
