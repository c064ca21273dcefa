/*
 * Builds a tree of scene objects from a JSON file and fills in their components through the
 * component registry. Both loaders parse the file, open a creation deferral on the scene, let
 * buildObject recurse through the JSON and only then resolve the queued references, since a
 * reference may name an object that comes later in the file. One FileContext per load carries the
 * shared state: the JSON path for error messages, the objects built so far and the queued work.
 */
#include "platform/content/scene_loader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/content/registry.h"
#include "platform/core/scene.h"

namespace zorv {

using nlohmann::json;

namespace {

// Lives for one load. It keeps ctx by reference, so the caller's SceneFileContext must outlast it,
// and built_ holds pointers it does not own.
class FileContext final : public BindContext {
public:
    FileContext(std::string file, const SceneFileContext& ctx) : file_(std::move(file)), ctx_(ctx) {}

    // With file a.json and the segments objects, 3 and layer on path_, this gives "a.json:
    // /objects/3/layer".
    std::string where() const override {
        std::string p;
        for (auto& s : path_) p += "/" + s;
        return file_ + ": " + (p.empty() ? "/" : p);
    }
    // Objects of this file win over outside ones of the same name, and among duplicates the one
    // built first is found. Names are compared at call time, so a rename after noteBuilt counts.
    GameObject* findObject(std::string_view name) override {
        for (GameObject* o : built_)
            if (!o->destroyed() && o->name() == name) return o;
        return ctx_.findExternal ? ctx_.findExternal(name) : nullptr;
    }
    GameObject* findTemplate(std::string_view name) override {
        if (!ctx_.findTemplate) fail("no templates here");
        try {
            return ctx_.findTemplate(name);
        } catch (const std::exception& e) {
            throw std::runtime_error(where() + ": expected the name of a template in content/templates/ (" + e.what() + ")");
        }
    }
    void defer(std::function<void()> fn) override { deferred_.push_back(std::move(fn)); }

    void push(std::string s) { path_.push_back(std::move(s)); }
    void push(size_t i) { path_.push_back(std::to_string(i)); }
    void pop() { path_.pop_back(); }
    void noteBuilt(GameObject* o) { built_.push_back(o); }
    // Must run after the whole file is built. path_ no longer points at the field by then, so a
    // queued function has to carry its own where() text, as the component decode in registry.h
    // does.
    void resolve() {
        for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
        deferred_.clear();
    }
    const std::string& file() const { return file_; }

private:
    std::string file_;
    const SceneFileContext& ctx_;
    std::vector<std::string> path_;
    std::vector<GameObject*> built_;
    std::vector<std::function<void()>> deferred_;
};

// Adds one path segment for a scope and takes it off on every exit, exceptions included, so guards
// must nest the way the JSON does.
struct PathGuard {
    FileContext& c;
    template <class T>
    PathGuard(FileContext& ctx, T seg) : c(ctx) { c.push(seg); }
    ~PathGuard() { c.pop(); }
};

Vec3 readVec3(const json& j, FileContext& ctx) {
    Vec3 v;
    fieldcodec::decode(j, v, ctx);
    return v;
}

// A template copy arrives as a finished tree, so its descendants are listed here; otherwise
// references could not find them by name.
void noteTree(GameObject* o, FileContext& ctx) {
    ctx.noteBuilt(o);
    for (auto* c : o->children()) noteTree(c, ctx);
}

// A key without a matching field is an error, which catches misspelt names. nlohmann::json hands
// the keys over sorted by name, not in file order, so setters registered with property() cannot
// count on the order written in the file.
void bindFields(Component& c, const ComponentType& type, const json& j, FileContext& ctx, bool skipType) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (skipType && (it.key() == "type" || it.key() == "path" || it.key() == "enabled")) continue;
        PathGuard g(ctx, it.key());
        const FieldInfo* f = type.field(it.key());
        if (!f) {
            std::string known;
            for (auto& fi : type.fields) known += (known.empty() ? "" : ", ") + fi.name;
            ctx.fail("a field of " + type.name + " (known fields: " + (known.empty() ? "none" : known) + ")");
        }
        f->bind(c, it.value(), ctx);
    }
    // Handled apart from the fields because it is a flag of Component itself. Without the key the
    // flag stays as it is, so an override need not repeat it.
    if (j.contains("enabled")) {
        PathGuard g(ctx, "enabled");
        bool e = true;
        fieldcodec::decode(j["enabled"], e, ctx);
        c.setEnabled(e);
    }
}

