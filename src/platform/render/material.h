// Shared, named materials. A material lives for the whole launch: scripts recolour
// it in place and the change outlives the scene, so a level that dims its track
// must restore it itself (the scene-start fade does).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace zorv {

// How the renderer shades a material.
enum class ShaderKind {
    Lit,       // diffuse + emission, lit by point lights, fogged
    Unlit,     // flat colour (UI backgrounds, sky quads)
    Additive,  // glow: added to what is behind it (particles, trails)
};

class Material {
public:
    explicit Material(std::string name = "material") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    Color color = Color::white();        // base colour; alpha < 1 only matters when transparent
    Color emission = Color::black();     // added light, independent of scene lights
    bool transparent = false;            // drawn after opaque objects, back to front
    ShaderKind shader = ShaderKind::Lit;
    float smoothness = 0.3f;             // 0 matte .. 1 mirror-like highlight
    std::string texture;                 // optional texture file under content/textures/

    // Copies every property of another material (the name stays).
    void copyFrom(const Material& other);
    // This material becomes the blend of a and b by t, clamped to [0, 1] (0 gives a).
    void blendFrom(const Material& a, const Material& b, float t);

    // Bumped on every change through the setters and copy/blend; the renderer uses it
    // to know when to re-upload (plain field writes are picked up every frame anyway).
    uint64_t version = 0;

private:
    std::string name_;
};

class MaterialLibrary {
public:
    // Content directory that holds materials/*.json.
    void setRoot(std::filesystem::path contentRoot);
    // A material by name, loaded from materials/NAME.json on first use; nullptr if there is none.
    // Throws std::runtime_error naming the file when the file exists but is malformed.
    Material* get(std::string_view name);
    // A new material owned by the library, e.g. a copy that a script tints on its own.
    Material* create(std::string_view name, const Material* copyOf = nullptr);
    std::vector<Material*> all() const;
    // Forgets every material (tests only; the game never unloads materials).
    void reset();
    // Bumped by reset() and by a new root: whatever holds a material from before (the
    // engine's template library) must be built again.
    uint64_t generation() const { return generation_; }

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Material>> byName_;
    std::vector<std::unique_ptr<Material>> anonymous_;
    uint64_t generation_ = 0;
};

MaterialLibrary& materials();

}  // namespace zorv
