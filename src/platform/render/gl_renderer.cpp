#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/gl_api.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/gl_window.h"
#include "platform/render/material.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light.h"
#include "platform/render/render_math.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_textures.h"

namespace zorv {

namespace {

constexpr int kMaxLights = 8;
constexpr int kInstanceFloats = 25;  // mat4 world + mat3 normal
constexpr float kGlowThreshold = 0.75f;
constexpr float kGlowKnee = 0.35f;
constexpr float kGlowStrength = 1.0f;
// Fade veil opacity above which the world is not drawn: it would change no pixel by half a
// level of 8 bits.
constexpr float kWorldHiddenVeil = 1.0f - 0.5f / 255.0f;

// A colour texture with an optional depth buffer, as one framebuffer; optionally a second
// colour texture of the same size that the same draws write (a second shader output).
struct Target {
    GLuint fbo = 0, tex = 0, tex1 = 0, depth = 0;
    int w = 0, h = 0;
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (tex) glDeleteTextures(1, &tex);
        if (tex1) glDeleteTextures(1, &tex1);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = tex = tex1 = depth = 0;
        w = h = 0;
    }
    static GLuint colourTexture(int w, int h, GLenum internalFormat, GLenum type) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, GL_RGBA, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }
    // Throws if the driver cannot render into this format. format1 0: one colour texture.
    void make(int width, int height, GLenum internalFormat, GLenum type, bool withDepth, const char* what,
              GLenum internalFormat1 = 0, GLenum type1 = 0) {
        release();
        w = width;
        h = height;
        tex = colourTexture(w, h, internalFormat, type);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        if (internalFormat1) {
            tex1 = colourTexture(w, h, internalFormat1, type1);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, tex1, 0);
            const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
            glDrawBuffers(2, both);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (st != GL_FRAMEBUFFER_COMPLETE) {
            release();
            throw std::runtime_error(std::string("OpenGL: cannot render into the ") + what + " buffer (status 0x" +
                                     std::to_string(st) + ")");
        }
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    bool boxEdges = false;
    bool twoSided = false;
    float radius = 0;
};

struct Frustum {
    float p[6][4];
    void from(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* pl = p[i * 2 + s];
                float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) pl[c] = m.at(3, c) + sign * m.at(i, c);
                float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
                if (len > 0)
                    for (int c = 0; c < 4; ++c) pl[c] /= len;
            }
    }
    bool visible(Vec3 c, float r) const {
        for (auto& pl : p)
            if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
        return true;
    }
};

// What the frame shares with every pass.
struct View {
    Mat4 view, proj, viewProj;
    Vec3 eye, right, up, forward;
    Color background;
    bool fog = false;
    float fogStart = 0, fogEnd = 0;
    Frustum frustum;
    float pixelsPerUnitAt1 = 1;  // screen pixels per world unit at distance 1
};

struct InstanceRef {
    const GpuMesh* mesh;
    const Material* material;
    Mat4 model;
    float depth;  // view z
};

// One transparent thing to draw, in back-to-front order.
struct TransparentItem {
    enum Kind { Mesh, Particles, Trail, Text } kind;
    float depth;
    const void* ptr;
    int instance;  // Mesh: index into the transparent instance list
};

// What a mesh renderer without a material shows: plain lit grey.
const Material& fallbackMaterial() {
    static const Material m = [] {
        Material g("default");
        g.color = {0.6f, 0.6f, 0.65f, 1};
        g.smoothness = 0.3f;
        return g;
    }();
    return m;
}

bool isTransparent(const Material& m) { return m.transparent || m.shader == ShaderKind::Additive; }

}  // namespace

struct GlRenderer::Impl {
    GlWindow& window;
    bool gles;
    int quality = 2;
    int w = 0, h = 0;
    bool floatTargets = true;
    Stats stats;

    GlProgram meshProg, particleProg, trailProg, textProg, uiProg, skyProg, brightProg, haloProg, compositeProg,
        copyProg, finishProg;
    std::unordered_map<std::string, GpuMesh> meshes;
    std::unordered_set<std::string> warnedMeshes;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint emptyVao = 0;
    GLuint particleVao = 0, quadCornerVbo = 0, particleInstVbo = 0;
    size_t particleCapacity = 0;
    GLuint streamVao = 0, streamVbo = 0;      // trails
    size_t streamCapacity = 0;
    GLuint textVao = 0, textVbo = 0;
    size_t textCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    size_t uiCapacity = 0;
    GLuint whiteTex = 0, atlasTex = 0;
    uint64_t atlasVersion = ~0ull;
    int atlasW = 0, atlasH = 0;
    struct UiTex {
        GLuint tex = 0;
        uint64_t version = 0;
    };
    std::unordered_map<int, UiTex> uiGpuTextures;
    std::unordered_map<std::string, int> materialTextures;  // material texture name -> UI texture id

