// The SDL2 window with its OpenGL context: OpenGL 3.3 core where the driver offers
// it, else OpenGL ES 3.0 (the shaders are written for both). One window per process.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace zorv {

struct WindowConfig {
    std::string title = "zorv";
    int width = 1280, height = 720;  // window size in screen coordinates
    bool fullscreen = false;         // desktop-sized borderless fullscreen
    bool resizable = true;
    bool hidden = false;             // no visible window (benchmarks)
    bool glesOnly = false;           // skip desktop OpenGL (tests of the ES shader path)
};

// True when there is somewhere to open a window: an X11 or Wayland display, or SDL's
// offscreen driver chosen through SDL_VIDEODRIVER.
bool displayAvailable();
// For tests and benchmarks: without a display, choose SDL's offscreen driver (Mesa EGL) so
// that a GL context can still be made. Call before the window is created.
void useOffscreenDriverIfNoDisplay();

class GlWindow {
public:
    // Initialises SDL video, opens the window and makes its context current. Returns nullptr
    // with the reason in *whyNot when no window or no suitable context can be made.
    static std::unique_ptr<GlWindow> create(const WindowConfig& config, std::string* whyNot);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    // True for an OpenGL ES context (the shaders get the ES version line and precisions).
    bool isGles() const { return gles_; }
    // Size of the drawable in pixels (may exceed the window size on high-density screens).
    void drawableSize(int& w, int& h) const;
    // Window size in screen coordinates (mouse and touch positions are in these).
    void windowSize(int& w, int& h) const;
    void swap();
    // 0 off, 1 or more: wait for the display's refresh. False if the driver refused.
    bool setVSync(int count);
    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ..." for logs.
    const std::string& description() const { return description_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool ownsVideo_ = false;
    std::string description_;
};

}  // namespace zorv
