// The window's events as the game reads them, shared by the desktop window and the browser
// page: SDL events go in, and what a frame of the game sees comes out.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/app/window_input.h"
#include "platform/input/input.h"

using namespace zorv;

namespace {

SDL_Event keyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event padEvent(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override { input().reset(); }
    void TearDown() override { input().reset(); }
    // A 640 x 360 window drawn at twice its size (a high-density screen).
    WindowInput in{{[](int& w, int& h) { w = 640, h = 360; }, [](int& w, int& h) { w = 1280, h = 720; },
                    [this] { ++fullscreenToggles; }}};
    int fullscreenToggles = 0;
    // A frame begins: the events fed since the last one become what it sees.
    void frame() { input().beginFrame(); }
};

}  // namespace

TEST_F(WindowInputTest, SpaceAndEscapeStayHeldWhileAnyOfTheirButtonsHoldsThem) {
    // Each row: events fed before a frame, then whether that frame sees Space / Escape
    // held, and whether it sees a new press of them.
    struct Step {
        std::vector<SDL_Event> events;
        bool space, spaceDown, escape, escapeDown;
        const char* what;
    };
    const Step steps[] = {
        {{keyEvent(SDLK_SPACE, true)}, true, true, false, false, "keyboard Space"},
        {{padEvent(SDL_CONTROLLER_BUTTON_A, true)}, true, false, false, false, "A joins it: no second press"},
        {{keyEvent(SDLK_SPACE, false)}, true, false, false, false, "the keyboard lets go, A still holds"},
        {{keyEvent(SDLK_SPACE, true, true)}, true, false, false, false, "a key repeat is nothing"},
        {{}, true, false, false, false, "held across a frame with no events"},
        {{padEvent(SDL_CONTROLLER_BUTTON_A, false)}, false, false, false, false, "A lets go too"},
        {{padEvent(SDL_CONTROLLER_BUTTON_B, true), padEvent(SDL_CONTROLLER_BUTTON_START, true)},
         false, false, true, true, "B and Start: one Escape"},
        {{padEvent(SDL_CONTROLLER_BUTTON_B, false)}, false, false, true, false, "Start still holds"},
        {{keyEvent(SDLK_ESCAPE, true), padEvent(SDL_CONTROLLER_BUTTON_START, false)},
         false, false, true, false, "the key takes over from Start"},
        {{keyEvent(SDLK_ESCAPE, false)}, false, false, false, false, "all released"},
        {{keyEvent(SDLK_SPACE, true), keyEvent(SDLK_SPACE, false)}, true, true, false, false,
         "a tap inside one frame is held for that frame"},
        {{}, false, false, false, false, "and only for that one"},
        {{padEvent(SDL_CONTROLLER_BUTTON_START, true), padEvent(SDL_CONTROLLER_BUTTON_START, false)},
         false, false, true, true, "a Start tap inside one frame"},
    };
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) in.handle(e);
        frame();
        EXPECT_EQ(input().key(Key::Space), s.space) << s.what;
        EXPECT_EQ(input().keyDown(Key::Space), s.spaceDown) << s.what;
        EXPECT_EQ(input().key(Key::Escape), s.escape) << s.what;
        EXPECT_EQ(input().keyDown(Key::Escape), s.escapeDown) << s.what;
    }
}

TEST_F(WindowInputTest, PadButtonsAreTheirOwnKeysAndThePadIsTheLastDevice) {
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::GamepadA},          {SDL_CONTROLLER_BUTTON_B, Key::GamepadB},
        {SDL_CONTROLLER_BUTTON_START, Key::GamepadStart},  {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::GamepadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::GamepadDown}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::GamepadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::GamepadRight},
    };
    for (const Case& c : cases) {
        in.handle(keyEvent(SDLK_RETURN, true));
        EXPECT_EQ(input().lastDevice(), InputDevice::Keyboard);
        in.handle(padEvent(c.button, true));
        frame();
        EXPECT_TRUE(input().keyDown(c.key)) << keyName(c.key);
        EXPECT_EQ(input().lastDevice(), InputDevice::Gamepad) << keyName(c.key);
        in.handle(padEvent(c.button, false));
        in.handle(keyEvent(SDLK_RETURN, false));
        frame();
        EXPECT_FALSE(input().key(c.key)) << keyName(c.key);
    }
    // A button the game has no use for reads as nothing.
    in.handle(padEvent(SDL_CONTROLLER_BUTTON_X, true));
    frame();
    EXPECT_FALSE(input().anyKeyDown());
}