GameObject* buildObject(const json& j, Scene& scene, GameObject* parent, FileContext& ctx);

void applyTransform(const json& j, GameObject* o, FileContext& ctx) {
    if (j.contains("position")) {
        PathGuard g(ctx, "position");
        o->setLocalPosition(readVec3(j["position"], ctx));
    }
    if (j.contains("rotation")) {
        PathGuard g(ctx, "rotation");
        o->setLocalEulerAngles(readVec3(j["rotation"], ctx));
    }
    if (j.contains("scale")) {
        PathGuard g(ctx, "scale");
        o->setLocalScale(readVec3(j["scale"], ctx));
    }
}

// Takes one findChild step per segment: "arm/hand" looks up arm under root, then hand under arm.
// Empty segments are skipped, so an empty path gives root itself. A missing child ends the walk
// with nullptr.
GameObject* findPath(GameObject* root, const std::string& path) {
    GameObject* o = root;
    std::stringstream ss(path);
    std::string seg;
    while (o && std::getline(ss, seg, '/'))
        if (!seg.empty()) o = o->findChild(seg);
    return o;
}

void buildComponents(const json& comps, GameObject* o, FileContext& ctx) {
    PathGuard g(ctx, "components");
    if (!comps.is_array()) ctx.fail("an array of components");
    auto& reg = ComponentRegistry::instance();
    for (size_t i = 0; i < comps.size(); ++i) {
        PathGuard gi(ctx, i);
        const json& cj = comps[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.fail("a component object with a \"type\" text");
        std::string type = cj["type"].get<std::string>();
        const ComponentType* t = reg.find(type);
        if (!t) {
            PathGuard gt(ctx, "type");
            ctx.fail("a registered component type (no type \"" + type + "\")");
        }
        auto c = reg.create(type);
        // Fields are filled before attach, so onAttach sees the plain values from the file. Queued
        // component references keep the address of their member; moving the unique_ptr leaves the
        // component where it is, so those addresses stay valid.
        bindFields(*c, *t, cj, ctx, true);
        o->attach(std::move(c));
    }
}

// Deeper than any track needs, shallow enough that building, moving and destroying such a
// tree (all recursive) stays far from the stack's end.
constexpr int kMaxObjectDepth = 200;

GameObject* buildObject(const json& j, Scene& scene, GameObject* parent, FileContext& ctx) {
    if (!j.is_object()) ctx.fail("an object");
    // A root has depth 0, so the deepest object allowed has 199 ancestors; with 200 above it,
    // depth reaches kMaxObjectDepth and the build fails.
    int depth = 0;
    for (GameObject* p = parent; p; p = p->parent()) ++depth;
    if (depth >= kMaxObjectDepth) ctx.fail("at most " + std::to_string(kMaxObjectDepth) + " levels of nested children");
    static const char* known[] = {"name", "active", "layer", "position", "rotation", "scale",
                                  "components", "children", "template", "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (auto* k : known) ok |= it.key() == k;
        if (!ok) {
            PathGuard g(ctx, it.key());
            ctx.fail("one of name, active, layer, position, rotation, scale, components, children, template, overrides");
        }
    }
    GameObject* o;
    // Without the key a template copy becomes active too, whatever the template's root was set to.
    bool active = true;
    if (j.contains("active")) {
        PathGuard g(ctx, "active");
        fieldcodec::decode(j["active"], active, ctx);
    }
    if (j.contains("template")) {
        std::string tname;
        {
            PathGuard g(ctx, "template");
            fieldcodec::decode(j["template"], tname, ctx);
        }
        GameObject* tpl;
        {
            PathGuard g(ctx, "template");
            tpl = ctx.findTemplate(tname);
        }
        o = scene.instantiate(tpl, parent);
        noteTree(o, ctx);
        if (j.contains("name")) {
            std::string n;
            PathGuard g(ctx, "name");
            fieldcodec::decode(j["name"], n, ctx);
            o->setName(n);
        }
    } else {
        std::string n = "object";
        if (j.contains("name")) {
            PathGuard g(ctx, "name");
            fieldcodec::decode(j["name"], n, ctx);
        }
        o = scene.create(n, parent);
        ctx.noteBuilt(o);
    }
    o->setActive(false);  // nothing goes live until its components are configured
    if (j.contains("layer")) {
        PathGuard g(ctx, "layer");
        int l = 0;
        fieldcodec::decode(j["layer"], l, ctx);
        if (l < 0 || l > 31) ctx.fail("a layer from 0 to 31");
        o->setLayer(l);
    }
    applyTransform(j, o, ctx);
    if (j.contains("components")) buildComponents(j["components"], o, ctx);
    // Runs after components and before children: an override can reach a component just added
    // above and children that came with the template, but not an entry of this object's own
    // children list.
    if (j.contains("overrides")) {
        PathGuard g(ctx, "overrides");
        const json& ov = j["overrides"];
        if (!ov.is_array()) ctx.fail("an array of overrides {\"type\": T, \"path\": \"child/child\", field: value}");
        auto& reg = ComponentRegistry::instance();
        for (size_t i = 0; i < ov.size(); ++i) {
            PathGuard gi(ctx, i);
            const json& oj = ov[i];
            if (!oj.is_object() || !oj.contains("type") || !oj["type"].is_string())
                ctx.fail("an override object with a \"type\" text");
            GameObject* target = o;
            if (oj.contains("path")) {
                PathGuard gp(ctx, "path");
                if (!oj["path"].is_string()) ctx.fail("a child path text");
                target = findPath(o, oj["path"].get<std::string>());
                if (!target) ctx.fail("a path to a child of the object (no child \"" + oj["path"].get<std::string>() + "\")");
            }
            std::string type = oj["type"].get<std::string>();
            const ComponentType* t = reg.find(type);
            // Stays null for an unregistered type as well as for one the target lacks, so both end
            // in the error below. With several of the type on the target, the last one is taken.
            Component* comp = nullptr;
            if (t)
                for (auto& c : target->components())
                    if (c->componentType() == t) comp = c.get();
            if (!comp) {
                PathGuard gt(ctx, "type");
                ctx.fail("a component type that \"" + target->name() + "\" carries (no " + type + ")");
            }
            bindFields(*comp, *t, oj, ctx, true);
        }
    }
    if (j.contains("children")) {
        PathGuard g(ctx, "children");
        if (!j["children"].is_array()) ctx.fail("an array of objects");
        for (size_t i = 0; i < j["children"].size(); ++i) {
            PathGuard gi(ctx, i);
            buildObject(j["children"][i], scene, o, ctx);
        }
    }
    o->setActive(active);
    return o;
}

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read (missing file?)");
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        // Parse errors and numbers out of range (1e999) alike: say which file.
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
}

}  // namespace

