// The OpenGL entry points. The desktop build loads them through libepoxy (core 3.3 or
// ES 3.0, whichever the driver gives); the browser build has WebGL 2, which is ES 3.0,
// and links its functions directly, so it takes the ES 3 headers.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

#include <cstring>

namespace zorv {
// True when the context offers the extension ("GL_EXT_color_buffer_float"). WebGL
// contexts list theirs with the "GL_" prefix too.
inline bool glHasExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (e && std::strcmp(reinterpret_cast<const char*>(e), name) == 0) return true;
    }
    return false;
}
}  // namespace zorv
#else
#include <epoxy/gl.h>

namespace zorv {
inline bool glHasExtension(const char* name) { return epoxy_has_gl_extension(name); }
}  // namespace zorv
#endif
