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

#include <SDL2/SDL.h>

#include "platform/app/session.h"
#include "platform/app/window_input.h"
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

namespace {

const char* kNoDisplay =
    "zorv: there is no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
    "  Play on a virtual display:   xvfb-run ./run\n"
    "  Or run without a window:     ./run --headless --scene test_track --frames 600\n";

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
    GlWindow& win = *window;
    WindowInput windowInput({[&win](int& w, int& h) { win.windowSize(w, h); },
                             [&win](int& w, int& h) { win.drawableSize(w, h); }, [&win] { win.toggleFullscreen(); }});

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
            if (!screenshot && ((!session->replaying() && !session->watching()) || WindowInput::deviceEvent(e)))
                windowInput.handle(e);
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