    // The frame as render() leaves it: the world, 8 bits a channel. present() lays the glow
    // and the interface over it on their way to the window; capture() lays them into the
    // frame itself, once, with the interface as presented.
    Target frame;
    bool glowReady = false;      // glow[current] holds this frame's glow
    bool frameFinished = false;  // glow and interface already drawn into the frame
    UiDrawList presentedUi;
    // The glow, all of it at 1/4 size and in as few passes as will do, since on a software
    // rasteriser every pass into another target waits for the one before: the bright pass
    // straight from the frame, then one pass that blurs it by a Gaussian over 5x5 texels (the
    // tight halo) and adds a wide 25-tap blur of the previous frame's halo (the haze: a frame
    // late, which its width of some 64 pixels hides, and so it waits for nothing of this
    // frame). That pass writes the glow, halo and haze together (tex), which the pass to the
    // window lays over the frame, and the halo alone (tex1), which the next frame's haze
    // reads: glow[current] is written, glow[1 - current] holds the previous frame's halo. No
    // full-size pass is drawn for the glow. Half floats where the driver renders into them:
    // the bright parts go above 1.
    Target bright;
    Target glow[2];
    int current = 0;
    bool haloKept = false;  // glow[1 - current].tex1 holds the halo of the frame before

    // World text layouts, kept while their inputs do not change.
    struct TextCache {
        std::string text;
        float em = 0;
        TextAlign align = TextAlign::Center;
        bool bold = false;
        float lineSpacing = 1;
        int bake = 0;
        uint64_t generation = 0;
        TextBlock block;
        bool used = false;
    };
    std::unordered_map<const TextMesh*, TextCache> textCache;

    explicit Impl(GlWindow& win) : window(win), gles(win.isGles()) {}

    ~Impl() {
        for (auto& [n, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        GLuint bufs[] = {instanceVbo, quadCornerVbo, particleInstVbo, streamVbo, textVbo, uiVbo};
        glDeleteBuffers(static_cast<GLsizei>(std::size(bufs)), bufs);
        GLuint vaos[] = {emptyVao, particleVao, streamVao, textVao, uiVao};
        glDeleteVertexArrays(static_cast<GLsizei>(std::size(vaos)), vaos);
        glDeleteTextures(1, &whiteTex);
        glDeleteTextures(1, &atlasTex);
        for (auto& [id, t] : uiGpuTextures) glDeleteTextures(1, &t.tex);
        for (Target* t : {&frame, &bright, &glow[0], &glow[1]}) t->release();
    }

    void build(GlProgram& p, const char* name, const char* vs, const char* fs) {
        std::string err;
        if (!p.build(name, vs, fs, gles, &err)) throw std::runtime_error("OpenGL shader " + err);
    }

    void init() {
        build(meshProg, "mesh", glsl::kMeshVertex, glsl::kMeshFragment);
        build(particleProg, "particle", glsl::kParticleVertex, glsl::kParticleFragment);
        build(trailProg, "trail", glsl::kTrailVertex, glsl::kTrailFragment);
        build(textProg, "text", glsl::kTextVertex, glsl::kTextFragment);
        build(uiProg, "ui", glsl::kUiVertex, glsl::kUiFragment);
        build(skyProg, "sky", glsl::kSkyVertex, glsl::kSkyFragment);
        build(brightProg, "bright", glsl::kFullscreenVertex, glsl::kBrightFragment);
        build(haloProg, "halo", glsl::kFullscreenVertex, glsl::kHaloFragment);
        build(compositeProg, "composite", glsl::kFullscreenVertex, glsl::kCompositeFragment);
        build(copyProg, "copy", glsl::kFullscreenVertex, glsl::kCopyFragment);
        build(finishProg, "finish", glsl::kFullscreenVertex, glsl::kFinishFragment);

        if (gles) {
            // ES 3.0 renders into half floats only with this extension.
            floatTargets = glHasExtension("GL_EXT_color_buffer_float");
        }

        glGenBuffers(1, &instanceVbo);
        for (std::string_view name : builtinMeshNames()) uploadMesh(std::string(name), *builtinMesh(name));

        glGenVertexArrays(1, &emptyVao);

        // Particles: a unit quad of corners plus per-instance position/size and colour.
        glGenVertexArrays(1, &particleVao);
        glBindVertexArray(particleVao);
        glGenBuffers(1, &quadCornerVbo);
        glBindBuffer(GL_ARRAY_BUFFER, quadCornerVbo);
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glGenBuffers(1, &particleInstVbo);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstVbo);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
        glVertexAttribDivisor(2, 1);

        // Trails: position, colour, side.
        glGenVertexArrays(1, &streamVao);
        glBindVertexArray(streamVao);
        glGenBuffers(1, &streamVbo);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(7 * sizeof(float)));

        // World text: position, atlas coordinate.
        glGenVertexArrays(1, &textVao);
        glBindVertexArray(textVao);
        glGenBuffers(1, &textVbo);
        glBindBuffer(GL_ARRAY_BUFFER, textVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

        // UI: pixel position, texture coordinate, colour.
        glGenVertexArrays(1, &uiVao);
        glBindVertexArray(uiVao);
        glGenBuffers(1, &uiVbo);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
        glBindVertexArray(0);

        glGenTextures(1, &whiteTex);
        glBindTexture(GL_TEXTURE_2D, whiteTex);
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &atlasTex);
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const uint8_t none = 0;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);

