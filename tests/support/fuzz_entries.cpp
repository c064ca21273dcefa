#include "support/fuzz_entries.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/replay.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/prefs_cli.h"
#include "platform/ui/font.h"

namespace fs = std::filesystem;

namespace zorv::fuzz {

namespace {

// A content root of our own: the shipped templates, materials and audio (linked), and
// folders for the scene and the font under test. Made once per process.
const fs::path& scratchRoot() {
    static const fs::path root = [] {
        fs::path r = fs::temp_directory_path() / ("zorv-fuzz-" + std::to_string(::getpid()));
        fs::path shipped = fs::path(ZORV_SOURCE_DIR) / "content";
        fs::create_directories(r / "scenes");
        fs::create_directories(r / "fonts");
        fs::create_directories(r / "data");
        for (const char* d : {"templates", "materials", "audio"}) {
            std::error_code ec;
            fs::create_directory_symlink(shipped / d, r / d, ec);
        }
        std::ofstream(r / "build.json") << R"({"scenes": ["fuzz"]})";
        std::atexit([] {
            std::error_code ec;  // the links go, never what they point at
            fs::remove_all(fs::temp_directory_path() / ("zorv-fuzz-" + std::to_string(::getpid())), ec);
        });
        return r;
    }();
    return root;
}

void write(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void useScratchRoot() {
    if (engine().contentRoot() != scratchRoot()) {
        engine().setContentRoot(scratchRoot());
        engine().loadBuildList();
    }
}

}  // namespace

void sceneFile(const uint8_t* data, size_t size) {
    useScratchRoot();
    write(scratchRoot() / "scenes" / "fuzz.json", data, size);
    try {
        engine().loadSceneNow("fuzz");
    } catch (const std::exception&) {
        // A clear error is the right answer to a bad file.
    }
    engine().resetToEmptyScene("empty", -1);
}

void templateFile(const uint8_t* data, size_t size) {
    useScratchRoot();
    fs::path file = scratchRoot() / "scenes" / "fuzz_template.json";
    write(file, data, size);
    // Into a library of its own, so that nothing is cached between inputs; the templates it
    // names come from the shipped library.
    Scene library("fuzz templates", -1, false);
    SceneFileContext ctx;
    ctx.findTemplate = [](std::string_view n) { return engine().templateRoot(n); };
    try {
        loadTemplateFile(file, library, ctx);
    } catch (const std::exception&) {
    }
    library.clear();
}

void replayFile(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        ScriptedInput input;
        input.parse(in, "fuzz.txt");
        readReplayHeader(input, "fuzz.txt");
    } catch (const std::exception&) {
    }
}

void prefsCommand(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string word;
    for (size_t i = 0; i <= size && args.size() < 8; ++i) {
        if (i == size || data[i] == 0) {
            // Options stay ours: an input must not point the store at a folder of its choosing.
            if (word.rfind("--", 0) != 0) args.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    args.push_back("--data-dir");
    args.push_back((scratchRoot() / "data").string());
    std::ostringstream out, err;
    runPrefsCommand(args, out, err);
}

void fontFile(const uint8_t* data, size_t size) {
    useScratchRoot();
    write(scratchRoot() / "fonts" / "DejaVuSans.ttf", data, size);
    fonts().forgetFaces();
    if (fonts().available(FontFace::Regular)) {
        for (char32_t cp : {U'A', U'g', U'\u00e9', U'0', U' '}) fonts().glyph(FontFace::Regular, 24, cp);
        fonts().kerning(FontFace::Regular, 24, U'A', U'V');
        fonts().metrics(FontFace::Regular, 20);
    }
}

const std::vector<Target>& targets() {
    static const std::vector<Target> t = {
        {"scene", sceneFile}, {"template", templateFile}, {"replay", replayFile},
        {"prefs", prefsCommand}, {"font", fontFile},
    };
    return t;
}

}  // namespace zorv::fuzz
