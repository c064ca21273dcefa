// Pointer input on the UI: which element takes a press, when a release is a click, and
// what sliders, toggles and pointer regions do with it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/input/scripted_input.h"
#include "platform/ui/pointer_region.h"
#include "ui_fixture.h"

namespace zorv::test {
namespace {

// Places elements on the fixture's canvas, sends them pointer events and checks which handlers ran
// and what state is left. A press picks its target, drags move the pointer while that target is
// held, and the release decides whether it was a click. Results are read straight after press,
// drag, release or tap, with no frame() in between. Positions are screen pixels with y pointing
// up, and box offsets count from the screen centre, so a box at {-200, 0} is centred on x 440.
// This constant is the middle of the 1280 x 720 screen.
constexpr Vec2 kCentre{640, 360};

TEST_F(UiTest, PressAndReleaseOnAButtonClicksOnce) {
    int clicks = 0;
    button("b", {0, 0}, {200, 80}, &clicks);
    frame();
    press(kCentre);
    EXPECT_EQ(clicks, 0) << "a press alone is not a click";
    frame();
    release(kCentre);
    EXPECT_EQ(clicks, 1);
    // Another frame without new input must not deliver the same click again.
    frame();
    EXPECT_EQ(clicks, 1);
    tap(kCentre);  // press and release in one frame, as a scripted click does
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, TopmostButtonTakesThePress) {
    int below = 0, above = 0;
    button("below", {0, 0}, {200, 200}, &below);
    button("above", {50, 0}, {200, 200}, &above);  // later sibling: drawn over "below"
    frame();
    // "below" covers x 540 to 740 and "above" 590 to 790, so 660 lies in both and 560 only in the
    // first.
    tap({660, 360});  // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    tap({560, 360});  // only "below" there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, AnUnavailableTopButtonLetsThePressThrough) {
    struct Case {
        const char* what;
        std::function<void(Button*)> disable;
    };
    // Each entry makes the upper button unavailable in a different way; "parent hidden" acts on
    // the holder, which is why the button gets a parent of its own.
    const Case cases[] = {
        {"hidden", [](Button* b) { b->gameObject()->setActive(false); }},
        {"parent hidden", [](Button* b) { b->gameObject()->parent()->setActive(false); }},
        {"not interactable", [](Button* b) { b->interactable = false; }},
        {"component disabled", [](Button* b) { b->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int below = 0, above = 0;
        Button* lower = button("below", {0, 0}, {200, 200}, &below);
        GameObject* holder = box("holder", {0, 0}, {200, 200});
        Button* upper = button("above", {0, 0}, {200, 200}, &above, holder);
        upper->gameObject()->getComponent<UiImage>()->raycastTarget = false;  // only the button part counts here
        c.disable(upper);
        frame();
        tap(kCentre);
        EXPECT_EQ(above, 0);
        EXPECT_EQ(below, 1);
        // The buttons count into variables local to this pass, and the next pass builds its own in
        // the same place, so both trees have to go first.
        destroy(lower->gameObject());
        destroy(holder);
        frame();
    }
}

TEST_F(UiTest, ReleaseAwayFromThePressedButtonCancels) {
    int a = 0, b = 0;
    button("a", {-200, 0}, {100, 100}, &a);
    button("b", {200, 0}, {100, 100}, &b);
    frame();
    press({440, 360});
    drag({840, 360});
    release({840, 360});  // over another button: still not a click of either
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    press({440, 360});
    drag({100, 100});
    // Leaving the button does not cancel for good; what counts is where the pointer is when it is
    // let go.
    drag({440, 360});  // back over it before letting go
    release({440, 360});
    EXPECT_EQ(a, 1);
    press({100, 100});  // starts on nothing
    release({840, 360});
    EXPECT_EQ(b, 0);
}

TEST_F(UiTest, ImagesShieldButtonsUnlessClear) {
    int clicks = 0;
    button("b", {0, 0}, {100, 100}, &clicks);
    // Anchors from {0, 0} to {1, 1} with no extra size stretch the cover over the whole canvas,
    // and as the later sibling it lies above the button.
    GameObject* cover = element("cover", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* img = cover->addComponent<UiImage>();
    frame();
    tap(kCentre);
    EXPECT_EQ(clicks, 0) << "a visible full-screen image over the button takes the press";
    img->color.a = 0;  // faded out completely
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    img->color.a = 1;
    // The image is opaque again here, so it is the flag alone that lets the press through.
    img->raycastTarget = false;
    tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

// The click has to travel from the child up to the Button on its parent. An image that is only a
// sibling keeps the press to itself, as ImagesShieldButtonsUnlessClear shows.
TEST_F(UiTest, PressOnAChildOfAButtonIsAPressOfTheButton) {
    int clicks = 0;
    Button* b = button("b", {0, 0}, {300, 100}, &clicks);
    GameObject* icon = box("icon", {-100, 0}, {60, 60}, b->gameObject());
    icon->addComponent<UiImage>();
    GameObject* caption = box("caption", {0, 0}, {300, 100}, b->gameObject());
    caption->addComponent<Text>()->text = "play";
    frame();
    tap({540, 360});  // on the icon
    tap({700, 360});  // on the caption
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, HandlersMayDestroyHideOrReplaceTheUi) {
    int second = 0, later = 0;
    Button* b = button("b", {0, 0}, {100, 100}, nullptr);
    b->addListener([&] {
        // The button must stay usable after this call: the next statement still adds a listener to
        // it, and the second handler has yet to run. The object is gone from the scene only after
        // the following frame.
        destroy(b->gameObject());
        b->addListener([&] { ++later; });  // bound during a click: not part of this click
    });
    b->addListener([&] { ++second; });
    frame();
    tap(kCentre);
    EXPECT_EQ(second, 1) << "every handler of the click runs, even after the first destroyed the button";
    EXPECT_EQ(later, 0);
    frame();
    EXPECT_EQ(scene().find("b"), nullptr);

    int clicks = 0;
    Button* c = button("c", {0, 0}, {100, 100}, &clicks);
    // Added after the counting handler, this one switches off the whole canvas in the middle of
    // the click.
    c->addListener([this] { canvasObject->setActive(false); });
    frame();
    press(kCentre);
    release(kCentre);
    EXPECT_EQ(clicks, 1);
    frame();  // no canvas left live: nothing runs the UI, nothing breaks
    canvasObject->setActive(true);
    // The same handler hides the canvas again during this tap, after the click has been counted.
    tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, HidingAPressedButtonForgetsThePress) {
    int clicks = 0;
    Button* b = button("b", {0, 0}, {100, 100}, &clicks);
    frame();
    press(kCentre);
    EXPECT_TRUE(b->isPressed());
    b->gameObject()->setActive(false);
    // The press is dropped as soon as the button is hidden, without waiting for a frame. Showing
    // it again does not bring the press back, so the release below is no click.
    EXPECT_FALSE(b->isPressed());
    b->gameObject()->setActive(true);
    release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PressedLookWhileHeldOverTheButton) {
    Button* b = button("b", {0, 0}, {200, 100}, nullptr);
    b->normalColor = {1, 1, 1, 1};
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    drag({640, 100});
    EXPECT_EQ(b->state(), Selectable::State::Normal);
    // Copied rather than referenced, because later frames draw the list anew and the resting size
    // is still needed for comparison.
    const UiQuad rest = uiDrawList().quads.at(0);
    drag(kCentre);
    EXPECT_EQ(b->state(), Selectable::State::Highlighted) << "a mouse over it";

    press(kCentre);
    EXPECT_EQ(b->state(), Selectable::State::Pressed);
    const UiQuad down = uiDrawList().quads.at(0);
    EXPECT_FLOAT_EQ(down.color.r, 0.5f);
    EXPECT_LT(down.x1 - down.x0, rest.x1 - rest.x0) << "pressed buttons draw slightly smaller";
    // The centre stays at 640, so the button shrinks evenly about its middle instead of shifting.
    EXPECT_NEAR((down.x0 + down.x1) / 2, 640, 0.01f);

    drag({10, 10});
    EXPECT_EQ(b->state(), Selectable::State::Highlighted) << "held but no longer over it";
    release({10, 10});
    EXPECT_EQ(b->state(), Selectable::State::Normal);
    b->interactable = false;
    frame();
    EXPECT_EQ(b->state(), Selectable::State::Disabled);
    EXPECT_FLOAT_EQ(uiDrawList().quads.at(0).color.a, b->disabledColor.a);
}

// The value is the pointer's share of the slider's width, scaled to the range: x 540 gives (540 -
// 440) / 400 * 10 = 2.5, and 760 gives 8. Positions past the end are held at 10.
TEST_F(UiTest, SliderFollowsThePointerWithinItsRange) {
    GameObject* o = box("volume", {0, 0}, {400, 20});  // x 440 .. 840
    auto* s = o->addComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    std::vector<float> seen;
    s->addListener([&](float v) { seen.push_back(v); });
    frame();

    press({540, 360});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    drag({760, 500});  // off the slider vertically: still dragging
    EXPECT_FLOAT_EQ(s->value(), 8.0f);
    drag({2000, 360});
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    drag({2100, 360});  // no change, no call
    release({2100, 360});
    drag({440, 360});  // released: moving the pointer does nothing
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    // Three calls for four positions while held: x 2100 is limited to the same 10 as x 2000, so it
    // reports nothing.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 8.0f, 10.0f}));

    s->wholeNumbers = true;
    press({551, 360});  // 2.775 -> 3
    release({551, 360});
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
}

// The range is left at its default, which the results show to be 0 to 1. Handlers run only when
// the limited value differs from the previous one, so -5 after -0.3 makes no call.
TEST_F(UiTest, SliderValueFromCodeIsLimitedToTheRange) {
    auto* s = box("bar", {0, 0}, {400, 20})->addComponent<Slider>();
    int calls = 0;
    s->addListener([&](float) { ++calls; });
    s->setValue(1.7f);
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    s->setValue(-0.3f);
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    s->setValue(-5.0f);  // still 0: no change
    EXPECT_EQ(calls, 2);
    s->setValueWithoutNotify(0.5f);
    EXPECT_EQ(calls, 2);
    s->maxValue = 0.25f;  // a smaller range limits the value read from now on
    // The stored 0.5 was never set again; value() applies the current range when it is read.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
}

TEST_F(UiTest, VerticalSliderAndItsFillAndHandleObjects) {
    GameObject* o = box("bar", {0, 0}, {20, 400});  // y 160 .. 560
    auto* s = o->addComponent<Slider>();
    s->direction = Slider::Direction::BottomToTop;
    GameObject* fill = element("fill", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* handle = element("handle", o, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 10});
    s->fillRect = fill;
    s->handleRect = handle;
    frame();
    press({640, 260});
    // Measured from the bottom edge: (260 - 160) / 400 = 0.25.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    // The slider moves both objects itself: the fill, anchored over the full height at first, now
    // ends at the value, and the handle is centred on it.
    PixelRect f = rectOf(fill), h = rectOf(handle);
    EXPECT_NEAR(f.y0, 160, 0.01f);
    EXPECT_NEAR(f.y1, 260, 0.01f);
    EXPECT_NEAR(h.centre().y, 260, 0.01f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    GameObject* o = box("vsync", {0, 0}, {200, 50});
    auto* t = o->addComponent<Toggle>();
    GameObject* mark = box("mark", {-80, 0}, {30, 30}, o);
    mark->addComponent<UiImage>();
    t->graphic = mark;
    std::vector<bool> seen;
    t->addListener([&](bool on) { seen.push_back(on); });
    frame();
    // The mark was created active, so it is the first frame that hides it to match a toggle that
    // starts off.
    EXPECT_FALSE(mark->activeSelf()) << "the graphic follows the state";

    tap(kCentre);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->activeSelf());
    tap({640 - 80, 360});  // on the mark, a child of the toggle
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->activeSelf());

    t->setIsOn(true);  // from code: handlers run too
    t->setIsOn(true);  // no change: no call
    // Two taps and one effective setIsOn give three entries; the repeated setIsOn(true) adds none.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    t->interactable = false;
    tap(kCentre);
    EXPECT_TRUE(t->isOn());
}

TEST_F(UiTest, PointerRegionReportsEnterAndExit) {
    GameObject* panel = box("panel", {0, 0}, {200, 200});
    auto* region = panel->addComponent<PointerRegion>();
    std::vector<std::string> events;
    region->onEnter.push_back([&] { events.push_back("enter"); });
    region->onExit.push_back([&] { events.push_back("exit"); });
    // Starts the pointer outside the panel, so that the next move is a real entry. The move after
    // that stays within 540 to 740 and must not report a second one.
    drag({10, 10});
    drag(kCentre);
    drag({650, 370});
    EXPECT_TRUE(region->isInside());
    press({10, 10});  // a touch somewhere else moves the pointer there
    release({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiTest, ScriptedClickPressesAndReleasesAtTheNamedElement) {
    int pause = 0, other = 0;
    button("pause", {-500, 300}, {80, 80}, &pause);
    button("other", {0, 0}, {80, 80}, &other);
    // Lies exactly over "other" and was created later, yet takes nothing from it because it is
    // inactive.
    GameObject* hidden = box("hiddenB", {0, 0}, {80, 80});
    hidden->addComponent<Button>();
    hidden->setActive(false);

    // Each line gives a frame number, an action and an element name. Frame 1 has no line, so
    // nothing is pressed in it.
    std::istringstream in("0 click pause\n2 click other\n3 click hiddenB\n");
    ScriptedInput script;
    script.parse(in, "clicks.txt");
    for (int64_t f = 0; f < 3; ++f) {
        // Applied before frame() so that the press and release are waiting when the UI runs.
        script.apply(f, input());
        frame();
    }
    EXPECT_EQ(pause, 1);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(input().pointerPosition(), Vec2(640, 360));

    // A hidden element is not on screen: the script stops with the line that named it.
    try {
        script.apply(3, input());
        // FAIL() records the failure and returns from the test rather than throwing, so the catch
        // below cannot swallow it.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("clicks.txt:3"), std::string::npos) << e.what();
    }
}

TEST_F(UiTest, LocatorGivesTheCentreOfShownElementsOnly) {
    GameObject* b = box("pauseB", {-600, 320}, {40, 40});
    GameObject* away = box("offscreen", {2000, 0}, {40, 40});
    (void)away;
    Vec2 c;
    ASSERT_TRUE(uiLocator());
    ASSERT_TRUE(uiLocator()("pauseB", &c));
    // 640 - 600 = 40 and 360 + 320 = 680.
    EXPECT_EQ(c, Vec2(40, 680));
    // This element is active, but its centre is at x 2640 on a 1280-pixel screen, so it is
    // reported like a name that does not exist.
    EXPECT_FALSE(uiLocator()("offscreen", &c));
    EXPECT_FALSE(uiLocator()("nothing", &c));
    b->setActive(false);
    EXPECT_FALSE(uiLocator()("pauseB", &c));
}

}  // namespace
}  // namespace zorv::test
