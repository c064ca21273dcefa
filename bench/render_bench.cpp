// Frame cost of the OpenGL renderer at 1280 x 720.
//
//   LevelFrame/quality:0|2  level 3 through the whole engine frame (scripts, physics,
//                           particles, drawing, glow at quality 2, interface, present)
//   LevelAnchor             the anchor: the same level's meshes, where they stand, with the
//                           same lights, through one minimal lit shader and no engine: one
//                           instanced draw per mesh shape into the same target, present
//   TestTrack/quality:2|0   the content scene test_track through the whole engine frame
//   BareCubes/N             clear, one instanced draw of N cubes with the mesh shader, present
//   ManyCubes/N             a level-sized scene of N cubes (a few thousand) through the renderer
//
// After the table: our quality 0 frame / the anchor, and quality 2 / quality 0 (medians with
// --benchmark_repetitions). Every engine frame reports its draw calls.
//
// Without a display the offscreen driver is used; with no GL context at all every
// benchmark reports an error instead of a number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <unistd.h>

#include "bare_cube_loop.h"
#include "bench_ratios.h"
#include "platform/app/options.h"
#include "platform/app/session.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/gl_window.h"
#include "platform/render/material.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/point_light.h"
#include "platform/render/render_math.h"
#include "platform/render/render_world.h"

using namespace zorv;

namespace {

// The one window and renderer that the benchmarks in this program share. An empty renderer is the
// sign that drawing is impossible, and the text in why then says what failed. The renderer is
// built on a reference to the window, so it is declared after it: members are destroyed in reverse
// order, and the window has to go last.
struct Gl {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string why;
};

// Builds the context on the first call and hands out the same object afterwards. A failed attempt
// is kept too, so there is no second try: each benchmark finds the renderer empty and reports the
// stored reason.
Gl& gl() {
    static Gl g = [] {
        Gl s;
        // Has to come before the window is created, because a window already open would not change
        // its video driver.
        useOffscreenDriverIfNoDisplay();
        WindowConfig cfg;
        cfg.title = "zorv render bench";
        cfg.resizable = false;
        s.window = GlWindow::create(cfg, &s.why);
        if (s.window) {
            try {
                s.renderer = std::make_unique<GlRenderer>(*s.window);
                s.window->setVSync(0);  // measure the work, not the display's refresh
            } catch (const std::exception& e) {
                // The reset also covers an exception thrown after the renderer was made.
                // Benchmarks test the renderer alone, so it must be empty whenever set-up did not
                // finish.
                s.why = e.what();
                s.renderer.reset();
            }
        }
        return s;
    }();
    return g;
}

// The process id in the name keeps two runs at the same time out of each other's files. Repeated
// calls give the same folder, and creating it again when it exists is not an error.
std::filesystem::path scratchDir() {
    auto d = std::filesystem::temp_directory_path() / ("zorv-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

// Turns the seconds summed by a benchmark's own clock into counters, to be called after the loop,
// when the iteration count is final. For example, 600 frames in 3 s give 5 ms per frame and 200
// fps. The zero checks avoid a division by zero when nothing was measured.
void reportFrames(benchmark::State& state, double seconds) {
    double frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / frames : 0;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
}

// LevelFrame and LevelAnchor must load the same level, or the ratio between them would compare
// different work.
constexpr const char* kLevel = "level3";

// Level 3 as the game shows it before the first tap, through the whole engine frame.
void LevelFrame(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    engine().setRenderer(g.renderer.get());
    Options o;
    o.scene = kLevel;
    o.dataDir = (scratchDir() / "data").string();
    Session session(o);
    session.start();
    for (int i = 0; i < 30; ++i) session.runFrame(1.0f / 60.0f);  // past set-up and the first fade steps
    // Set after the warm-up, so both quality runs reach the measured part by the same steps. The
    // level is given to the engine's time object and to the renderer separately; change the two
    // together.
    time().qualityLevel = static_cast<int>(state.range(0));
    g.renderer->setQuality(time().qualityLevel);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        session.runFrame(1.0f / 60.0f);
        // Inside the timed span, so that the frame is charged for its drawing and not just for
        // handing over the commands. LevelAnchor does the same with glFinish.
        g.renderer->finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
    // Counted while the level is still loaded; the reset below empties the scene.
    state.counters["meshes"] = static_cast<double>(renderWorld().meshes.size());
    state.counters["draw_calls"] = g.renderer->stats().drawCalls;
    engine().resetToEmptyScene("empty", -1);
    // The renderer belongs to gl() and serves later benchmarks, so the engine only lets go of it
    // here.
    engine().setRenderer(nullptr);
}
// The fixed count becomes part of the printed name, as in "LevelFrame/quality:0/iterations:600",
// which main looks up. Changing it here without changing it there makes the ratio line disappear.
// It also makes both qualities run the same 600 steps, ten seconds of game time.
BENCHMARK(LevelFrame)->ArgName("quality")->Arg(0)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

// Lambert with point lights, per-instance colour: the least a lit scene can cost.
const char* kAnchorVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec3 aN0;
layout(location = 7) in vec3 aN1;
layout(location = 8) in vec3 aN2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 w = mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(aN0, aN1, aN2) * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProj * w;
}
)";
// Each light fades as (1 - x²)², where x is the distance divided by the range held in w: full at
// the light, 0.75² = 0.5625 at half range, zero at the range and beyond. The 1e-4 floor prevents a
// division by zero when a point coincides with a light. Emission is added after lighting, so it
// shows in the dark too.
const char* kAnchorFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 N = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 L = uLightPos[i].xyz - vWorld;
        float d = length(L);
        float x = clamp(d / uLightPos[i].w, 0.0, 1.0);
        float att = (1.0 - x * x) * (1.0 - x * x);
        light += uLightColor[i].rgb * max(dot(N, L / max(d, 1e-4)), 0.0) * att;
    }
    fragColor = vec4(vColor.rgb * light + vEmission, 1.0);
}
)";

