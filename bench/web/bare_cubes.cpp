// The bare cube loop of render_bench (BareCubes; both run bench/bare_cube_loop.h) built for
// the browser: clear, one instanced draw of N cubes with the game's mesh shader into an
// offscreen target, a blit to the canvas.
// It is the anchor of the web frame-rate bench (bench/web/fps.js): what WebGL 2 in this
// browser does with the least engine around it, against which the game's level 1 is read.
//
// The page's URL picks the count: bare_cubes.html?cubes=3000 (30 by default). Every frame
// publishes window.zorvBench = {frames, cubes}.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "../bare_cube_loop.h"

using namespace zorv;

// What the page reads (window.zorvBench), set from the wasm side.
EM_JS(void, publishFrames, (double frames, int cubes), { window.zorvBench = {frames : frames, cubes : cubes}; });
EM_JS(void, publishError, (const char* why), { window.zorvBench = {error : UTF8ToString(why)}; });
EM_JS(int, cubesFromUrl, (), {
    const v = Number(new URLSearchParams(location.search).get('cubes'));
    return Number.isInteger(v) && v > 0 && v <= 100000 ? v : 30;
});

namespace {

bench::BareCubeLoop loop;
long frames = 0;

void frame() {
    loop.draw();
    // The browser presents when the callback returns (WebGL has no swap of its own). No
    // glFinish: in a page it blocks the main thread on the GPU process, which the game's own
    // frame never does, and the browser paces frames by itself.
    ++frames;
    publishFrames(static_cast<double>(frames), loop.cubes());
}

}  // namespace

int main() {
    const int n = cubesFromUrl();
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
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    std::string err;
    if (!loop.setUp(n, w, h, true, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        publishError(err.c_str());
        return 1;
    }
    // One frame per browser animation frame, as the game's own loop runs.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