TEST_F(WindowInputTest, FingersAndMouseAreThePointerInDrawablePixels) {
    // The first finger is the pointer, a second one the secondary; lifting the second keeps
    // the first down. Positions come normalised with y down; the pointer is in pixels, y up.
    in.handle(fingerEvent(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    in.handle(fingerEvent(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
    frame();
    EXPECT_TRUE(input().pointerDown());
    EXPECT_TRUE(input().secondaryDown());
    EXPECT_EQ(input().lastDevice(), InputDevice::Touch);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 320);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 540);
    in.handle(fingerEvent(SDL_FINGERMOTION, 9, 0.1f, 0.1f));  // the second finger moves no pointer
    in.handle(fingerEvent(SDL_FINGERUP, 9, 0.1f, 0.1f));
    frame();
    EXPECT_TRUE(input().pointer());
    EXPECT_FALSE(input().secondary());
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 320);
    in.handle(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.5f));
    frame();
    EXPECT_TRUE(input().pointerUp());
    EXPECT_FALSE(input().pointer());

    // The mouse SDL makes up from a touch is not a second press; a real click is, at twice
    // the window's coordinates on this screen.
    in.handle(mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_FALSE(input().pointer());
    in.handle(mouseButton(true, 100, 60));
    frame();
    EXPECT_TRUE(input().pointerDown());
    EXPECT_EQ(input().lastDevice(), InputDevice::Mouse);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 200);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 600);
}

TEST_F(WindowInputTest, LosingTheFocusReleasesEverythingAndTheNextPressCountsAgain) {
    in.handle(keyEvent(SDLK_SPACE, true));
    in.handle(padEvent(SDL_CONTROLLER_BUTTON_A, true));
    in.handle(padEvent(SDL_CONTROLLER_BUTTON_B, true));
    in.handle(keyEvent(SDLK_LEFT, true));
    in.handle(fingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    frame();
    in.handle(focusLost());
    frame();
    EXPECT_FALSE(in.focused());
    for (Key k : {Key::Space, Key::Escape, Key::GamepadA, Key::GamepadB, Key::Left})
        EXPECT_FALSE(input().key(k)) << keyName(k);
    EXPECT_FALSE(input().pointer());
    // Back in the window, one button alone presses Space again: the released keyboard and
    // pad are not remembered as holding it.
    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    in.handle(back);
    in.handle(padEvent(SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(in.focused());
    EXPECT_TRUE(input().keyDown(Key::Space));
    in.handle(padEvent(SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_FALSE(input().key(Key::Space)) << "the keyboard's Space from before the focus loss holds nothing";
    // A finger from before the loss lifting now is no second release.
    in.handle(fingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f));
    frame();
    EXPECT_FALSE(input().pointerUp());
}

TEST_F(WindowInputTest, F11SwitchesFullscreenOnlyWhereTheWindowCanAndIsAKeyEither) {
    in.handle(keyEvent(SDLK_F11, true));
    frame();
    EXPECT_EQ(fullscreenToggles, 1);
    EXPECT_TRUE(input().keyDown(Key::F11));
    in.handle(keyEvent(SDLK_F11, false));

    WindowInput page{{[](int& w, int& h) { w = 640, h = 360; }, [](int& w, int& h) { w = 640, h = 360; }, {}}};
    page.handle(keyEvent(SDLK_F11, true));  // a page has no switch: nothing to call
    frame();
    EXPECT_TRUE(input().keyDown(Key::F11));
}
