/*
 * Converts JSON values into typed component fields and keeps the table of component types used to
 * create and copy components. A decoder either stores a value or throws through the context, which
 * adds the place in the content to the message. References to scene objects by name are the
 * exception: they are queued on the context and filled in later. The registry indexes each type by
 * name and by C++ type, and marks the components it makes with their entry.
 */
#include "platform/content/registry.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/reference_audit.h"
#include "platform/render/material.h"

namespace zorv {

using nlohmann::json;

// Always throws. The decoders rely on this and carry on after a call without a return, as if their
// check had passed.
void BindContext::fail(std::string_view expected) const {
    throw std::runtime_error(where() + ": expected " + std::string(expected));
}

namespace fieldcodec {

// A number written with a decimal point is refused even when it is whole: the parser stores 2.0 as
// floating point. Booleans become 1 or 0.
void decode(const json& j, int& out, BindContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Read as 64 bits so that a value such as 3000000000 is seen to be out of range instead of
        // being narrowed first.
        auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) ctx.fail("a 32-bit integer");
        out = static_cast<int>(v);
        return;
    }
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return;
    }
    ctx.fail("an integer");
}

void decode(const json& j, float& out, BindContext& ctx) {
    if (!j.is_number()) ctx.fail("a number");
    out = j.get<float>();
}

void decode(const json& j, bool& out, BindContext& ctx) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return;
    }
    // The integers 0 and 1 also pass as booleans; 2 and 1.0 do not.
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
        out = j.get<int>() == 1;
        return;
    }
    ctx.fail("true or false");
}

void decode(const json& j, std::string& out, BindContext& ctx) {
    if (!j.is_string()) ctx.fail("a text");
    out = j.get<std::string>();
}

// Accepts minN to n numbers. Elements missing from the array leave out as the caller filled it,
// which is how an optional component gets its default.
static void floats(const json& j, float* out, size_t n, size_t minN, BindContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > n) ctx.fail(what);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.fail(what);
        out[i] = j[i].get<float>();
    }
}

void decode(const json& j, Vec2& out, BindContext& ctx) {
    float v[2];
    floats(j, v, 2, 2, ctx, "an array of 2 numbers [x, y]");
    out = {v[0], v[1]};
}

void decode(const json& j, Vec3& out, BindContext& ctx) {
    float v[3];
    floats(j, v, 3, 3, ctx, "an array of 3 numbers [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void decode(const json& j, Color& out, BindContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            unsigned v[4] = {0, 0, 0, 255};
            // Each pass reads one pair of hex digits after the '#', with i / 2 as the channel.
            // "#ff8000" gives 255, 128 and 0 and keeps the preset alpha of 255, so the colour is
            // about (1, 0.502, 0, 1).
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                try {
                    v[i / 2] = static_cast<unsigned>(std::stoul(s.substr(i + 1, 2), nullptr, 16));
                } catch (...) {
                    ctx.fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
                }
            }
            out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
            return;
        }
        ctx.fail("a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    // Alpha is preset to 1 for arrays of three numbers.
    float v[4] = {0, 0, 0, 1};
    floats(j, v, 4, 3, ctx, "a colour [r, g, b] or [r, g, b, a] with components in [0, 1]");
    out = {v[0], v[1], v[2], v[3]};
}

void decode(const json& j, Material*& out, BindContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("a material name");
    out = materials().get(j.get<std::string>());
    // An unknown name stops the load, whereas an unknown audio clip gets a silent substitute.
    if (!out) ctx.fail("the name of a material in content/materials/ (no material \"" + j.get<std::string>() + "\")");
}

void decode(const json& j, AudioClip*& out, BindContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("an audio clip name");
    const std::string name = j.get<std::string>();
    out = audioClips().get(name);
    if (!out) {
        // A sound file gone from an install must not keep every level from loading: the
        // content check still reports the name, and the game plays silence in its place.
        if (ReferenceAudit::on()) ReferenceAudit::missing("audio clip", name);
        out = audioClips().silentStandIn(name);
    }
}

// Null and template references call done before returning. A plain name calls it only when the
// deferred action runs, so that an object can be named before it exists.
void decodeObjectRef(const json& j, BindContext& ctx, std::function<void(GameObject*)> done) {
    if (j.is_null()) {
        done(nullptr);
        return;
    }
    if (j.is_object() && j.contains("template")) {
        if (!j["template"].is_string()) ctx.fail("{\"template\": \"name\"}");
        done(ctx.findTemplate(j["template"].get<std::string>()));
        return;
    }
    if (!j.is_string()) ctx.fail("an object name, {\"template\": \"name\"} or null");
    std::string name = j.get<std::string>();
    // The location is copied now, because the context may describe another place by the time the
    // action runs. The context itself is captured by reference and must outlive the action.
    std::string where = ctx.where();
    ctx.defer([&ctx, name, where, done] {
        GameObject* o = ctx.findObject(name);
        if (!o) throw std::runtime_error(where + ": expected the name of an object in the scene (no object \"" + name + "\")");
        done(o);
    });
}

void decode(const json& j, GameObject*& out, BindContext& ctx) {
    // The deferred action writes through this address, so the field must not move until then;
    // growing a vector that holds it would leave the pointer dangling.
    GameObject** slot = &out;
    decodeObjectRef(j, ctx, [slot](GameObject* o) { *slot = o; });
}

size_t arraySize(const json& j, BindContext& ctx) {
    if (!j.is_array()) ctx.fail("an array");
    return j.size();
}

// The index must be below arraySize(j), as operator[] on a const array does no range check.
const json& element(const json& j, size_t i) { return j[i]; }

std::string componentTypeMismatch(std::string_view object, std::string_view type) {
    return "expected object \"" + std::string(object) + "\" to carry a component of type " + std::string(type);
}

}  // namespace fieldcodec

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// The registry is built on first use, so it is ready even for calls made during static
// initialisation of other files.
ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::insert(ComponentType t) {
    auto p = std::make_unique<ComponentType>(std::move(t));
    // This index holds a plain pointer, while the name index below owns the object. It must be
    // filled first, since p is empty after the move. The heap allocation keeps the address fixed
    // when either map changes.
    byType_[p->type] = p.get();
    byName_[p->name] = std::move(p);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Returns nullptr for an unknown name, so callers must check the result.
std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    if (!t) return nullptr;
    auto c = t->create();
    c->type_ = t;
    return c;
}

std::unique_ptr<Component> ComponentRegistry::clone(const Component& c) const {
    // A component with no type mark is looked up by its dynamic C++ type; nullptr comes back if
    // that is not registered.
    const ComponentType* t = c.type_ ? c.type_ : find(typeid(c));
    if (!t) return nullptr;
    auto copy = t->clone(c);
    copy->type_ = t;
    // The copy starts without an owning object and not live, whatever the state of the source.
    copy->object_ = nullptr;
    copy->live_ = false;
    return copy;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    return out;
}

// Sets the mark from the C++ type, as create() does from a name. An unregistered type leaves it
// null.
void ComponentRegistry::stamp(Component& c) const { c.type_ = find(typeid(c)); }

}  // namespace zorv
