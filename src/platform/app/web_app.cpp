// The browser's frame loop (see web_app.h). Only the WebAssembly build compiles this file.
#ifdef __EMSCRIPTEN__

#include "platform/app/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/replay.h"
#include "platform/app/session.h"
#include "platform/app/window_input.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/sdl_audio.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include <nlohmann/json.hpp>

namespace zorv {

namespace {

// Fast replays: browser frames run game frames for up to this long (ms) before the one
// frame that is drawn, so the page still answers and shows where the run is.
constexpr double kFastBudgetMs = 40.0;
// A frame time above this (s) means the page was hidden or stalled: the browser stops
// calling us while a tab is in the background. It counts as one ordinary frame instead
// of a burst of catch-up steps the player never saw.
constexpr double kStallSeconds = 0.25;

struct WebGame {
    Options opt;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<NullRenderer> quiet;  // fast replays: the frames that are not drawn
    std::unique_ptr<WindowInput> webInput;
    std::optional<Session> session;
    bool fast = false;
    // --input: a stored run's presses played into an ordinary session (its saves count),
    // at the run's own frame time, for this many frames; then the player's input goes on.
    int64_t scriptFrames = -1;
    bool writer = true;  // this tab holds the page's store lock
    double lastMs = 0;
    bool firstFrame = true;
    int appliedQuality = -1;
    uint64_t commitsSynced = 0;
    bool ended = false;
};

WebGame* gGame = nullptr;

bool pageFlag(int which) {
    // 0: fast replays asked for; 1: this tab holds the store lock.
    return EM_ASM_INT(
               {
                   if ($0 == 0) return Module.zorvFast ? 1 : 0;
                   return Module.zorvStoreWriter === false ? 0 : 1;
               },
               which) != 0;
}

// The canvas follows its element's size on the page (CSS pixels) times the device pixel
// ratio, so it is sharp on high-density phone screens.
void followCanvasSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size("#canvas", w, h);
}

// What the page shows in window.zorv; ready once a frame has been drawn.
void publish(WebGame& g, const char* finalState) {
    bool victory = false;
    for (auto& v : Session::ballState())
        if (v.name == "victory") victory = v.value != 0;
    const std::string& scene = sceneName();
    // Published for the page and its tests; see web_app.h.
    EM_ASM(
        {
            var z = window.zorv || (window.zorv = {});
            z.ready = !!(z.ready || $9);
            z.scene = UTF8ToString($0);
            z.buildIndex = $1;
            z.frames = $2;
            z.steps = $3;
            z.coins = $4;
            z.victory = !!$5;
            z.readOnly = !!$6;
            z.finished = !!$7;
            if ($8) z.finalState = UTF8ToString($8);
        },
        scene.c_str(), sceneBuildIndex(), static_cast<double>(g.session->framesRun()),
        static_cast<double>(time().stepCount), prefs().getInt("coin"), victory, !g.writer, g.ended, finalState,
        g.session->framesRun() > 0);
}

// Writes the page's file system back to IndexedDB once the store has written to its file.
void syncStoreIfWritten(WebGame& g) {
    const uint64_t n = prefs().commitsWritten();
    if (n == g.commitsSynced) return;
    g.commitsSynced = n;
    EM_ASM({
        if (Module.zorvSync) Module.zorvSync();
    });
}

// The session is over: a replay has played its last frame, or the player quit. Everything
// that outlives the launch is written, as the desktop window does at quit.
void endGame(WebGame& g) {
    g.ended = true;
    emscripten_cancel_main_loop();
    std::string report = g.session->reportJson();
    g.session->writeReport();
    publish(g, report.c_str());
    g.session.reset();
    prefs().commit();
    syncStoreIfWritten(g);
    std::cout.flush();
    std::cerr.flush();
    EM_ASM({
        if (Module.zorvEnded) Module.zorvEnded();
    });
}

bool runDone(const WebGame& g) {
    if (engine().quitRequested()) return true;
    const int64_t frames = g.session->options().frames;
    return frames >= 0 && g.session->framesRun() >= frames;
}

void webFrame() {
    WebGame& g = *gGame;
    if (g.ended) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) continue;  // the page closing ends everything anyway
        if ((!g.session->replaying() && !g.session->watching()) || WindowInput::deviceEvent(e)) g.webInput->handle(e);
        if (g.session->watching() && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) g.session->skipWatch();
    }
    followCanvasSize();
    if (time().qualityLevel != g.appliedQuality) {
        g.appliedQuality = time().qualityLevel;
        g.renderer->setQuality(g.appliedQuality);
    }
    int dw, dh;
    g.window->drawableSize(dw, dh);
    input().setScreenSize(dw, dh);

    const double now = emscripten_get_now();
    double dt = g.firstFrame ? 1.0 / 60.0 : (now - g.lastMs) / 1000.0;
    if (dt > kStallSeconds) dt = 1.0 / 60.0;
    const bool scripted = g.session->framesRun() < g.scriptFrames;
    if (scripted) dt = g.opt.frameDt;
    g.lastMs = now;
    g.firstFrame = false;

    if (g.fast && (g.session->replaying() || scripted)) {
        // The replay's own frame times drive the simulation (the session applies them);
        // only drawing is skipped, on every frame but the last of this browser frame.
        if (!g.quiet || g.quiet->width() != dw || g.quiet->height() != dh) g.quiet = std::make_unique<NullRenderer>(dw, dh);
        for (;;) {
            // The run's last frame is always drawn: the page shows where it ended.
            const int64_t frames = g.session->replaying() ? g.session->options().frames : g.scriptFrames;
            const bool last = emscripten_get_now() - now > kFastBudgetMs ||
                              (frames >= 0 && g.session->framesRun() + 1 >= frames);
            engine().setRenderer(last ? static_cast<Renderer*>(g.renderer.get()) : g.quiet.get());
            g.session->runFrame(static_cast<float>(dt));
            if (last || runDone(g) || (!g.session->replaying() && g.session->framesRun() >= g.scriptFrames)) break;
        }
        engine().setRenderer(g.renderer.get());
    } else {
        g.session->runFrame(static_cast<float>(dt));
    }
    syncStoreIfWritten(g);
    if (runDone(g)) {
        endGame(g);
        return;
    }
    publish(g, nullptr);
}

}  // namespace