// Works in two stages. The engine first runs the level, and its matrices, colours and lights are
// copied into plain arrays; then the engine's scene is emptied and the loop draws those arrays
// with raw GL calls. The picture is therefore a frozen moment: no script, physics or culling runs
// in the timed part.
void LevelAnchor(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    int w = 0, h = 0;
    g.window->drawableSize(w, h);
    // The level as it stands after the same frames as LevelFrame's warm-up.
    engine().setRenderer(g.renderer.get());
    Options o;
    o.scene = kLevel;
    o.dataDir = (scratchDir() / "anchor").string();
    // One cube or other mesh as the vertex shader reads it: 16 + 9 + 4 + 3 = 32 floats, with no
    // padding between them. The attribute offsets 0, 16, 25 and 29 set further down depend on this
    // order.
    struct Instance {
        float m[16], n[9], color[4], emission[3];
    };
    // Grouped by mesh name, because one instanced draw can repeat only one shape.
    std::map<std::string, std::vector<Instance>> byMesh;
    // Eight lights of four floats each, the size of the shader's uniform arrays. Unused places
    // stay zero.
    float lightPos[32] = {}, lightColor[32] = {};
    int lightCount = 0;
    Mat4 viewProj;
    {
        // The session lives in this inner block so that it is gone before the anchor's own GL
        // objects are made.
        Session session(o);
        session.start();
        // One step more than LevelFrame's 30 warm-up frames, which makes this the state of its
        // first timed frame.
        for (int i = 0; i < 31; ++i) session.runFrame(1.0f / 60.0f);
        Camera* cam = Camera::mainCamera();
        if (!cam) {
            state.SkipWithError("the level has no camera");
            return;
        }
        // Taken now because the camera goes with the scene. The view is applied first and the
        // projection second, with the aspect ratio of the real drawable size.
        viewProj = cam->projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * cam->viewMatrix();
        for (MeshRenderer* r : renderWorld().meshes.items()) {
            // Skips renderers whose mesh is not a built-in one. This also guarantees that the
            // lookup by name in the batch loop below finds a mesh.
            if (!builtinMesh(r->mesh)) continue;
            Instance in{};
            Mat4 m = worldMatrix(*r->gameObject());
            std::copy(m.m, m.m + 16, in.m);
            normalMatrix(m, in.n);
            // A renderer without a material gets a plain grey and no emission, so it is still
            // drawn and still costs its pixels.
            Color c = r->material ? r->material->color : Color{0.6f, 0.6f, 0.65f, 1};
            Color e = r->material ? r->material->emission : Color{0, 0, 0, 1};
            in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = 1;
            in.emission[0] = e.r, in.emission[1] = e.g, in.emission[2] = e.b;
            byMesh[r->mesh].push_back(in);
        }
        for (PointLight* l : renderWorld().lights.items()) {
            // A range of zero would divide by zero in the shader, and a light without intensity
            // adds nothing. After eight lights the arrays are full, and the rest of the list is
            // passed over.
            if (l->range <= 0 || l->intensity <= 0 || lightCount == 8) continue;
            Vec3 p = l->gameObject()->position();
            float* lp = lightPos + lightCount * 4;
            float* lc = lightColor + lightCount * 4;
            lp[0] = p.x, lp[1] = p.y, lp[2] = p.z, lp[3] = l->range;
            // Intensity is multiplied in here once, which spares the shader a multiplication per
            // pixel and light.
            lc[0] = l->color.r * l->intensity, lc[1] = l->color.g * l->intensity, lc[2] = l->color.b * l->intensity;
            ++lightCount;
        }
        // Nothing after this point may use the scene's pointers; what the anchor needs has been
        // copied by value.
        engine().resetToEmptyScene("empty", -1);
    }
    engine().setRenderer(nullptr);

    GlProgram prog;
    std::string err;
    if (!prog.build("anchor", kAnchorVertex, kAnchorFragment, g.window->isGles(), &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    // The GL objects for one mesh shape: indices is the length of the shape's index list, count
    // the number of instances drawn.
    struct Batch {
        GLuint vao = 0, vbo = 0, ebo = 0, inst = 0;
        GLsizei indices = 0, count = 0;
    };
    std::vector<Batch> batches;
    for (auto& [name, list] : byMesh) {
        const MeshGeometry* mesh = builtinMesh(name);
        Batch b;
        b.indices = static_cast<GLsizei>(mesh->indices.size());
        b.count = static_cast<GLsizei>(list.size());
        glGenVertexArrays(1, &b.vao);
        // The vertex array records the attribute set-up and the index buffer bound while it is
        // current. That is why the timed loop needs to bind only this one object per batch.
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &b.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.inst);
        // An attribute pointer takes the buffer bound at the time of the call, so the instance
        // buffer must be bound before the pointers below are set.
        glBindBuffer(GL_ARRAY_BUFFER, b.inst);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(Instance);
        // Converts an offset counted in floats to the byte offset GL expects: at(25) is byte 100.
        auto at = [](size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
        // A matrix does not fit one attribute, so its four columns take locations 2 to 5. The
        // divisor of 1 moves them on once per instance instead of once per vertex.
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(c * 4));
            glVertexAttribDivisor(2 + c, 1);
        }
        // The normal matrix follows as three columns at floats 16, 19 and 22, in locations 6 to 8.
        for (GLuint c = 0; c < 3; ++c) {
            glEnableVertexAttribArray(6 + c);
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(16 + c * 3));
            glVertexAttribDivisor(6 + c, 1);
        }
        glEnableVertexAttribArray(10);
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(25));
        glVertexAttribDivisor(10, 1);
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, at(29));
        glVertexAttribDivisor(11, 1);
        batches.push_back(b);
    }
    GLuint fbo, tex, depth;
    // The texture gets no filter settings because it is never sampled: it is only drawn into and
    // blitted from.
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    // Uniform calls act on the program in use, so this comes first. The values hold for the whole
    // run, which keeps them out of the timed loop.
    prog.use();
    glUniformMatrix4fv(prog.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform1i(prog.loc("uLightCount"), lightCount);
    glUniform4fv(prog.loc("uLightPos[0]"), 8, lightPos);
    glUniform4fv(prog.loc("uLightColor[0]"), 8, lightColor);
    glUniform3f(prog.loc("uAmbient"), 0.1f, 0.1f, 0.12f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With culling off, the winding of the triangles does not matter here. It is switched on again
    // at the end, because the context is shared with the benchmarks that follow.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        glClearColor(0.03f, 0.02f, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Batch& b : batches) {
            glBindVertexArray(b.vao);
            glDrawElementsInstanced(GL_TRIANGLES, b.indices, GL_UNSIGNED_INT, nullptr, b.count);
        }
        // Source and destination have the same size, so this copies pixel for pixel into the
        // window's own framebuffer, which the swap then presents.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g.window->swap();
        // Waits until the GPU has finished. Without it the clock could stop while the drawing was
        // still queued.
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
    size_t instances = 0;
    // Counts the instances really copied, so it can be lower than LevelFrame's figure, which
    // includes renderers with other meshes.
    for (const Batch& b : batches) instances += static_cast<size_t>(b.count);
    state.counters["meshes"] = static_cast<double>(instances);
    state.counters["draw_calls"] = static_cast<double>(batches.size());
    state.counters["lights"] = lightCount;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &tex);
    for (Batch& b : batches) {
        GLuint bufs[] = {b.vbo, b.ebo, b.inst};
        glDeleteBuffers(3, bufs);
        glDeleteVertexArrays(1, &b.vao);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}
