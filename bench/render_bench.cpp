// Frame cost of the OpenGL renderer at 1280 x 720.
//
//   TestTrack/quality:2|0   the content scene test_track through the whole engine frame
//                           (scripts, physics, particles, drawing, glow, present), 600 frames
//   BareCubes/N             the floor of what the machine can do: clear, one instanced draw of
//                           N cubes with the same mesh shader into the same target, present
//   ManyCubes/N             a level-sized scene of N cubes (a few thousand) through the renderer
//
// Without a display the offscreen driver is used; with no GL context at all every
// benchmark reports an error instead of a number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <unistd.h>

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
#include "platform/render/render_math.h"
#include "platform/render/render_world.h"

using namespace zorv;

namespace {

struct Gl {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string why;
};

Gl& gl() {
    static Gl g = [] {
        Gl s;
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
                s.why = e.what();
                s.renderer.reset();
            }
        }
        return s;
    }();
    return g;
}

std::filesystem::path scratchDir() {
    auto d = std::filesystem::temp_directory_path() / ("zorv-render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

void reportFrames(benchmark::State& state, double seconds) {
    double frames = static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / frames : 0;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
}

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
// nothing else.
void BareCubes(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    int w = 0, h = 0;
    g.window->drawableSize(w, h);
    GlProgram prog;
    std::string err;
    if (!prog.build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, g.window->isGles(), &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    const MeshGeometry* cube = builtinMesh("cube");
    GLuint vao, vbo, ebo, inst, fbo, tex, depth;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->vertices.size() * sizeof(MeshVertex)),
                 cube->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->indices.size() * sizeof(uint32_t)),
                 cube->indices.data(), GL_STATIC_DRAW);
    // Cubes in rows in front of the camera, as a track's platforms would stand.
    std::vector<float> data;
    for (int i = 0; i < n; ++i) {
        Mat4 m = Mat4::trs({static_cast<float>(i % 60) * 1.5f - 45, static_cast<float>(i / 60 % 10) - 5,
                            20 + static_cast<float>(i / 600) * 4},
                           Quat{}, {1, 1, 1});
        float nm[9];
        normalMatrix(m, nm);
        data.insert(data.end(), m.m, m.m + 16);
        data.insert(data.end(), nm, nm + 9);
    }
    glGenBuffers(1, &inst);
    glBindBuffer(GL_ARRAY_BUFFER, inst);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    const GLsizei stride = 25 * sizeof(float);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(2 + c);
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(6 + c);
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((16 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(6 + c, 1);
    }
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

    Mat4 viewProj = Mat4::perspective(60, static_cast<float>(w) / static_cast<float>(h), 0.3f, 1000) *
                    Mat4::view({0, 0, -10}, Quat{});
    prog.use();
    glUniformMatrix4fv(prog.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform4f(prog.loc("uColor"), 0.1f, 0.12f, 0.22f, 1);
    glUniform3f(prog.loc("uEmission"), 0.05f, 0.25f, 0.55f);
    glUniform1f(prog.loc("uSmoothness"), 0.5f);
    glUniform1i(prog.loc("uMode"), 0);
    glUniform1i(prog.loc("uBoxEdges"), 1);
    glUniform3f(prog.loc("uEye"), 0, 0, -10);
    glUniform3f(prog.loc("uFog"), 20, 140, 1);
    glUniform1i(prog.loc("uLightCount"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    double seconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        glClearColor(0.03f, 0.02f, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(cube->indices.size()), GL_UNSIGNED_INT, nullptr, n);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        g.window->swap();
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    reportFrames(state, seconds);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &tex);
    GLuint bufs[] = {vbo, ebo, inst};
    glDeleteBuffers(3, bufs);
    glDeleteVertexArrays(1, &vao);
    glBindVertexArray(0);
}
// 30: the mesh renderers of test_track (the TestTrack line reports its count); 3000: a long level.
BENCHMARK(BareCubes)->ArgName("cubes")->Arg(30)->Arg(3000)->Iterations(600)->Unit(benchmark::kMillisecond);

void ManyCubes(benchmark::State& state) {
    Gl& g = gl();
    if (!g.renderer) {
        state.SkipWithError(("no OpenGL context: " + g.why).c_str());
        return;
    }
    const int n = static_cast<int>(state.range(0));
    engine().setRenderer(g.renderer.get());
    Scene& s = engine().resetToEmptyScene("bench", -1);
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
    state.counters["drawn"] = g.renderer->stats().meshInstances;
    state.counters["culled"] = g.renderer->stats().meshesCulled;
    engine().resetToEmptyScene("empty", -1);
    engine().setRenderer(nullptr);
}
BENCHMARK(ManyCubes)->ArgName("cubes")->Arg(3000)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
