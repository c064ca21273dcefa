/*
 * Writes a recorded path as comment lines and reads it back, passing over other lines so that the
 * path can share a file with the input. Writer and reader each spell out the two line prefixes,
 * which must change together. A file that cannot be opened gives an empty path, as does text
 * without path lines.
 */
#include "platform/input/ghost_path.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zorv {

namespace {
const char* endName(GhostPath::End e) {
    switch (e) {
        case GhostPath::End::victory: return "victory";
        case GhostPath::End::death: return "death";
        case GhostPath::End::left: break;
    }
    return "left";
}
}  // namespace

std::string formatGhostPath(const GhostPath& p) {
    if (p.at.empty()) return {};
    std::string out;
    out.reserve(p.at.size() * 28);
    // The longest number %.7g gives for a float takes 13 characters, as in -1.234567e-05, so a
    // line needs at most 50 and the terminator.
    char buf[96];
    // Millimetres are far below what a ghost's look can show; 7 digits keep them up to x 9999.
    for (const Vec3& v : p.at) {
        std::snprintf(buf, sizeof buf, "# path: %.7g %.7g %.7g\n", v.x, v.y, v.z);
        out += buf;
    }
    out += std::string("# path_end: ") + endName(p.end) + "\n";
    return out;
}

GhostPath readGhostPath(std::string_view text) {
    GhostPath p;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        // After a last line with no newline this is one past the size, which ends the loop.
        pos = nl + 1;
        if (line.rfind("# path: ", 0) == 0) {
            // sscanf needs a terminated string, which a slice of the text is not.
            std::string nums(line.substr(8));
            Vec3 v;
            if (std::sscanf(nums.c_str(), "%f %f %f", &v.x, &v.y, &v.z) == 3) p.at.push_back(v);
        } else if (line.rfind("# path_end: ", 0) == 0) {
            std::string_view e = line.substr(12);
            // An unknown word counts as left; if several end lines occur, the last one wins.
            p.end = e == "victory" ? GhostPath::End::victory : e == "death" ? GhostPath::End::death : GhostPath::End::left;
        }
    }
    return p;
}

GhostPath readGhostPathFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return readGhostPath(ss.str());
}

std::filesystem::path bestRunPath(const std::filesystem::path& dataDir, const std::string& scene) {
    return dataDir / "replays" / "best" / (scene + ".txt");
}

}  // namespace zorv
