// The bare cube loop of render_bench (BareCubes) built for the browser: clear, one instanced
// draw of N cubes with the game's mesh shader into an offscreen target, a blit to the canvas.
// It is the anchor of the web frame-rate bench (bench/web/fps.js): what WebGL 2 in this
// browser does with the least engine around it, against which the game's level 1 is read.
//
// The page's URL picks the count: bare_cubes.html?cubes=3000 (30 by default). Every frame
// publishes window.zorvBench = {frames, cubes}.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/gl_shader.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/render_math.h"

using namespace zorv;

// What the page reads (window.zorvBench), set from the wasm side.
EM_JS(void, publishFrames, (double frames, int cubes), { window.zorvBench = {frames : frames, cubes : cubes}; });
EM_JS(void, publishError, (const char* why), { window.zorvBench = {error : UTF8ToString(why)}; });
EM_JS(int, cubesFromUrl, (), {
    const v = Number(new URLSearchParams(location.search).get('cubes'));
    return Number.isInteger(v) && v > 0 && v <= 100000 ? v : 30;
});

namespace {

struct Loop {
    int n = 30;
    int w = 0, h = 0;
    GLuint vao = 0, fbo = 0;
    GLsizei indexCount = 0;
    long frames = 0;
};
Loop loop;

void frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, loop.fbo);
    glViewport(0, 0, loop.w, loop.h);
    glClearColor(0.03f, 0.02f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(loop.vao);
    glDrawElementsInstanced(GL_TRIANGLES, loop.indexCount, GL_UNSIGNED_INT, nullptr, loop.n);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, loop.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, loop.w, loop.h, 0, 0, loop.w, loop.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The browser presents when the callback returns (WebGL has no swap of its own). No
    // glFinish: in a page it blocks the main thread on the GPU process, which the game's own
    // frame never does, and the browser paces frames by itself.
    ++loop.frames;
    publishFrames(static_cast<double>(loop.frames), loop.n);
}

}  // namespace

int main() {
    loop.n = cubesFromUrl();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.antialias = false;
    attrs.depth = true;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
        publishError("no WebGL 2 context");
        return 1;
    }
    emscripten_get_canvas_element_size("#canvas", &loop.w, &loop.h);

    GlProgram prog;
    std::string err;
    if (!prog.build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, true, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        publishError(err.c_str());
        return 1;
    }
    const MeshGeometry* cube = builtinMesh("cube");
    GLuint vbo, ebo, inst, tex, depth;
    glGenVertexArrays(1, &loop.vao);
    glBindVertexArray(loop.vao);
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
    loop.indexCount = static_cast<GLsizei>(cube->indices.size());
    // Cubes in rows in front of the camera, as a track's platforms would stand (as in render_bench).
    std::vector<float> data;
    for (int i = 0; i < loop.n; ++i) {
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, loop.w, loop.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, loop.w, loop.h);
    glGenFramebuffers(1, &loop.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, loop.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    Mat4 viewProj = Mat4::perspective(60, static_cast<float>(loop.w) / static_cast<float>(loop.h), 0.3f, 1000) *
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

    // One frame per browser animation frame, as the game's own loop runs.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