// For the page's tests: the running screen's live, interactable buttons as JSON,
// [{name, text, x, y, w, h, hit, focused}], in the page's CSS pixels from the top left; hit
// says whether a press at the centre reaches this button (nothing covers it), focused whether
// it shows the keyboard / gamepad focus.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zorv_buttons_json() {
    static std::string out;
    nlohmann::json list = nlohmann::json::array();
    if (gGame && gGame->window) {
        int dw, dh;
        gGame->window->drawableSize(dw, dh);
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        const double sx = dw > 0 ? cssW / dw : 1.0, sy = dh > 0 ? cssH / dh : 1.0;
        UiSystem& ui = UiSystem::instance();
        ui.layout();
        for (auto& obj : engine().activeScene().objects()) {
            if (!obj->activeInHierarchy()) continue;
            Button* b = obj->findComponent<Button>();
            if (!b || !b->enabled() || !b->interactable) continue;
            PixelRect r;
            if (!ui.screenRectOf(obj.get(), &r)) continue;
            const Text* t = obj->findComponent<Text>();
            if (!t)
                for (GameObject* c : obj->children())
                    if (c->activeInHierarchy() && (t = c->findComponent<Text>())) break;
            list.push_back({{"name", obj->name()},
                            {"text", t ? t->text : ""},
                            {"x", r.x0 * sx},
                            {"y", (dh - r.y1) * sy},
                            {"w", r.width() * sx},
                            {"h", r.height() * sy},
                            {"hit", ui.hitTest(r.centre()) == b},
                            {"focused", ui.focused() == b}});
        }
    }
    out = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out.c_str();
}

// For the page's tests: one saved value as JSON (a number, a text, or null when missing).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zorv_pref_json(const char* key) {
    static std::string out;
    nlohmann::json v = nullptr;
    for (const PrefEntry& e : prefs().entries()) {
        if (e.key != key) continue;
        if (e.type == PrefType::Int) v = e.i;
        else if (e.type == PrefType::Float) v = e.f;
        else v = e.s;
    }
    out = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return out.c_str();
}