void loadSceneFile(const std::filesystem::path& file, Scene& into, const SceneFileContext& sctx) {
    json j = readJson(file);
    FileContext ctx(file.string(), sctx);
    if (!j.is_object() || !j.contains("objects")) ctx.fail("a scene object {\"objects\": [...]}");
    PathGuard g(ctx, "objects");
    if (!j["objects"].is_array()) ctx.fail("an array of objects");
    into.beginDeferCreation();
    try {
        // Objects are built inactive and shown once the whole file is read, so that
        // nothing goes live before every reference resolves.
        std::vector<std::pair<GameObject*, bool>> roots;
        for (size_t i = 0; i < j["objects"].size(); ++i) {
            PathGuard gi(ctx, i);
            GameObject* o = buildObject(j["objects"][i], into, nullptr, ctx);
            // buildObject has already applied the wanted flag to the root; it is remembered here
            // and put back after resolve.
            roots.emplace_back(o, o->activeSelf());
            o->setActive(false);
        }
        ctx.resolve();
        for (auto& [o, a] : roots) o->setActive(a);
    } catch (...) {
        into.endDeferCreation();
        throw;
    }
    into.endDeferCreation();
}

// The top level of the file is the object itself, not an objects list, so error paths look like
// /components/0. The root keeps the active flag buildObject gave it.
GameObject* loadTemplateFile(const std::filesystem::path& file, Scene& library, const SceneFileContext& sctx) {
    json j = readJson(file);
    FileContext ctx(file.string(), sctx);
    library.beginDeferCreation();
    GameObject* root = nullptr;
    try {
        root = buildObject(j, library, nullptr, ctx);
        ctx.resolve();
    } catch (...) {
        library.endDeferCreation();
        throw;
    }
    library.endDeferCreation();
    return root;
}

}  // namespace zorv
