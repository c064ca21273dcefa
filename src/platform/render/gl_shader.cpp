/*
 * Turns a vertex and a fragment GLSL body into one linked GL program and answers uniform lookups
 * on it. build() prefixes each body for its stage and for desktop or ES, compiles both, links
 * them, and swaps the result in only on success, so a failed rebuild leaves the earlier program
 * usable. Failures come back as false with the driver's log as text. A GL context must be current
 * throughout, destruction included.
 */
#include "platform/render/gl_shader.h"

#include <vector>

namespace zorv {

std::string glslSource(std::string_view body, ShaderStage stage, bool gles) {
    std::string s;
    if (gles) {
        s = "#version 300 es\n";
        // Fragment shaders have no default float precision in ES; vertex shaders do, but
        // stating both keeps the two stages' interface types identical.
        s += "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    } else {
        s = "#version 330 core\n";
    }
    // Follows the version line because GLSL allows only comments and whitespace before #version.
    s += stage == ShaderStage::Vertex ? "#define ZORV_VERTEX 1\n" : "#define ZORV_FRAGMENT 1\n";
    // Restarts line counting so the compiler's messages refer to lines of the body, not of this
    // prologue.
    s += "#line 1\n";
    s.append(body);
    return s;
}

namespace {
std::string infoLog(GLuint obj, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // The length counts the terminator and is 0 without a log; one zero byte then yields an empty
    // string.
    std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1), '\0');
    if (program)
        glGetProgramInfoLog(obj, len, nullptr, buf.data());
    else
        glGetShaderInfoLog(obj, len, nullptr, buf.data());
    return std::string(buf.data());
}

GLuint compile(GLenum type, const std::string& src, std::string* error) {
    GLuint sh = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = infoLog(sh, false);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, std::string_view vsBody, std::string_view fsBody, bool gles,
                      std::string* error) {
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, glslSource(vsBody, ShaderStage::Vertex, gles), &why);
    if (!vs) {
        if (error) *error = std::string(name) + " vertex shader: " + why;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, glslSource(fsBody, ShaderStage::Fragment, gles), &why);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + why;
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = std::string(name) + " link: " + infoLog(prog, true);
        glDeleteProgram(prog);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = prog;
    // Locations belong to one linked program, so the old ones may be wrong for the new.
    locations_.clear();
    return true;
}

GLint GlProgram::loc(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, name);
    // A missing uniform's -1 is cached too, sparing repeat queries; glUniform calls ignore that
    // location.
    locations_.emplace(name, l);
    return l;
}

}  // namespace zorv