int runWebGame(const Options& opt) {
    auto* g = new WebGame();  // lives as long as the page: the browser calls webFrame until it closes
    gGame = g;
    g->opt = opt;
    Options& o = g->opt;
    g->fast = pageFlag(0);
    if (!o.inputFile.empty() && o.replayFile.empty()) {
        try {
            g->scriptFrames = readReplayHeaderFile(o.inputFile).frames.value_or(-1);
        } catch (const std::exception&) {
            // the session's start reports an unreadable file
        }
    }
    g->writer = pageFlag(1);
    // The packed content and the page's saved-state folder (see web_app.h).
    setenv("ZORV_CONTENT", "/content", 0);
    setenv("XDG_DATA_HOME", "/save", 0);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys reach the game only while the canvas's page has them, and the page keeps its
    // own keys (reload, developer tools) apart from the ones the game uses.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");

    followCanvasSize();
    WindowConfig cfg;
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size("#canvas", &cw, &ch);
    cfg.width = cw > 0 ? cw : o.width;
    cfg.height = ch > 0 ? ch : o.height;
    cfg.resizable = false;  // the page sizes the canvas (followCanvasSize), not SDL
    std::string why;
    g->window = GlWindow::create(cfg, &why);
    if (!g->window) {
        std::cerr << "zorv: cannot start WebGL 2: " << why << "\n";
        EM_ASM({ (window.zorv || (window.zorv = {})).error = UTF8ToString($0); }, why.c_str());
        return 1;
    }
    // SDL gave the canvas a fixed CSS size; the page's style sheet sizes it instead.
    EM_ASM({
        var c = document.getElementById('canvas');
        c.style.width = '';
        c.style.height = '';
    });
    followCanvasSize();
    g->renderer = std::make_unique<GlRenderer>(*g->window);
    engine().setRenderer(g->renderer.get());
    // Browsers start sound only after a tap or a key: the device opens now and plays
    // from the first gesture on (the page resumes it).
    std::string noSound;
    if (auto backend = createSdlAudioBackend(&noSound))
        setAudioBackend(std::move(backend));
    else
        std::cerr << "zorv: playing without sound: " << noSound << "\n";
    if (!o.seed) o.seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;

    UiSystem::instance().setFadeOnLoad(true);
    try {
        g->session.emplace(o);
        g->session->start();
    } catch (const std::exception& ex) {
        std::cerr << "zorv: " << ex.what() << "\n";
        EM_ASM({ (window.zorv || (window.zorv = {})).error = UTF8ToString($0); }, ex.what());
        return 1;
    }
    if (!fonts().available(FontFace::Regular)) {
        std::cerr << "zorv: no usable font in the packed content\n";
        EM_ASM({ (window.zorv || (window.zorv = {})).error = "no usable font"; });
        return 1;
    }
    // What the store said as it opened (a damaged file set aside, another tab writing) is
    // shown on screen as always, and kept for the page.
    std::string storeNotice;
    for (std::string& n : prefs().takeNotices()) {
        storeNotice += (storeNotice.empty() ? "" : "\n") + n;
        UiSystem::instance().showNotice(std::move(n));
    }
    EM_ASM({ (window.zorv || (window.zorv = {})).storeNotice = UTF8ToString($0); }, storeNotice.c_str());
    // The same keys, pointer, touch and pads as the desktop window; F11 is the browser's own.
    // SDL reads pads through the browser's Gamepad API, each with the standard layout.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    GlWindow& win = *g->window;
    g->webInput = std::make_unique<WindowInput>(InputWindow{[&win](int& w, int& h) { win.windowSize(w, h); },
                                                            [&win](int& w, int& h) { win.drawableSize(w, h); }, {}});
    g->commitsSynced = prefs().commitsWritten();
    // The store may have been created or repaired while it opened: write that back too.
    EM_ASM({
        if (Module.zorvSync) Module.zorvSync();
    });
    publish(*g, nullptr);
    emscripten_set_main_loop(webFrame, 0, 0);
    return 0;
}

}  // namespace zorv

#endif  // __EMSCRIPTEN__
