// The OpenGL renderer. Each frame, in the window's framebuffer-sized targets:
//   1. the sky (the main camera's background colour, a gradient at quality 2);
//   2. opaque meshes, instanced per (mesh, material), culled to the view and the fog;
//   3. transparent meshes, particles, trails and world text, back to front;
//   4. at quality 2 the glow of bright pixels (a quarter-size bright pass, two blurred
//      sizes);
//   5. in present(), the frame with the glow onto the window, then the UI draw list in
//      pixel space (whatever the overlay pass added included).
// The world stays in a framebuffer of ours; capture() lays the glow and the interface as
// presented into it, so it reads exactly what was presented, at any time until the next
// render(). The first frame of a scene's fade-in, black under the veil, draws no world.
#pragma once

#include <memory>

#include "platform/render/renderer.h"

namespace zorv {

class GlWindow;

class GlRenderer final : public Renderer {
public:
    // The window's context must be current. Throws std::runtime_error when a shader does
    // not build or a framebuffer cannot be made (the message says which).
    explicit GlRenderer(GlWindow& window);
    ~GlRenderer() override;

    void render(const Scene& active, const Scene& persistent) override;
    void present() override;
    int width() const override;
    int height() const override;
    bool capture(Image& out) override;
    void setVSync(int count) override;
    // 0: plain (no sky gradient, no glow); 2 (any level above 0): full.
    void setQuality(int level) override;
    int quality() const;
    const char* backendName() const override { return "opengl"; }

    // What the last render() drew, for benchmarks and logs.
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;  // drawn
        int meshesCulled = 0;   // outside the view or past the fog
        int particles = 0;
        int trailSegments = 0;
        int glyphs = 0;
        int uiQuads = 0;
    };
    const Stats& stats() const;
    // Waits for the GPU to finish the frame (benchmarks measure whole frames).
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zorv
