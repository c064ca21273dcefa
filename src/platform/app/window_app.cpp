#include "platform/app/window_app.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/app/session.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_system.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/clipboard.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"
#include "platform/render/screen_capture.h"

namespace zorv {

Key keyForSdlKeycode(int32_t code) {
    static const std::unordered_map<int32_t, Key> table = [] {
        std::unordered_map<int32_t, Key> t = {
            {SDLK_SPACE, Key::Space},       {SDLK_UP, Key::Up},
            {SDLK_DOWN, Key::Down},         {SDLK_LEFT, Key::Left},
            {SDLK_RIGHT, Key::Right},       {SDLK_RETURN, Key::Return},
            {SDLK_KP_ENTER, Key::Return},   {SDLK_ESCAPE, Key::Escape},
            {SDLK_BACKSPACE, Key::Backspace}, {SDLK_TAB, Key::Tab},
            {SDLK_DELETE, Key::Delete},     {SDLK_LSHIFT, Key::LeftShift},
            {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
            {SDLK_RCTRL, Key::RightControl}, {SDLK_AC_BACK, Key::Escape},  // a phone's back button
        };
        const SDL_Keycode fkeys[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                     SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
        for (int i = 0; i < 12; ++i) t[fkeys[i]] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        for (int i = 0; i < 26; ++i) t[SDLK_a + i] = static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 10; ++i) t[SDLK_0 + i] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        // The keypad's digits count as the same digits.
        const SDL_Keycode pad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                   SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int i = 0; i < 10; ++i) t[pad[i]] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        return t;
    }();
    auto it = table.find(code);
    return it == table.end() ? Key::Unknown : it->second;
}

Vec2 windowToPointer(float x, float y, int ww, int wh, int dw, int dh) {
    float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

namespace {

const char* kNoDisplay =
    "zorv: there is no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "  Play on a virtual display:   xvfb-run ./run\n"
    "  Or run without a window:     ./run --headless --scene test_track --frames 600\n";

// Turns SDL's events into the game's input. Space is held while either the keyboard or
// the gamepad's A button holds it, so releasing one does not drop the other; Escape the
// same with the pad's B and Start.
class WindowInput {
public:
    explicit WindowInput(GlWindow& w) : window_(w) {}

    void handle(const SDL_Event& e) {
        Input& in = input();
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                Key k = keyForSdlKeycode(e.key.keysym.sym);
                if (k == Key::Unknown) break;
                bool down = e.type == SDL_KEYDOWN;
                if (down) in.setLastDevice(InputDevice::Keyboard);
                if (down && k == Key::F11) window_.toggleFullscreen();
                if (k == Key::Space) {
                    spaceByKeyboard_ = down;
                    setSpace();
                } else if (k == Key::Escape) {
                    escapeByKeyboard_ = down;
                    setEscape();
                } else if (down) {
                    in.pressKey(k);
                } else {
                    in.releaseKey(k);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.pointerMove(toPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = toPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down) in.setLastDevice(InputDevice::Mouse);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    if (down)
                        in.pointerPress(p);
                    else
                        in.pointerRelease(p);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    if (down)
                        in.secondaryPress();
                    else
                        in.secondaryRelease();
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                in.addScroll(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: handleFinger(e.tfinger, e.type); break;
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_IsGameController(e.cdevice.which)) {
                    SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                    if (c) pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = pads_.find(e.cdevice.which);
                if (it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (down) in.setLastDevice(InputDevice::Gamepad);
                Key k = Key::Unknown;
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                    k = Key::GamepadA;
                    spaceByPad_ = down;
                    setSpace();
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                           e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                    // B and Start are the pad's Escape: back on the screens, pause in a run.
                    k = e.cbutton.button == SDL_CONTROLLER_BUTTON_B ? Key::GamepadB : Key::GamepadStart;
                    (k == Key::GamepadB ? escapeByB_ : escapeByStart_) = down;
                    setEscape();
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP) {
                    k = Key::GamepadUp;
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
                    k = Key::GamepadDown;
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) {
                    k = Key::GamepadLeft;
                } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
                    k = Key::GamepadRight;
                }
                if (k != Key::Unknown) {
                    if (down)
                        in.pressKey(k);
                    else
                        in.releaseKey(k);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    focused_ = false;
                    releaseAll();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused_ = true;
                }
                break;
            default: break;
        }
    }

    bool focused() const { return focused_; }

    ~WindowInput() {
        for (auto& [id, c] : pads_) SDL_GameControllerClose(c);
    }

private:
    Vec2 toPointer(float x, float y) const {
        int ww, wh, dw, dh;
        window_.windowSize(ww, wh);
        window_.drawableSize(dw, dh);
        return windowToPointer(x, y, ww, wh, dw, dh);
    }

    void setSpace() {
        bool want = spaceByKeyboard_ || spaceByPad_;
        if (want == input().keyLive(Key::Space)) return;
        if (want)
            input().pressKey(Key::Space);
        else
            input().releaseKey(Key::Space);
    }

    void setEscape() {
        bool want = escapeByKeyboard_ || escapeByB_ || escapeByStart_;
        if (want == input().keyLive(Key::Escape)) return;
        if (want)
            input().pressKey(Key::Escape);
        else
            input().releaseKey(Key::Escape);
    }

    void handleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int dw, dh;
        window_.drawableSize(dw, dh);
        Vec2 p{f.x * static_cast<float>(dw), (1.0f - f.y) * static_cast<float>(dh)};
        Input& in = input();
        if (type == SDL_FINGERDOWN) {
            in.setLastDevice(InputDevice::Touch);
            if (!primary_) {
                primary_ = f.fingerId;
                in.pointerPress(p);
            } else if (!secondary_) {
                secondary_ = f.fingerId;
                in.secondaryPress();
            }
        } else if (type == SDL_FINGERUP) {
            if (primary_ && *primary_ == f.fingerId) {
                primary_.reset();
                in.pointerRelease(p);
            } else if (secondary_ && *secondary_ == f.fingerId) {
                secondary_.reset();
                in.secondaryRelease();
            }
        } else if (primary_ && *primary_ == f.fingerId) {
            in.pointerMove(p);
        }
    }

    // Focus went elsewhere: nothing stays held that the player can no longer release here.
    void releaseAll() {
        Input& in = input();
        for (int k = 1; k < static_cast<int>(Key::Count); ++k)
            if (in.keyLive(static_cast<Key>(k))) in.releaseKey(static_cast<Key>(k));
        if (in.pointerLive()) in.pointerRelease(in.pointerPosition());
        if (in.secondaryLive()) in.secondaryRelease();
        spaceByKeyboard_ = spaceByPad_ = false;
        escapeByKeyboard_ = escapeByB_ = escapeByStart_ = false;
        primary_.reset();
        secondary_.reset();
    }

    GlWindow& window_;
    bool spaceByKeyboard_ = false, spaceByPad_ = false;
    bool escapeByKeyboard_ = false, escapeByB_ = false, escapeByStart_ = false;
    bool focused_ = true;
    std::optional<SDL_FingerID> primary_, secondary_;
    std::unordered_map<SDL_JoystickID, SDL_GameController*> pads_;
};

double seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Waits until `deadline` (performance-counter ticks): sleeps while more than about a
// millisecond is left, then spins, since SDL_Delay may overshoot by a millisecond.
void waitUntil(uint64_t deadline) {
    for (;;) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        double left = seconds(deadline - now);
        if (left > 0.002)
            SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        else if (left > 0.0002)
            SDL_Delay(0);
    }
}

}  // namespace

