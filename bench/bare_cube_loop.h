// The bare cube loop: the least a frame of cubes can cost with the game's own mesh shader.
// Clear, one instanced draw of N cubes into an offscreen colour + depth target of the
// renderer's opaque-pass state, a blit to the window. It is the anchor of two benches:
// render_bench's BareCubes (desktop GL, presented by a swap) and bench/web/bare_cubes.cpp
// (WebGL 2, presented by the browser), so both measure the same work.
//
// Header only: the web bench is built by one em++ line of its own (bench/web/build).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_shader_sources.h"
#include "platform/render/mesh_geometry.h"
#include "platform/render/render_math.h"

namespace zorv::bench {

class BareCubeLoop {
public:
    BareCubeLoop() = default;
    BareCubeLoop(const BareCubeLoop&) = delete;
    BareCubeLoop& operator=(const BareCubeLoop&) = delete;
    ~BareCubeLoop() { release(); }

    // Builds the shader, the cube mesh, n cubes' instance data and a w x h target in the
    // current GL context; false (and *err) when the shader does not build.
    bool setUp(int n, int w, int h, bool gles, std::string* err) {
        n_ = n;
        w_ = w;
        h_ = h;
        if (!prog_.build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, gles, err)) return false;
        const MeshGeometry* cube = builtinMesh("cube");
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->vertices.size() * sizeof(MeshVertex)),
                     cube->vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &ebo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->indices.size() * sizeof(uint32_t)),
                     cube->indices.data(), GL_STATIC_DRAW);
        indexCount_ = static_cast<GLsizei>(cube->indices.size());
        // Cubes in rows in front of the camera, as a track's platforms would stand: a model
        // matrix (16 floats) and its normal matrix (9) per cube.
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
        glGenBuffers(1, &inst_);
        glBindBuffer(GL_ARRAY_BUFFER, inst_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STREAM_DRAW);
        const GLsizei stride = 25 * sizeof(float);
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(2 + c);
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
            glVertexAttribDivisor(2 + c, 1);
        }
        for (GLuint c = 0; c < 3; ++c) {
            glEnableVertexAttribArray(6 + c);
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>((16 + c * 3) * sizeof(float)));
            glVertexAttribDivisor(6 + c, 1);
        }
        glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

        Mat4 viewProj = Mat4::perspective(60, static_cast<float>(w) / static_cast<float>(h), 0.3f, 1000) *
                        Mat4::view({0, 0, -10}, Quat{});
        prog_.use();
        glUniformMatrix4fv(prog_.loc("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform4f(prog_.loc("uColor"), 0.1f, 0.12f, 0.22f, 1);
        glUniform3f(prog_.loc("uEmission"), 0.05f, 0.25f, 0.55f);
        glUniform1f(prog_.loc("uSmoothness"), 0.5f);
        glUniform1i(prog_.loc("uMode"), 0);
        glUniform1i(prog_.loc("uBoxEdges"), 1);
        glUniform3f(prog_.loc("uEye"), 0, 0, -10);
        glUniform3f(prog_.loc("uFog"), 20, 140, 1);
        glUniform1i(prog_.loc("uLightCount"), 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        return true;
    }

    // One frame's work, up to the present (a swap on the desktop; in a page the browser
    // presents when the frame's callback returns).
    void draw() const {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, w_, h_);
        glClearColor(0.03f, 0.02f, 0.09f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindVertexArray(vao_);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, n_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    int cubes() const { return n_; }

    // Deletes what setUp made (the context must still be current).
    void release() {
        if (!vao_) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteTextures(1, &tex_);
        GLuint bufs[] = {vbo_, ebo_, inst_};
        glDeleteBuffers(3, bufs);
        glDeleteVertexArrays(1, &vao_);
        glBindVertexArray(0);
        vao_ = 0;
    }

private:
    GlProgram prog_;
    int n_ = 0, w_ = 0, h_ = 0;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, inst_ = 0, fbo_ = 0, tex_ = 0, depth_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace zorv::bench
