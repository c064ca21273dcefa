// Keyboard and gamepad focus on the UI: what the arrows, Tab and the d-pad reach, what Enter,
// Space and A press, how the pointer takes over, and which keys the scripts still see.
#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/core/script.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

namespace zorv::test {
namespace {

// Counts what the run would see of Space and Up: held in steps (the jump test) and presses
// in frames.
class jump_watcher : public Script {
public:
    int heldSteps = 0, upHeldSteps = 0, frameDowns = 0;
    void physicsStep() override {
        heldSteps += input().key(Key::Space);
        upHeldSteps += input().key(Key::Up);
    }
    void update() override { frameDowns += input().keyDown(Key::Space) + input().keyDown(Key::Up); }
    void clear() { heldSteps = upHeldSteps = frameDowns = 0; }
};
ZORV_REGISTER_SCRIPT(jump_watcher, 0);

class UiFocusTest : public UiTest {
protected:
    void key(Key k) {
        input().pressKey(k);
        input().releaseKey(k);
        frame();
    }
    Selectable* focused() { return UiSystem::instance().focused(); }
    // A 3 x 2 grid of buttons, a at the top left, f at the bottom right; clicks counted per button.
    void grid() {
        const char* names[] = {"a", "b", "c", "d", "e", "f"};
        for (int i = 0; i < 6; ++i)
            cells[i] = button(names[i], {-200.0f + 200.0f * static_cast<float>(i % 3), i < 3 ? 60.0f : -60.0f},
                              {160, 80}, &clicks[i]);
        frame();
    }
    Button* cells[6] = {};
    int clicks[6] = {};
};

TEST_F(UiFocusTest, ArrowsWalkTheGridAndStopAtItsEdges) {
    grid();
    EXPECT_EQ(focused(), nullptr) << "no focus before a key";
    input().pointerMove({5, 5});  // away from every button, so the focus starts in reading order
    frame();
    struct Move {
        Key key;
        int expect;
    };
    const Move moves[] = {
        {Key::Down, 0},          // the first key shows the focus where it starts, without moving it
        {Key::Right, 1},         {Key::Right, 2},
        {Key::Right, 2},         // the right edge: it stays
        {Key::GamepadDown, 5},   // the d-pad moves it like the arrows
        {Key::Down, 5},          {Key::Left, 4},
        {Key::Up, 1},            {Key::Up, 1},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(keyName(m.key));
        key(m.key);
        EXPECT_EQ(focused(), cells[m.expect]);
    }
    EXPECT_EQ(cells[1]->state(), Selectable::State::Highlighted) << "the focused button looks as under the pointer";
    for (int c : clicks) EXPECT_EQ(c, 0) << "moving the focus clicks nothing";
}

TEST_F(UiFocusTest, TabWrapsThroughReadingOrderBothWays) {
    grid();
    input().pointerMove({5, 5});
    frame();
    key(Key::Tab);  // shows the focus on the first
    EXPECT_EQ(focused(), cells[0]);
    for (int i : {1, 2, 3, 4, 5, 0}) {
        key(Key::Tab);
        EXPECT_EQ(focused(), cells[i]) << "after a tab to " << i;
    }
    input().pressKey(Key::LeftShift);
    key(Key::Tab);
    EXPECT_EQ(focused(), cells[5]) << "shift+tab from the first wraps to the last";
    input().releaseKey(Key::LeftShift);
}

TEST_F(UiFocusTest, EnterSpaceAndPadAPressOnTheReleaseOnly) {
    grid();
    drag(rectOf(cells[1]->gameObject()).centre());
    key(Key::Right);  // the pointer rests over b: the focus starts there
    ASSERT_EQ(focused(), cells[1]);
    for (Key k : {Key::Return, Key::Space, Key::GamepadA}) {
        SCOPED_TRACE(keyName(k));
        const int before = clicks[1];
        input().pressKey(k);
        frame();
        EXPECT_EQ(cells[1]->state(), Selectable::State::Pressed);
        EXPECT_EQ(clicks[1], before) << "the press alone is not a click";
        input().releaseKey(k);
        frame();
        EXPECT_EQ(clicks[1], before + 1);
        EXPECT_EQ(cells[1]->state(), Selectable::State::Highlighted);
    }
    key(Key::Return);  // pressed and released within one frame: one click
    EXPECT_EQ(clicks[1], 4);
    // A press that the focus leaves before its release clicks nothing.
    input().pressKey(Key::Return);
    frame();
    key(Key::Left);
    input().releaseKey(Key::Return);
    frame();
    EXPECT_EQ(clicks[1], 4);
    EXPECT_EQ(clicks[0], 0);
}

TEST_F(UiFocusTest, TogglesFlipAndSlidersStepFromTheKeys) {
    GameObject* t = box("toggle", {0, 100}, {200, 60});
    auto* toggle = t->addComponent<Toggle>();
    GameObject* s = box("slider", {0, -100}, {300, 30});
    auto* slider = s->addComponent<Slider>();
    slider->setValueWithoutNotify(0.5f);
    input().pointerMove({5, 5});
    frame();
    key(Key::Down);
    ASSERT_EQ(focused(), toggle);
    key(Key::Space);
    EXPECT_TRUE(toggle->isOn());
    key(Key::Down);
    ASSERT_EQ(focused(), slider);
    key(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    key(Key::GamepadLeft);
    key(Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(focused(), slider) << "left and right on a slider change it rather than moving away";
    key(Key::Up);
    EXPECT_EQ(focused(), toggle);
}

TEST_F(UiFocusTest, ThePointerTakesOverAndTheFocusResumesUnderIt) {
    grid();
    input().pointerMove({5, 5});
    frame();
    key(Key::Down);
    key(Key::Right);
    ASSERT_EQ(focused(), cells[1]);
    const Vec2 overF = rectOf(cells[5]->gameObject()).centre();
    drag(overF);
    EXPECT_EQ(focused(), nullptr) << "moving the mouse hides the focus";
    EXPECT_EQ(cells[1]->state(), Selectable::State::Normal);
    EXPECT_EQ(cells[5]->state(), Selectable::State::Highlighted) << "the hover shows instead";
    // The pad's A, which the window feeds as A and Space together: it first shows the focus.
    input().pressKey(Key::GamepadA);
    input().pressKey(Key::Space);
    input().releaseKey(Key::GamepadA);
    input().releaseKey(Key::Space);
    frame();
    EXPECT_EQ(clicks[5], 0) << "with the focus hidden, A first shows it";
    EXPECT_EQ(focused(), cells[5]) << "the focus comes back on the button under the pointer";
    key(Key::Return);
    EXPECT_EQ(clicks[5], 1);
    tap(rectOf(cells[0]->gameObject()).centre());
    EXPECT_EQ(clicks[0], 1) << "the pointer still clicks";
    EXPECT_EQ(focused(), nullptr);
}

TEST_F(UiFocusTest, OnlyReachableButtonsTakeTheFocus) {
    int clicksBehind = 0, clicksOnPanel = 0, clicksHud = 0;
    Button* hud = button("hud", {-500, 300}, {80, 80}, &clicksHud);
    hud->focusable = false;
    button("behind", {0, 0}, {200, 80}, &clicksBehind);
    button("off screen", {2000, 0}, {200, 80}, nullptr);
    Button* grey = button("greyed", {0, -200}, {200, 80}, nullptr);
    grey->interactable = false;
    frame();
    key(Key::Tab);
    EXPECT_EQ(focused()->gameObject()->name(), "behind");
    key(Key::Tab);
    EXPECT_EQ(focused()->gameObject()->name(), "behind") << "alone in the ring: hud, greyed and off-screen are skipped";

    // A panel over everything on a dimming backdrop that takes presses: only its button is left.
    GameObject* panel = element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->addComponent<UiImage>()->color = {0, 0, 0, 0.5f};
    Button* onPanel = button("on panel", {0, 150}, {200, 80}, &clicksOnPanel, panel);
    frame();
    EXPECT_EQ(focused(), onPanel) << "the focus leaves what the panel covers";
    key(Key::Down);
    EXPECT_EQ(focused(), onPanel);
    key(Key::Return);
    EXPECT_EQ(clicksOnPanel, 1);
    EXPECT_EQ(clicksBehind, 0);
    EXPECT_EQ(clicksHud, 0);
}

TEST_F(UiFocusTest, KeysTheFocusTakesNeverReachTheRun) {
    canvas->focusOnRequest = true;  // a run's interface
    auto* run = scene().create("run")->addComponent<jump_watcher>();
    Button* hud = button("pause", {-500, 300}, {80, 80}, nullptr);
    hud->focusable = false;
    frame();

    // No panel: Space and Up are the run's, taps and holds alike.
    input().pressKey(Key::Space);
    step(3);
    input().releaseKey(Key::Space);
    key(Key::Up);
    step();
    EXPECT_EQ(run->heldSteps, 3);
    EXPECT_EQ(run->upHeldSteps, 1);
    EXPECT_EQ(run->frameDowns, 2);
    EXPECT_EQ(focused(), nullptr);

    // A panel opens: Space with no focus shown is still the run's (the panel's own shortcut).
    int resumed = 0;
    GameObject* panel = element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->addComponent<UiImage>()->color = {0, 0, 0, 0.5f};
    Button* resume = button("resume", {0, 60}, {200, 80}, &resumed, panel);
    resume->addListener([panel] { panel->setActive(false); });  // resuming closes the panel
    button("retry", {0, -60}, {200, 80}, nullptr, panel);
    input().pointerMove({5, 5});
    frame();
    EXPECT_EQ(focused(), nullptr) << "a run's panel shows no focus by itself";
    run->clear();
    key(Key::Space);
    step();
    EXPECT_EQ(run->frameDowns, 1);
    EXPECT_EQ(resumed, 0);

    // Up asks for the focus; from then on the focus takes Up, Down and Space whole.
    run->clear();
    input().pressKey(Key::Up);
    step(2);
    EXPECT_EQ(focused(), resume);
    input().releaseKey(Key::Up);
    key(Key::Down);
    key(Key::Up);
    input().pressKey(Key::Space);
    step(2);
    input().releaseKey(Key::Space);
    step(3);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(run->heldSteps, 0) << "the Space that pressed resume is no jump";
    EXPECT_EQ(run->upHeldSteps, 0);
    EXPECT_EQ(run->frameDowns, 0);

    // Back in the run with the panel closed, Space jumps again.
    input().pressKey(Key::Space);
    step(2);
    input().releaseKey(Key::Space);
    EXPECT_EQ(run->heldSteps, 2);
}

// A list taller than the screen on a ScrollView: the focus reaches rows below the screen and
// the list glides over several frames until the focused row is whole inside the view's margin;
// a pointer move stops a key's scroll at once; a panel over the list keeps the focus off it.
TEST_F(UiFocusTest, AScrollViewGlidesToShowTheFocusedRowAndYieldsToThePointer) {
    GameObject* list = element("list", nullptr, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1400});
    auto* view = list->addComponent<ScrollView>();
    view->viewTop = 100;  // a title bar over the top of the screen
    Button* rows[10];
    for (int i = 0; i < 10; ++i)  // row i's centre: 570 - 120 i pixels; rows 5 to 9 lie below the screen
        rows[i] = button("row " + std::to_string(i), {0, 700 - 150 - 120.0f * static_cast<float>(i)}, {400, 80},
                         nullptr, list);
    input().pointerMove({5, 5});
    frame();
    auto top = [&] { return list->position().y; };
    for (int i = 0; i <= 4; ++i) key(i == 0 ? Key::Tab : Key::Down);
    ASSERT_EQ(focused(), rows[4]);
    EXPECT_FLOAT_EQ(top(), 720.0f) << "a row already in view moves nothing";

    key(Key::Down);  // row 5: its bottom edge at -70, to come up to the margin at 16
    ASSERT_EQ(focused(), rows[5]);
    const float firstFrame = top() - 720.0f;
    EXPECT_GT(firstFrame, 0.0f);
    EXPECT_LT(firstFrame, 86.0f * 0.5f) << "a glide, not a jump";
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_NEAR(rectOf(rows[5]->gameObject()).y0, 16.0f, 0.5f);
    for (int i = 6; i <= 9; ++i) {
        key(Key::Down);
        for (int f = 0; f < 40; ++f) frame();
        EXPECT_EQ(focused(), rows[i]);
        const PixelRect r = rectOf(rows[i]->gameObject());
        EXPECT_GE(r.y0, 16.0f - 0.5f);
        EXPECT_LE(r.y1, 720.0f - 100.0f);
    }

    // Tab wraps to row 0, far above now: the pointer moves two frames into the glide.
    key(Key::Tab);
    ASSERT_EQ(focused(), rows[0]);
    frame();
    drag({300, 300});
    const float held = top();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(top(), held) << "the pointer stopped the key's scroll";
    EXPECT_EQ(focused(), nullptr);

    // A panel over everything: the rows it hides, on screen or off, take no focus.
    GameObject* panel = element("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->addComponent<UiImage>()->color = {0, 0, 0, 0.5f};
    Button* onPanel = button("on panel", {0, 0}, {200, 80}, nullptr, panel);
    frame();
    for (int i = 0; i < 4; ++i) {
        key(i % 2 ? Key::Down : Key::Tab);
        EXPECT_EQ(focused(), onPanel);
    }
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(top(), held) << "nor do keys scroll a covered list";
}

TEST_F(UiFocusTest, ASceneLoadForgetsTheFocus) {
    grid();
    key(Key::Tab);
    ASSERT_NE(focused(), nullptr);
    UiSystem::instance().resetFocus();
    frame();
    EXPECT_EQ(focused(), nullptr) << "headless: no key was the last device, so nothing shows by itself";
    input().setLastDevice(InputDevice::Gamepad);
    UiSystem::instance().resetFocus();
    frame();
    EXPECT_NE(focused(), nullptr) << "after a pad press a new screen shows its focus at once";
    input().setLastDevice(InputDevice::None);
}

}  // namespace
}  // namespace zorv::test
