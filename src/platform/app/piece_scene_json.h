// Small JSON pieces shared by the tools that build a scene out of endless pieces (the piece checks
// and the match tracks): reading a shipped content file and a plain track slab.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace zorv::piece_scene {

// The file's JSON; a missing or unparsable file throws with the file's path in the message.
inline nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// A 1-thick, 3-deep track slab from x0 to x1 centred on height cy, in the endless track material.
inline nlohmann::json slab(const std::string& name, float x0, float x1, float cy) {
    return {{"name", name},
            {"position", {(x0 + x1) / 2, cy, 0}},
            {"scale", {x1 - x0, 1, 3}},
            {"components",
             {{{"type", "BoxCollider"}},
              {{"type", "MeshRenderer"}, {"mesh", "cube"}, {"material", "e_track"}}}}};
}

}  // namespace zorv::piece_scene
