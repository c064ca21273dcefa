// The renderer seen from the engine: it draws the live scenes once per frame. Scene
// objects never hold renderer objects; a backend reads the components it knows
// (mesh renderers, cameras, lights, particles, trails, text, UI) and keeps its own
// GPU resources keyed by them. The null backend draws nothing: headless runs and
// tests are nothing but this backend swap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorv {

class Scene;

// Tightly packed RGBA8 pixels, first row at the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the frame (the running scene first, then the persistent one on top of it as
    // part of the same world).
    virtual void render(const Scene& active, const Scene& persistent) = 0;
    // Shows what render() drew (and the overlay drawn after it).
    virtual void present() {}
    // Screen size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Reads back the last rendered frame; false if this backend has no pixels.
    virtual bool capture(Image& out) { (void)out; return false; }
    virtual void setVSync(int count) { (void)count; }
    virtual void setQuality(int level) { (void)level; }
    virtual const char* backendName() const = 0;
};

class NullRenderer final : public Renderer {
public:
    NullRenderer(int w = 1280, int h = 720) : w_(w), h_(h) {}
    void render(const Scene&, const Scene&) override;
    int width() const override { return w_; }
    int height() const override { return h_; }
    const char* backendName() const override;

private:
    int w_, h_;
};

}  // namespace zorv