BENCHMARK(LevelAnchor)->Iterations(600)->Unit(benchmark::kMillisecond);

// Times whole engine frames as LevelFrame does, but without a warm-up: the first frames after the
// start are part of the result.
void TestTrack(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    engine().setRenderer(g.renderer.get());
    Options o;
    o.scene = "test_track";
    o.dataDir = (scratchDir() / "data").string();
    Session session(o);
    session.start();
    time().qualityLevel = static_cast<int>(state.range(0));
    g.renderer->setQuality(time().qualityLevel);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        session.runFrame(1.0f / 60.0f);
        g.renderer->finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
    state.counters["meshes"] = static_cast<double>(renderWorld().meshes.size());
    state.counters["draw_calls"] = g.renderer->stats().drawCalls;
    engine().setRenderer(nullptr);
}
BENCHMARK(TestTrack)->ArgName("quality")->Arg(2)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);

// The same mesh shader, target size and depth/cull state as the renderer's opaque pass, and
// nothing else (bare_cube_loop.h, shared with the browser's anchor).
void BareCubes(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    int w = 0, h = 0;
    g.window->drawableSize(w, h);
    // Its destructor deletes the GL objects on return, and the context is still there because gl()
    // keeps it until the program ends.
    bench::BareCubeLoop loop;
    std::string err;
    if (!loop.setUp(static_cast<int>(state.range(0)), w, h, g.window->isGles(), &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Ends with the blit to the window's framebuffer, so the swap is still to be done here.
        loop.draw();
        g.window->swap();
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
}
// 30: the mesh renderers of test_track (the TestTrack line reports its count); 3000: a long level.
BENCHMARK(BareCubes)->ArgName("cubes")->Arg(30)->Arg(3000)->Iterations(600)->Unit(benchmark::kMillisecond);

// Builds its scene by hand and drives the engine directly, without a Session, so the load is set
// by the cube count alone.
void ManyCubes(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    engine().setRenderer(g.renderer.get());
    Scene& s = engine().resetToEmptyScene("bench", -1);
    // All cubes share this one material, with the same colour and emission that BareCubeLoop sets
    // as uniforms.
    Material* mat = materials().create("bench platform");
    mat->color = {0.1f, 0.12f, 0.22f, 1};
    mat->emission = {0.05f, 0.25f, 0.55f, 1};
    GameObject* cam = s.create("Main Camera");
    cam->setPosition({-6, 4, -12});
    cam->setEulerAngles({10.7f, 49.4f, 0});
    cam->addComponent<Camera>();
    // A track of platforms and obstacles along x, most of them far down the track.
    for (int i = 0; i < n; ++i) {
        GameObject* o = s.create("cube");
        // Half a unit apart along x, spread over seven heights and three depths. The last of 3000
        // cubes, i = 2999, stands at (1499.5, 2, 1) and is 0.45 + 4 * 0.3 = 1.65 tall.
        o->setPosition({static_cast<float>(i) * 0.5f, static_cast<float>(i % 7) - 1, static_cast<float>(i % 3) - 1});
        o->setLocalScale({0.45f, 0.45f + static_cast<float>(i % 5) * 0.3f, 1});
        o->addComponent<MeshRenderer>()->material = mat;
    }
    time().qualityLevel = 2;
    g.renderer->setQuality(2);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine().frame(1.0f / 60.0f);
        g.renderer->finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
    // With culled, this shows how many of the cubes the renderer drew and how many it left out.
    state.counters["drawn"] = g.renderer->stats().meshInstances;
    state.counters["culled"] = g.renderer->stats().meshesCulled;
    engine().resetToEmptyScene("empty", -1);
    engine().setRenderer(nullptr);
}
BENCHMARK(ManyCubes)->ArgName("cubes")->Arg(3000)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

// The names must equal the printed ones exactly, argument name and iteration count included. A
// name that did not run, for instance because of a filter, has time 0, and its ratio is left out
// without a message. The first name is divided by the second: 6 ms over 4 ms prints 1.50.
int main(int argc, char** argv) {
    return bench::runWithRatios(
        argc, argv,
        {{"level 3, our quality 0 frame / the anchor", "LevelFrame/quality:0/iterations:600", "LevelAnchor/iterations:600"},
         {"level 3, our quality 2 frame / our quality 0 frame", "LevelFrame/quality:2/iterations:600",
          "LevelFrame/quality:0/iterations:600"},
         {"test_track, quality 2 / quality 0", "TestTrack/quality:2/iterations:600", "TestTrack/quality:0/iterations:600"}});
}