int runWindow(const Options& opt) {
    Options o = opt;
    const bool screenshot = !o.screenshotFile.empty();
    if (screenshot && o.frames <= 0) {
        std::cerr << "zorv: --screenshot needs --frames N (N of at least 1): the frame to capture\n";
        return 2;
    }
    if (!displayAvailable()) {
        std::cerr << kNoDisplay;
        return 1;
    }
    // Touches are handled as touches; no made-up mouse events for them, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    WindowConfig cfg;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.fullscreen = o.fullscreen && !screenshot;
    std::string why;
    std::unique_ptr<GlWindow> window = GlWindow::create(cfg, &why);
    // A DISPLAY that nothing answers makes SDL fall back to a driver that draws nowhere; the
    // game would run unseen. Only a screenshot (or a driver asked for by name) may do that.
    if (window && !screenshot) {
        const char* drv = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        bool invisible = drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0);
        if (invisible && !(asked && std::strcmp(asked, drv) == 0)) {
            const char* d = std::getenv("DISPLAY");
            std::cerr << "zorv: the display DISPLAY=" << (d ? d : "") << " cannot be opened (no display server answers there).\n"
                      << "  Play on a virtual display:   xvfb-run ./run\n"
                      << "  Or run without a window:     ./run --headless --scene test_track --frames 600\n";
            return 1;
        }
    }
    if (!window) {
        std::cerr << "zorv: cannot open the game window: " << why << "\n"
                  << "  Play on a virtual display:   xvfb-run ./run\n"
                  << "  Or run without a window:     ./run --headless --scene test_track --frames 600\n";
        return 1;
    }
    GlRenderer renderer(*window);
    engine().setRenderer(&renderer);
    struct Detach {
        ~Detach() {
            engine().setRenderer(nullptr);
            setAudioBackend(nullptr);
            setClipboardBackend({});
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    } detach;
    setClipboardBackend({[](const std::string& t) { SDL_SetClipboardText(t.c_str()); },
                         [] {
                             char* c = SDL_GetClipboardText();
                             std::string t = c ? c : "";
                             SDL_free(c);
                             return t;
                         }});

    if (!screenshot) {
        // A launch without sound is still a launch: keep the silent backend and say why, once.
        std::string noSound;
        if (auto backend = createSdlAudioBackend(&noSound))
            setAudioBackend(std::move(backend));
        else
            std::cerr << "zorv: playing without sound: " << noSound << "\n";
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        // Each window launch plays differently unless --seed says otherwise; screenshots are
        // reproducible.
        if (!o.seed) o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    } else if (!o.seed) {
        o.seed = 1;
    }

    UiSystem::instance().setFadeOnLoad(true);
    struct NoFade {
        ~NoFade() { UiSystem::instance().setFadeOnLoad(false); }
    } noFade;
    std::optional<Session> session;
    session.emplace(o);
    session->start();
    // Every screen is read through its text: a game without a usable font cannot be played.
    if (!fonts().available(FontFace::Regular)) {
        std::cerr << "zorv: no usable font: content/fonts/DejaVuSans.ttf is missing or damaged and the system's\n"
                  << "  DejaVu fonts (package fonts-dejavu-core) are not there either; reinstall the game.\n";
        return 1;
    }
    WindowInput windowInput(*window);

    const float fixedDt = o.frameDtGiven ? o.frameDt : 1.0f / 60.0f;
    int appliedVSync = INT_MIN, appliedQuality = INT_MIN;
    bool vsyncOn = false;
    uint64_t last = SDL_GetPerformanceCounter();
    uint64_t nextFrame = last;
    bool firstFrame = true;
    // As fast as the machine goes: a screenshot's time step is fixed anyway, and --uncapped is
    // for timing frames in the real program.
    const bool uncapped = screenshot || o.uncapped;
    if (uncapped) renderer.setVSync(0);

    while (!engine().quitRequested() && (o.frames < 0 || session->framesRun() < o.frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                engine().requestQuit();
                continue;
            }
            // A screenshot or a replay follows its script alone; Escape still leaves a replay.
            if (!screenshot && !session->replaying() && !session->watching()) windowInput.handle(e);
            if (session->replaying() && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) engine().requestQuit();
            // Escape while watching a run of one's own skips to its end.
            if (session->watching() && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) session->skipWatch();
        }
        if (engine().quitRequested()) break;
        if (!screenshot && !windowInput.focused() && !time().runInBackground) {
            SDL_WaitEventTimeout(nullptr, 100);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (!uncapped && time().vSyncCount != appliedVSync) {
            appliedVSync = time().vSyncCount;
            // Drivers may refuse (virtual displays): then only our own cap paces the frames.
            vsyncOn = window->setVSync(appliedVSync) && appliedVSync > 0;
        }
        if (time().qualityLevel != appliedQuality) {
            appliedQuality = time().qualityLevel;
            renderer.setQuality(appliedQuality);
        }
        int dw, dh;
        window->drawableSize(dw, dh);
        input().setScreenSize(dw, dh);

        uint64_t now = SDL_GetPerformanceCounter();
        float dt = screenshot ? fixedDt : (firstFrame ? 1.0f / 60.0f : static_cast<float>(seconds(now - last)));
        last = now;
        firstFrame = false;
        session->runFrame(dt);

        int fps = time().targetFrameRate;
        SDL_DisplayMode mode{};
        bool vsyncHolds = vsyncOn && SDL_GetWindowDisplayMode(window->sdl(), &mode) == 0 &&
                          mode.refresh_rate > 0 && fps >= mode.refresh_rate;
        if (!uncapped && fps > 0 && !vsyncHolds) {
            // Cap to the target rate where the display's refresh does not already hold us to it;
            // a late frame does not make the next ones hurry.
            uint64_t period = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(fps);
            nextFrame += period;
            uint64_t t = SDL_GetPerformanceCounter();
            if (nextFrame < t) nextFrame = t;
            waitUntil(nextFrame);
        }
    }

    int code = 0;
    if (screenshot) {
        Image img;
        std::string err;
        if (!renderer.capture(img)) {
            std::cerr << "zorv: the frame could not be read back for the screenshot\n";
            code = 1;
        } else if (!writePng(img, o.screenshotFile, &err)) {
            std::cerr << "zorv: " << err << "\n";
            code = 1;
        }
    }
    session->writeReport();
    // Everything that outlives the launch is written now: the report, the recorded run (at the
    // session's end) and the saved state.
    session.reset();
    prefs().commit();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // The process ends here, leaving the audio device, the GL context, the window and the
    // static objects to the system: an orderly teardown took ~90 ms after the last frame
    // (closing the mixer's device alone waits ~50 ms for its thread).
    std::_Exit(code);
}

}  // namespace zorv
