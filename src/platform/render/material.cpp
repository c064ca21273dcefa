/*
 * Loads named materials from JSON on first request, caches them and hands out raw pointers while
 * the library keeps ownership. A lookup goes from the cache to the file under the root, and a
 * material enters the cache once its whole file has been read. Materials made by create() sit in a
 * separate list that get() does not search. The pointers stay valid until reset(), which destroys
 * the materials and raises the generation.
 */
#include "platform/render/material.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zorv {

void Material::copyFrom(const Material& o) {
    color = o.color;
    emission = o.emission;
    transparent = o.transparent;
    shader = o.shader;
    smoothness = o.smoothness;
    texture = o.texture;
    ++version;
}

// The transparent flag, shader and texture keep their values. Passing this material as a or b
// works, because each field is computed from that same field alone. With smoothness 0.2 and 0.6, t
// = 0.5 gives 0.4.
void Material::blendFrom(const Material& a, const Material& b, float t) {
    t = clamp01(t);
    color = blend(a.color, b.color, t);
    emission = blend(a.emission, b.emission, t);
    smoothness = a.smoothness + (b.smoothness - a.smoothness) * t;
    ++version;
}

void MaterialLibrary::setRoot(std::filesystem::path contentRoot) {
    // Must compare before the move below, which may empty the argument. Setting the same root
    // again leaves the generation alone.
    if (contentRoot != root_) ++generation_;
    root_ = std::move(contentRoot);
}

namespace {

Color readColor(const nlohmann::json& j, const std::string& file, const char* key) {
    const auto& v = j.at(key);
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        c.r = v[0].get<float>();
        c.g = v[1].get<float>();
        c.b = v[2].get<float>();
        c.a = v.size() == 4 ? v[3].get<float>() : 1.0f;
        return c;
    }
    throw std::runtime_error(file + ": /" + key + ": expected a colour [r, g, b] or [r, g, b, a]");
}

}  // namespace

Material* MaterialLibrary::get(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it != byName_.end()) return it->second.get();
    if (root_.empty()) return nullptr;
    auto path = root_ / "materials" / (std::string(name) + ".json");
    std::ifstream in(path);
    // A missing file is not remembered, so a later request tries the disk again.
    if (!in) return nullptr;
    std::string file = path.string();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error(file + ": expected an object of material fields");
    // Stays out of the cache until the fields are read: an exception below destroys it, and the
    // next get() reads the file afresh.
    auto m = std::make_unique<Material>(std::string(name));
    // Each field is read on its own so that a wrong type names the field that has it.
    const char* field = "";
    // A runtime_error from readColor() or the shader check already names file and field and passes
    // the handler below, which adds that prefix to the JSON library's own errors.
    try {
        field = "color";
        if (j.contains(field)) m->color = readColor(j, file, field);
        field = "emission";
        if (j.contains(field)) m->emission = readColor(j, file, field);
        field = "transparent";
        if (j.contains(field)) m->transparent = j.at(field).get<bool>();
        field = "smoothness";
        if (j.contains(field)) m->smoothness = j.at(field).get<float>();
        field = "texture";
        if (j.contains(field)) m->texture = j.at(field).get<std::string>();
        field = "shader";
        if (j.contains(field)) {
            std::string s = j.at(field).get<std::string>();
            if (s == "lit") m->shader = ShaderKind::Lit;
            else if (s == "unlit") m->shader = ShaderKind::Unlit;
            else if (s == "additive") m->shader = ShaderKind::Additive;
            else throw std::runtime_error(file + ": /shader: expected \"lit\", \"unlit\" or \"additive\"");
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": /" + field + ": " + e.what());
    }
    Material* raw = m.get();
    // The map holds a pointer to the material, so a rehash does not move it and raw stays valid.
    byName_[std::string(name)] = std::move(m);
    return raw;
}

Material* MaterialLibrary::create(std::string_view name, const Material* copyOf) {
    auto m = std::make_unique<Material>(std::string(name));
    if (copyOf) m->copyFrom(*copyOf);
    Material* raw = m.get();
    anonymous_.push_back(std::move(m));
    return raw;
}

std::vector<Material*> MaterialLibrary::all() const {
    std::vector<Material*> out;
    for (auto& [n, m] : byName_) out.push_back(m.get());
    for (auto& m : anonymous_) out.push_back(m.get());
    return out;
}

void MaterialLibrary::reset() {
    byName_.clear();
    anonymous_.clear();
    ++generation_;
}

MaterialLibrary& materials() {
    static MaterialLibrary lib;
    return lib;
}

}  // namespace zorv
