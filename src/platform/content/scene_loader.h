// Scene and template files (JSON, see docs/scene-format.md) turned into objects.
// Any error throws std::runtime_error with "FILE: /json/path: expected WHAT"; the
// caller stops the game with that message rather than run half a scene.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace zorv {

class GameObject;
class Scene;

struct SceneFileContext {
    // Root of a template by name (loads it on first use); throws if there is none.
    std::function<GameObject*(std::string_view)> findTemplate;
    // Objects outside the file that references may name (persistent objects); may be empty.
    std::function<GameObject*(std::string_view)> findExternal;
};

// Builds every object of a scene file into `into`. Scripts' creation callbacks run once
// the whole file is built and every reference resolved.
void loadSceneFile(const std::filesystem::path& file, Scene& into, const SceneFileContext& ctx);

// Builds a template file (one object tree) into `library` and returns its root.
GameObject* loadTemplateFile(const std::filesystem::path& file, Scene& library, const SceneFileContext& ctx);

}  // namespace zorv
