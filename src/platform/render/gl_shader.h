// GLSL programs. Shader bodies are written in the common subset of GLSL ES 3.00 and
// GLSL 3.30; glslSource() puts the right version line (and, for ES, the default
// precisions) in front, so one text serves desktop and ES contexts.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/gl_api.h"

namespace zorv {

enum class ShaderStage { Vertex, Fragment };

// The full source handed to the driver: "#version 330 core" or "#version 300 es" plus
// precision statements, then the body.
std::string glslSource(std::string_view body, ShaderStage stage, bool gles);

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log (and the stage that failed) in *error.
    bool build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, bool gles,
               std::string* error);
    void use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // Uniform location, looked up once; -1 if the uniform is absent (or optimised away).
    GLint loc(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace zorv
