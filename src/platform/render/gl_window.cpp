/*
 * Opens an SDL window with a current OpenGL context and undoes that setup on destruction. Creation
 * tries a list of context types in order, giving each its own window, and keeps the first pair
 * that works, so later calls can rely on both handles. Two free functions read the display
 * environment variables beforehand, and one may select SDL's offscreen driver, which SDL sees only
 * if it is set before video starts.
 */
#include "platform/render/gl_window.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include "platform/render/gl_api.h"

namespace zorv {

namespace {
bool envSet(const char* name) {
    // A variable that is set but empty counts as unset.
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY")) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These two drivers need no display server; other driver names do not count as a display on
    // their own.
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "kmsdrm") == 0);
}

void useOffscreenDriverIfNoDisplay() {
    // A driver the user has already chosen is kept. The overwrite flag matters when the variable
    // exists but is empty, since that passes the test as unset.
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<GlWindow> GlWindow::create(const WindowConfig& cfg, std::string* whyNot) {
    auto fail = [&](std::string why) -> std::unique_ptr<GlWindow> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    // Built first so that every early return destroys it, and the destructor then releases only
    // what was recorded up to that point.
    std::unique_ptr<GlWindow> w(new GlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    w->ownsVideo_ = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (cfg.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= cfg.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // Desktop core profile first, then ES 3.0 (some embedded and virtual drivers only offer that).
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    std::string errors;
    for (const Attempt& a : attempts) {
        if (cfg.glesOnly && !a.gles) continue;
#ifdef __EMSCRIPTEN__
        if (!a.gles) continue;  // WebGL 2 is OpenGL ES 3.0
#endif
        // SDL keeps these attributes globally and reads them when the window is created, so they
        // are reset for each attempt and set before the window, not just before the context.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The scene is drawn into framebuffers of our own; the window only receives the result.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_Window* win = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width,
                                           cfg.height, flags);
        if (!win) {
            errors += std::string(errors.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(win);
        if (!ctx) {
            errors += std::string(errors.empty() ? "" : "; ") + (a.gles ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") +
                      SDL_GetError();
            // The window is not yet stored in the object, so it has to be destroyed here before
            // the next attempt opens another.
            SDL_DestroyWindow(win);
            continue;
        }
        SDL_GL_MakeCurrent(win, ctx);
        w->window_ = win;
        w->context_ = ctx;
        w->gles_ = a.gles;
        break;
    }
    // The window is stored only together with its context, so null means that no attempt
    // succeeded; the reasons are joined with "; ".
    if (!w->window_) return fail(errors.empty() ? "no OpenGL context" : errors);
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->description_ = std::string(w->gles_ ? "OpenGL ES " : "OpenGL ") + str(GL_VERSION) + " / " + str(GL_RENDERER);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before its window, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void GlWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

// Any positive count becomes an interval of 1, so 3 still waits for one refresh; zero and negative
// counts turn waiting off.
bool GlWindow::setVSync(int count) { return SDL_GL_SetSwapInterval(count > 0 ? 1 : 0) == 0; }

bool GlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

}  // namespace zorv