        resize();
    }

    void uploadMesh(const std::string& name, const MeshGeometry& g) {
        GpuMesh m;
        m.boxEdges = g.boxEdges;
        m.twoSided = name == "quad" || name == "plane";
        m.radius = g.boundingRadius;
        m.indexCount = static_cast<GLsizei>(g.indices.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)), g.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)),
                     g.indices.data(), GL_STATIC_DRAW);
        // Per-instance attributes 2..8 read from the shared instance buffer; their offsets are
        // set per batch.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        meshes[name] = m;
    }

    // ---- targets ----
    void resize() {
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        dw = std::max(dw, 1);
        dh = std::max(dh, 1);
        bool sizeChanged = dw != w || dh != h;
        w = dw;
        h = dh;
        if (sizeChanged || !frame.fbo) frame.make(w, h, GL_RGBA8, GL_UNSIGNED_BYTE, true, "frame");
        if (quality >= 2) {
            if (sizeChanged || !bright.fbo) {
                auto makeGlow = [&](GLenum fmt, GLenum type) {
                    int gw = std::max(w / 4, 1), gh = std::max(h / 4, 1);
                    bright.make(gw, gh, fmt, type, false, "glow");
                    // Both outputs of the halo pass are 8 bits: the screen blend turns a glow of 1
                    // or more into white, so the glow loses nothing by the clamp at 1; the halo
                    // is kept at half its value (up to 2) for the haze, whose 25 taps average
                    // out the coarser steps.
                    for (Target& t : glow)
                        t.make(gw, gh, GL_RGBA8, GL_UNSIGNED_BYTE, false, "glow", GL_RGBA8, GL_UNSIGNED_BYTE);
                    haloKept = false;
                };
                try {
                    if (floatTargets)
                        makeGlow(GL_RGBA16F, GL_HALF_FLOAT);
                    else
                        makeGlow(GL_RGBA8, GL_UNSIGNED_BYTE);
                } catch (const std::exception&) {
                    if (!floatTargets) throw;
                    // Without float targets the glow still works on values clamped to 1.
                    floatTargets = false;
                    makeGlow(GL_RGBA8, GL_UNSIGNED_BYTE);
                }
            }
        } else {
            for (Target* t : {&bright, &glow[0], &glow[1]}) t->release();
            haloKept = false;
        }
    }

    // ---- textures ----
    void syncAtlas() {
        const FontAtlas& a = fontAtlas();
        if (a.width <= 0 || a.height <= 0 || a.version == atlasVersion) return;
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (a.width != atlasW || a.height != atlasH) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width, a.height, 0, GL_RED, GL_UNSIGNED_BYTE, a.pixels.data());
            atlasW = a.width;
            atlasH = a.height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a.width, a.height, GL_RED, GL_UNSIGNED_BYTE, a.pixels.data());
        }
        atlasVersion = a.version;
    }

    // The picture and its mipmaps, made here with the 2x2 box filter the driver would use:
    // a software rasteriser's glGenerateMipmap draws every level, and its first call
    // generates the code for that, ~70 ms of the first frame.
    static void uploadWithMipmaps(int w, int h, const uint8_t* rgba) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        std::vector<uint8_t> prev(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4), next;
        for (int level = 1; w > 1 || h > 1; ++level) {
            int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
            next.assign(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4, 0);
            auto at = [&](int x, int y, int c) {
                return static_cast<int>(prev[(static_cast<size_t>(std::min(y, h - 1)) * static_cast<size_t>(w) +
                                              static_cast<size_t>(std::min(x, w - 1))) * 4 + static_cast<size_t>(c)]);
            };
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x)
                    for (int c = 0; c < 4; ++c) {
                        int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                  at(2 * x + 1, 2 * y + 1, c);
                        next[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 +
                             static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
                    }
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
            prev.swap(next);
            w = nw;
            h = nh;
        }
    }

    GLuint uiTextureFor(int id) {
        if (id == kUiWhiteTexture) return whiteTex;
        if (id == kUiFontTexture) return atlasTex;
        const UiTexture* t = uiTexture(id);
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() != static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
            return whiteTex;
        UiTex& g = uiGpuTextures[id];
        if (!g.tex || g.version != t->version) {
            if (!g.tex) glGenTextures(1, &g.tex);
            glBindTexture(GL_TEXTURE_2D, g.tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            uploadWithMipmaps(t->width, t->height, t->rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.version = t->version;
        }
        return g.tex;
    }

    // ---- buffers ----
    static void upload(GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan the old storage so the driver need not wait for last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // ---- the frame ----
    void setViewUniforms(GlProgram& p, const View& v) {
        glUniformMatrix4fv(p.loc("uViewProj"), 1, GL_FALSE, v.viewProj.m);
        glUniform3f(p.loc("uEye"), v.eye.x, v.eye.y, v.eye.z);
        glUniform3f(p.loc("uFogColor"), v.background.r, v.background.g, v.background.b);
        glUniform3f(p.loc("uFog"), v.fogStart, v.fogEnd, v.fog ? 1.0f : 0.0f);
    }

    void setLights(const View& v) {
        std::vector<const PointLight*> lights;
        for (PointLight* l : renderWorld().lights.items())
            if (l->range > 0 && l->intensity > 0) lights.push_back(l);
        // The lights whose reach comes closest to the eye matter most.
        auto reach = [&](const PointLight* l) { return length(l->gameObject()->position() - v.eye) - l->range; };
        std::stable_sort(lights.begin(), lights.end(), [&](auto* a, auto* b) { return reach(a) < reach(b); });
        if (lights.size() > kMaxLights) lights.resize(kMaxLights);
        float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {};
        for (size_t i = 0; i < lights.size(); ++i) {
            Vec3 p = lights[i]->gameObject()->position();
            pos[i * 4] = p.x;
            pos[i * 4 + 1] = p.y;
            pos[i * 4 + 2] = p.z;
            pos[i * 4 + 3] = lights[i]->range;
            col[i * 4] = lights[i]->color.r * lights[i]->intensity;
            col[i * 4 + 1] = lights[i]->color.g * lights[i]->intensity;
            col[i * 4 + 2] = lights[i]->color.b * lights[i]->intensity;
        }
        glUniform1i(meshProg.loc("uLightCount"), static_cast<GLint>(lights.size()));
        glUniform4fv(meshProg.loc("uLightPos[0]"), kMaxLights, pos);
        glUniform4fv(meshProg.loc("uLightColor[0]"), kMaxLights, col);
        // Ambient light borrowed from the sky, a little from below.
        Color b = v.background;
        glUniform3f(meshProg.loc("uAmbientSky"), b.r * 0.5f + 0.07f, b.g * 0.5f + 0.07f, b.b * 0.5f + 0.10f);
        glUniform3f(meshProg.loc("uAmbientGround"), b.r * 0.2f + 0.02f, b.g * 0.2f + 0.02f, b.b * 0.2f + 0.03f);
    }

    // The material's picture from content/textures/ (loaded once by name); 0 if it has none.
    GLuint materialTexture(const Material& m) {
        if (m.texture.empty()) return 0;
        auto it = materialTextures.find(m.texture);
        int id = it != materialTextures.end() ? it->second : (materialTextures[m.texture] = uiTextures().fileTexture(m.texture));
        return id >= 2 ? uiTextureFor(id) : 0;
    }

    void setMaterial(const Material& m) {
        GLuint tex = materialTexture(m);
        glUniform1i(meshProg.loc("uTextured"), tex ? 1 : 0);
        if (tex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(meshProg.loc("uAlbedo"), 0);
        }
        glUniform4f(meshProg.loc("uColor"), m.color.r, m.color.g, m.color.b, isTransparent(m) ? m.color.a : 1.0f);
        glUniform3f(meshProg.loc("uEmission"), m.emission.r, m.emission.g, m.emission.b);
        glUniform1f(meshProg.loc("uSmoothness"), std::clamp(m.smoothness, 0.0f, 1.0f));
        int mode = m.shader == ShaderKind::Lit ? 0 : (m.shader == ShaderKind::Unlit ? 1 : 2);
        glUniform1i(meshProg.loc("uMode"), mode);
    }

    void pointInstances(size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = kInstanceFloats * sizeof(float);
        auto off = [&](size_t floats) { return reinterpret_cast<void*>((first * kInstanceFloats + floats) * sizeof(float)); };
        for (GLuint c = 0; c < 4; ++c) glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, off(c * 4));
        for (GLuint c = 0; c < 3; ++c) glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, off(16 + c * 3));
    }

    void drawMeshRun(const GpuMesh& mesh, const Material& mat, size_t first, size_t count) {
        glBindVertexArray(mesh.vao);
        pointInstances(first);
        setMaterial(mat);
        glUniform1i(meshProg.loc("uBoxEdges"), mesh.boxEdges ? 1 : 0);
        if (mesh.twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(count);
    }

    const GpuMesh* meshFor(const MeshRenderer& r) {
        auto it = meshes.find(r.mesh);
        if (it != meshes.end()) return &it->second;
        if (warnedMeshes.insert(r.mesh).second)
            std::cerr << "zorv: object \"" << r.gameObject()->name() << "\": no built-in mesh \"" << r.mesh
                      << "\" (not drawn)\n";
        return nullptr;
    }

    void render() {
        stats = Stats{};
        // The last frame's glow becomes the halo this frame's haze reads.
        haloKept = glowReady;
        if (glowReady) current = 1 - current;
        glowReady = false;
        frameFinished = false;
        resize();
        Camera* cam = Camera::mainCamera();
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // The first frame of a scene's fade-in is black (the veil covers it all): the world
        // waits for the next one. At launch that puts the window's first frame on screen
        // without the code generation of every shader and state the world needs, which a
        // software rasteriser does at their first draw.
        if (cam && UiSystem::instance().fadeAlpha() > kWorldHiddenVeil) cam = nullptr;
        if (!cam) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            View v = makeView(*cam);
            // At quality 2 the frame's alpha carries the opaque meshes' brightness for the glow
            // (see kMeshFragment); nothing else adds to it.
            glClearColor(v.background.r, v.background.g, v.background.b, quality >= 2 ? 0.0f : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawOpaqueAndTransparent(v);  // the sky goes in between
        }
        if (quality >= 2 && cam) {
            addGlow();
            glowReady = true;
        }
        glBindVertexArray(0);
    }

    View makeView(const Camera& cam) {
        View v;
        float aspect = static_cast<float>(w) / static_cast<float>(h);
        v.view = cam.viewMatrix();
        v.proj = cam.projectionMatrix(aspect);
        v.viewProj = v.proj * v.view;
        const GameObject* o = cam.gameObject();
        v.eye = o->position();
        Quat q = o->rotation();
        v.right = q.rotate({1, 0, 0});
        v.up = q.rotate({0, 1, 0});
        v.forward = q.rotate({0, 0, 1});
        v.background = cam.backgroundColor;
        v.fog = cam.fog && cam.fogEnd > cam.fogStart;
        v.fogStart = cam.fogStart;
        v.fogEnd = cam.fogEnd;
        v.frustum.from(v.viewProj);
        float tanHalf = std::tan(cam.verticalFieldOfView(aspect) * 3.14159265f / 360.0f);
        v.pixelsPerUnitAt1 = static_cast<float>(h) / (2.0f * tanHalf);
        return v;
    }

    // After the opaque meshes and before the transparent ones: the same picture as a sky drawn
    // first, for the pixels the meshes leave free only. At quality 0 the clear is the sky.
    void drawSky(const View& v) {
        Color b = v.background;
        if (quality < 2) return;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        skyProg.use();
        Mat4 inv = v.viewProj.inverse();
        glUniformMatrix4fv(skyProg.loc("uInvViewProj"), 1, GL_FALSE, inv.m);
        glUniform3f(skyProg.loc("uSky"), b.r, b.g, b.b);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
    }

    void writeInstance(std::vector<float>& out, const Mat4& m) {
        float n[9];
        normalMatrix(m, n);
        out.insert(out.end(), m.m, m.m + 16);
        out.insert(out.end(), n, n + 9);
    }

    void drawOpaqueAndTransparent(const View& v) {
        // Gather and cull.
        std::vector<InstanceRef> opaque, transparent;
        float cullDistance = v.fog ? v.fogEnd : std::numeric_limits<float>::max();
        for (MeshRenderer* r : renderWorld().meshes.items()) {
            const GpuMesh* mesh = meshFor(*r);
            if (!mesh) continue;
            const Material* mat = r->material ? r->material : &fallbackMaterial();
            Mat4 m = worldMatrix(*r->gameObject());
            Vec3 c{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
            float s = std::max({length(m.column(0)), length(m.column(1)), length(m.column(2))});
            float radius = mesh->radius * s;
            float depth = dot(c - v.eye, v.forward);
            if (!v.frustum.visible(c, radius) || depth - radius > cullDistance || s == 0.0f) {
                ++stats.meshesCulled;
                continue;
            }
            (isTransparent(*mat) ? transparent : opaque).push_back({mesh, mat, m, depth});
        }
        std::sort(opaque.begin(), opaque.end(), [](const InstanceRef& a, const InstanceRef& b) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.material != b.material) return a.material < b.material;
            return a.depth < b.depth;
        });

        // Transparent things, back to front.
        std::vector<TransparentItem> items;
        for (size_t i = 0; i < transparent.size(); ++i)
            items.push_back({TransparentItem::Mesh, transparent[i].depth, &transparent[i], static_cast<int>(i)});
        for (ParticleSystem* ps : renderWorld().particles.items())
            if (ps->particleCount() > 0)
                items.push_back({TransparentItem::Particles, dot(ps->gameObject()->position() - v.eye, v.forward), ps, 0});
        for (TrailRenderer* tr : renderWorld().trails.items())
            if (!tr->points().empty())
                items.push_back({TransparentItem::Trail, dot(tr->gameObject()->position() - v.eye, v.forward), tr, 0});
        for (TextMesh* t : renderWorld().texts.items())
            if (!t->text.empty())
                items.push_back({TransparentItem::Text, dot(t->gameObject()->position() - v.eye, v.forward), t, 0});
        std::stable_sort(items.begin(), items.end(),
                         [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });

        // One upload for every mesh instance of the frame: opaque runs first, then transparent.
        std::vector<float> inst;
        inst.reserve((opaque.size() + transparent.size()) * kInstanceFloats);
        for (auto& r : opaque) writeInstance(inst, r.model);
        for (auto& r : transparent) writeInstance(inst, r.model);
        upload(instanceVbo, instanceCapacity, inst.data(), inst.size() * sizeof(float));

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside (left-handed world)
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        meshProg.use();
        setViewUniforms(meshProg, v);
        setLights(v);
        glUniform1i(meshProg.loc("uToneMap"), quality >= 2 ? 2 : 0);
        for (size_t i = 0; i < opaque.size();) {
            size_t j = i + 1;
            while (j < opaque.size() && opaque[j].mesh == opaque[i].mesh && opaque[j].material == opaque[i].material) ++j;
            drawMeshRun(*opaque[i].mesh, *opaque[i].material, i, j - i);
            i = j;
        }

        drawSky(v);

        // Transparent pass: depth tested, not written.
        meshProg.use();
        glUniform1i(meshProg.loc("uToneMap"), quality >= 2 ? 1 : 0);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        layoutTexts(v);
        for (const TransparentItem& it : items) {
            switch (it.kind) {
                case TransparentItem::Mesh: {
                    auto* r = static_cast<const InstanceRef*>(it.ptr);
                    bool additive = r->material->shader == ShaderKind::Additive;
                    if (additive)
                        blendInto(GL_ONE, GL_ONE);
                    else
                        blendInto(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    meshProg.use();
                    drawMeshRun(*r->mesh, *r->material, opaque.size() + static_cast<size_t>(it.instance), 1);
                    break;
                }
                case TransparentItem::Particles: drawParticles(*static_cast<const ParticleSystem*>(it.ptr), v); break;
                case TransparentItem::Trail: drawTrail(*static_cast<const TrailRenderer*>(it.ptr), v); break;
                case TransparentItem::Text: drawText(*static_cast<const TextMesh*>(it.ptr), v); break;
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        // Forget layouts of labels that are gone.
        for (auto it = textCache.begin(); it != textCache.end();) {
            if (!it->second.used) {
                it = textCache.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }

    // Blends colour only: the frame's alpha keeps what the opaque meshes wrote there.
    static void blendInto(GLenum src, GLenum dst) { glBlendFuncSeparate(src, dst, GL_ZERO, GL_ONE); }

    // Additive unless the effect has a material that says otherwise.
    static bool additiveFor(const Material* m) { return !m || m->shader == ShaderKind::Additive; }
    static Color tintFor(const Material* m) {
        if (!m) return Color::white();
        return {m->color.r + m->emission.r, m->color.g + m->emission.g, m->color.b + m->emission.b, m->color.a};
    }

    void drawParticles(const ParticleSystem& ps, const View& v) {
        const auto& parts = ps.particles();
        std::vector<float> data;
        data.reserve(parts.size() * 8);
        Color tint = tintFor(ps.material);
        for (const Particle& p : parts) {
            Vec3 wp = ps.worldPositionOf(p);
            Color c = ps.colorOf(p);
            float s = ps.sizeOf(p);
            if (s <= 0 || c.a <= 0) continue;
            data.insert(data.end(), {wp.x, wp.y, wp.z, s, c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
        if (data.empty()) return;
        upload(particleInstVbo, particleCapacity, data.data(), data.size() * sizeof(float));
        bool additive = additiveFor(ps.material);
        blendInto(additive ? GL_ONE : GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        particleProg.use();
        setViewUniforms(particleProg, v);
        glUniform3f(particleProg.loc("uCamRight"), v.right.x, v.right.y, v.right.z);
        glUniform3f(particleProg.loc("uCamUp"), v.up.x, v.up.y, v.up.z);
        glUniform1i(particleProg.loc("uAdditive"), additive ? 1 : 0);
        glBindVertexArray(particleVao);
        auto n = static_cast<GLsizei>(data.size() / 8);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, n);
        ++stats.drawCalls;
        stats.particles += n;
    }

    void drawTrail(const TrailRenderer& tr, const View& v) {
        // Points oldest first, then the object itself as the head.
        std::vector<TrailPoint> pts = tr.points();
        if (tr.emitting) pts.push_back({tr.gameObject()->position(), 0});
        if (pts.size() < 2 || tr.time <= 0) return;
        Color tint = tintFor(tr.material);
        std::vector<float> data;
        data.reserve(pts.size() * 6 * 8);
        auto vertex = [&](Vec3 p, Vec3 side, float half, Color c, float s) {
            Vec3 q = p + side * (half * s);
            data.insert(data.end(), {q.x, q.y, q.z, c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a, s});
        };
        std::vector<Vec3> sides(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            Vec3 a = pts[i > 0 ? i - 1 : 0].position, b = pts[i + 1 < pts.size() ? i + 1 : i].position;
            Vec3 dir = b - a;
            Vec3 toEye = v.eye - pts[i].position;
            Vec3 s = cross(dir, toEye);
            float l = length(s);
            sides[i] = l > 1e-6f ? s / l : (i > 0 ? sides[i - 1] : v.up);
        }
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            float t0 = clamp01(pts[i].age / tr.time), t1 = clamp01(pts[i + 1].age / tr.time);
            Color c0 = tr.colorAt(t0), c1 = tr.colorAt(t1);
            float h0 = tr.widthAt(t0) * 0.5f, h1 = tr.widthAt(t1) * 0.5f;
            vertex(pts[i].position, sides[i], h0, c0, -1);
            vertex(pts[i].position, sides[i], h0, c0, 1);
            vertex(pts[i + 1].position, sides[i + 1], h1, c1, 1);
            vertex(pts[i].position, sides[i], h0, c0, -1);
            vertex(pts[i + 1].position, sides[i + 1], h1, c1, 1);
            vertex(pts[i + 1].position, sides[i + 1], h1, c1, -1);
        }
        upload(streamVbo, streamCapacity, data.data(), data.size() * sizeof(float));
        bool additive = additiveFor(tr.material);
        blendInto(additive ? GL_ONE : GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        trailProg.use();
        setViewUniforms(trailProg, v);
        glUniform1i(trailProg.loc("uAdditive"), additive ? 1 : 0);
        glBindVertexArray(streamVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 8));
        ++stats.drawCalls;
        stats.trailSegments += static_cast<int>(pts.size() - 1);
    }

    void layoutTexts(const View& v) {
        for (TextMesh* t : renderWorld().texts.items()) {
            if (t->text.empty()) continue;
            const GameObject* o = t->gameObject();
            float dist = std::max(dot(o->position() - v.eye, v.forward), 0.5f);
            float scaleY = std::fabs(o->lossyScale().y);
            float em = t->emSize();
            float ppu = v.pixelsPerUnitAt1 / dist * scaleY;  // screen pixels per text unit
            int bake = Fonts::bakeSizeFor(em * ppu);
            TextCache& c = textCache[t];
            c.used = true;
            uint64_t gen = fontAtlas().generation;
            if (c.text == t->text && c.em == em && c.align == t->anchor && c.bold == t->bold &&
                c.lineSpacing == t->lineSpacing && c.bake == bake && c.generation == gen && !c.block.quads.empty())
                continue;
            TextStyle style;
            style.fontSize = em;
            style.face = t->bold ? FontFace::Bold : FontFace::Regular;
            style.align = t->anchor;
            style.lineSpacing = t->lineSpacing;
            style.pixelsPerUnit = ppu;
            c.block = layoutText(t->text, style, 0, 0, 0, 0);
            c.text = t->text;
            c.em = em;
            c.align = t->anchor;
            c.bold = t->bold;
            c.lineSpacing = t->lineSpacing;
            c.bake = bake;
            c.generation = fontAtlas().generation;
        }
        syncAtlas();
    }

    void drawText(const TextMesh& t, const View& v) {
        auto it = textCache.find(&t);
        if (it == textCache.end() || it->second.block.quads.empty()) return;
        Mat4 m = worldMatrix(*t.gameObject());
        std::vector<float> data;
        data.reserve(it->second.block.quads.size() * 30);
        for (const GlyphQuad& q : it->second.block.quads) {
            Vec3 p00 = m.transformPoint({q.x0, q.y0, 0}), p10 = m.transformPoint({q.x1, q.y0, 0});
            Vec3 p11 = m.transformPoint({q.x1, q.y1, 0}), p01 = m.transformPoint({q.x0, q.y1, 0});
            auto put = [&](Vec3 p, float u, float vv) { data.insert(data.end(), {p.x, p.y, p.z, u, vv}); };
            put(p00, q.u0, q.v0);
            put(p10, q.u1, q.v0);
            put(p11, q.u1, q.v1);
            put(p00, q.u0, q.v0);
            put(p11, q.u1, q.v1);
            put(p01, q.u0, q.v1);
        }
        upload(textVbo, textCapacity, data.data(), data.size() * sizeof(float));
        blendInto(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        textProg.use();
        setViewUniforms(textProg, v);
        glUniform4f(textProg.loc("uColor"), t.color.r, t.color.g, t.color.b, t.color.a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTex);
        glUniform1i(textProg.loc("uAtlas"), 0);
        glBindVertexArray(textVao);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 5));
        ++stats.drawCalls;
        stats.glyphs += static_cast<int>(it->second.block.quads.size());
    }

    void fullscreen(GlProgram& p, Target& dst) {
        glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
        glViewport(0, 0, dst.w, dst.h);
        p.use();
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    void bindTex(GlProgram& p, const char* name, int unit, GLuint tex) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(p.loc(name), unit);
    }

    // Quality 2: the glow of the frame's bright parts, added onto the frame.
    void addGlow() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        brightProg.use();
        bindTex(brightProg, "uSrc", 0, frame.tex);
        // Two source texels per tap: the four taps cover the 4x4 block of each quarter-size texel.
        glUniform2f(brightProg.loc("uTexel"), 2.0f / static_cast<float>(frame.w), 2.0f / static_cast<float>(frame.h));
        glUniform1f(brightProg.loc("uThreshold"), kGlowThreshold);
        glUniform1f(brightProg.loc("uKnee"), kGlowKnee);
        fullscreen(brightProg, bright);
        haloProg.use();
        bindTex(haloProg, "uSrc", 0, bright.tex);
        glUniform2f(haloProg.loc("uTexel"), 1.0f / static_cast<float>(bright.w), 1.0f / static_cast<float>(bright.h));
        glUniform1f(haloProg.loc("uGlow"), kGlowStrength);
        if (!haloKept) {
            // No halo of the frame before (the glow's first frame, a scene's first frame, a
            // resize): this frame's own, from one more pass, so that no frame lacks the haze.
            bindTex(haloProg, "uPrevHalo", 1, whiteTex);  // not read
            glUniform1f(haloProg.loc("uHaze"), 0.0f);
            fullscreen(haloProg, glow[1 - current]);
        }
        bindTex(haloProg, "uPrevHalo", 1, glow[1 - current].tex1);
        glUniform1f(haloProg.loc("uHaze"), 1.05f);
        fullscreen(haloProg, glow[current]);
        glActiveTexture(GL_TEXTURE0);
        glDepthMask(GL_TRUE);
    }

    // The glow laid over the frame in place, for a capture (present() does it on the way).
    void compositeIntoFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glViewport(0, 0, frame.w, frame.h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        compositeProg.use();
        bindTex(compositeProg, "uGlow", 0, glow[current].tex);
        glEnable(GL_BLEND);
        // The screen blend of kFinishFragment; the frame's alpha becomes 1 again (the glow's
        // alpha is 1), as captures expect.
        glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ONE, GL_ZERO);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        glDepthMask(GL_TRUE);
    }

    // ---- UI ----
    void drawUi(const UiDrawList& list, GLuint fbo, int vw, int vh) {
        if (list.quads.empty()) return;
        syncAtlas();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, vw, vh);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        uiProg.use();
        // The list's pixel space is stretched over the drawable (they differ on high-density screens).
        float sw = list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(vw);
        float sh = list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(vh);
        Mat4 proj = Mat4::ortho(0, sw, 0, sh);
        glUniformMatrix4fv(uiProg.loc("uProj"), 1, GL_FALSE, proj.m);
        glUniform1i(uiProg.loc("uTex"), 0);
        std::vector<float> data;
        data.reserve(list.quads.size() * 48);
        for (const UiQuad& q : list.quads) {
            Color c{clamp01(q.color.r), clamp01(q.color.g), clamp01(q.color.b), clamp01(q.color.a)};
            auto put = [&](float x, float y, float u, float v) { data.insert(data.end(), {x, y, u, v, c.r, c.g, c.b, c.a}); };
            put(q.x0, q.y0, q.u0, q.v0);
            put(q.x1, q.y0, q.u1, q.v0);
            put(q.x1, q.y1, q.u1, q.v1);
            put(q.x0, q.y0, q.u0, q.v0);
            put(q.x1, q.y1, q.u1, q.v1);
            put(q.x0, q.y1, q.u0, q.v1);
        }
        upload(uiVbo, uiCapacity, data.data(), data.size() * sizeof(float));
        glBindVertexArray(uiVao);
        glActiveTexture(GL_TEXTURE0);
        // Runs of quads on the same texture are one draw each.
        for (size_t i = 0; i < list.quads.size();) {
            size_t j = i + 1;
            int tex = list.quads[i].texture;
            while (j < list.quads.size() && list.quads[j].texture == tex) ++j;
            glBindTexture(GL_TEXTURE_2D, uiTextureFor(tex));
            glUniform1i(uiProg.loc("uMode"), tex == kUiFontTexture ? 1 : 0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), static_cast<GLsizei>((j - i) * 6));
            ++stats.drawCalls;
            i = j;
        }
        stats.uiQuads = static_cast<int>(list.quads.size());
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }

    void present() {
        // The frame (with the glow) to the window by a draw of our own, then the interface
        // over it. A draw, not a blit: a software rasteriser's blit generates code of its own
        // for the first one (some 20 ms of the first frame), where our shaders come from the
        // driver's cache.
        int dw = 0, dh = 0;
        window.drawableSize(dw, dh);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, dw, dh);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        GlProgram& p = glowReady && !frameFinished ? finishProg : copyProg;
        p.use();
        bindTex(p, "uSrc", 0, frame.tex);
        if (&p == &finishProg) {
            bindTex(p, "uGlow", 1, glow[current].tex);
            glActiveTexture(GL_TEXTURE0);
        }
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
        // Kept for capture(): what was presented, not what the interface shows by then.
        presentedUi = uiDrawList();
        drawUi(presentedUi, 0, dw, dh);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window.swap();
    }

    void finishFrame() {
        if (frameFinished || !frame.fbo) return;
        if (glowReady) compositeIntoFrame();
        drawUi(presentedUi, frame.fbo, frame.w, frame.h);
        frameFinished = true;
    }

    bool capture(Image& out) {
        if (!frame.fbo) return false;
        finishFrame();
        out.width = frame.w;
        out.height = frame.h;
        out.rgba.assign(static_cast<size_t>(frame.w) * static_cast<size_t>(frame.h) * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.w, frame.h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // GL's first row is the bottom one.
        size_t row = static_cast<size_t>(frame.w) * 4;
        std::vector<uint8_t> tmp(row);
        for (int y = 0; y < frame.h / 2; ++y) {
            uint8_t* a = out.rgba.data() + static_cast<size_t>(y) * row;
            uint8_t* b = out.rgba.data() + static_cast<size_t>(frame.h - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
        return glGetError() == GL_NO_ERROR;
    }
};

GlRenderer::GlRenderer(GlWindow& window) : impl_(std::make_unique<Impl>(window)) {
    impl_->quality = time().qualityLevel > 0 ? 2 : 0;
    impl_->init();
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::render(const Scene&, const Scene&) {
    // The live drawables of both scenes are in renderWorld(); nothing else in a scene draws.
    impl_->render();
}

void GlRenderer::present() { impl_->present(); }
int GlRenderer::width() const { return impl_->w; }
int GlRenderer::height() const { return impl_->h; }
bool GlRenderer::capture(Image& out) { return impl_->capture(out); }
void GlRenderer::setVSync(int count) { impl_->window.setVSync(count); }

void GlRenderer::setQuality(int level) {
    int q = level > 0 ? 2 : 0;
    if (q == impl_->quality) return;
    impl_->quality = q;
    impl_->resize();
}

int GlRenderer::quality() const { return impl_->quality; }
const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }
void GlRenderer::finish() { glFinish(); }

}  // namespace zorv
