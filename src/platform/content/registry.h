// The component registry: every engine component and game script registers its
// type name, execution order and field table here. The table is how a scene file's
// values reach an object, and how template copies redirect their references.
//
//   class ball_script : public Script {
//   public:
//       float speed = 0;
//       static void describe(Fields<ball_script>& f) { f("speed", &ball_script::speed); }
//   };
//   ZORV_REGISTER_SCRIPT(ball_script, 0);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace zorv {

class Material;
class AudioClip;
class Scene;

// Old -> new pointers of one template copy.
struct RemapTable {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* map(GameObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* map(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

// Where a value is being read from, for error messages, and how names are resolved.
class BindContext {
public:
    virtual ~BindContext() = default;
    virtual std::string where() const = 0;  // "content/scenes/x.json: /objects/3/components/0/speed"
    // An object of the scene being built (or a persistent one), by name; nullptr if none.
    virtual GameObject* findObject(std::string_view name) = 0;
    // The root of a template, loading it on first use; throws if it does not exist.
    virtual GameObject* findTemplate(std::string_view name) = 0;
    // References are resolved after the whole scene exists.
    virtual void defer(std::function<void()> fn) = 0;
    [[noreturn]] void fail(std::string_view expected) const;
};

// Decoding of one field value. Specialised for every supported type in registry.cpp and
// below; a field of any other type is a compile error.
namespace fieldcodec {
void decode(const nlohmann::json& j, int& out, BindContext& ctx);
void decode(const nlohmann::json& j, float& out, BindContext& ctx);
void decode(const nlohmann::json& j, bool& out, BindContext& ctx);
void decode(const nlohmann::json& j, std::string& out, BindContext& ctx);
void decode(const nlohmann::json& j, Vec2& out, BindContext& ctx);
void decode(const nlohmann::json& j, Vec3& out, BindContext& ctx);
void decode(const nlohmann::json& j, Color& out, BindContext& ctx);
void decode(const nlohmann::json& j, Material*& out, BindContext& ctx);
void decode(const nlohmann::json& j, AudioClip*& out, BindContext& ctx);
// "name" -> scene object, {"template": "name"} -> template root, null -> nullptr.
void decode(const nlohmann::json& j, GameObject*& out, BindContext& ctx);
// Component references name the object; the component is the first of the field's type on it.
void decodeObjectRef(const nlohmann::json& j, BindContext& ctx, std::function<void(GameObject*)> done);
size_t arraySize(const nlohmann::json& j, BindContext& ctx);  // fails unless an array
const nlohmann::json& element(const nlohmann::json& j, size_t i);
std::string componentTypeMismatch(std::string_view object, std::string_view type);

// Materials and clips are assets, not components; the first two terms keep the
// constraint from looking inside those (possibly incomplete) types.
template <class C>
concept ComponentClass = !std::is_same_v<C, Material> && !std::is_same_v<C, AudioClip> &&
                         !std::is_same_v<C, GameObject> && std::is_base_of_v<Component, C>;

template <class C>
    requires ComponentClass<C>
void decode(const nlohmann::json& j, C*& out, BindContext& ctx) {
    C** slot = &out;
    std::string where = ctx.where();
    decodeObjectRef(j, ctx, [slot, where](GameObject* o) {
        if (!o) { *slot = nullptr; return; }
        C* c = o->getComponent<C>();
        if (!c) throw std::runtime_error(where + ": " + componentTypeMismatch(o->name(), typeid(C).name()));
        *slot = c;
    });
}

template <class T>
void decode(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx) {
    size_t n = arraySize(j, ctx);
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) decode(element(j, i), out[i], ctx);
}

// Redirects references into a copied tree; values are left alone.
template <class T>
void remap(T&, const RemapTable&) {}
inline void remap(GameObject*& p, const RemapTable& t) { p = t.map(p); }
template <class C>
    requires ComponentClass<C>
void remap(C*& p, const RemapTable& t) {
    if (p) p = static_cast<C*>(t.map(static_cast<Component*>(p)));
}
template <class T>
void remap(std::vector<T>& v, const RemapTable& t) {
    for (auto& e : v) remap(e, t);
}

// Reference fields (objects, components, materials, clips, and lists of them) and whether
// one is left empty: null, or a list with a null entry. The content check reads it.
template <class T>
inline constexpr bool isReference = std::is_pointer_v<T>;
template <class T>
inline constexpr bool isReference<std::vector<T>> = isReference<T>;
template <class T>
bool unset(T* const& p) {
    return p == nullptr;
}
template <class T>
bool unset(const std::vector<T>& v) {
    for (const auto& e : v)
        if (unset(e)) return true;
    return false;
}
}  // namespace fieldcodec

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, BindContext&)> bind;
    std::function<void(Component&, const RemapTable&)> remap;
    // Reference fields only: true while the field (or an entry of its list) is null.
    std::function<bool(const Component&)> unset;
};

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    bool isScript = false;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}
    template <class M, class Base>
        requires std::is_base_of_v<Base, T>
    void operator()(const char* name, M Base::*member) {
        FieldInfo f;
        f.name = name;
        f.bind = [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
            fieldcodec::decode(j, static_cast<T&>(c).*member, ctx);
        };
        f.remap = [member](Component& c, const RemapTable& t) {
            fieldcodec::remap(static_cast<T&>(c).*member, t);
        };
        if constexpr (fieldcodec::isReference<M>)
            f.unset = [member](const Component& c) { return fieldcodec::unset(static_cast<const T&>(c).*member); };
        out_.push_back(std::move(f));
    }

    // A value that goes through a setter instead of straight into a member.
    template <class V>
    void property(const char* name, void (*set)(T&, V)) {
        FieldInfo f;
        f.name = name;
        f.bind = [set](Component& c, const nlohmann::json& j, BindContext& ctx) {
            std::remove_cvref_t<V> v{};
            fieldcodec::decode(j, v, ctx);
            set(static_cast<T&>(c), v);
        };
        out_.push_back(std::move(f));
    }

private:
    std::vector<FieldInfo>& out_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    void add(const char* name, int executionOrder, bool isScript) {
        ComponentType t;
        t.name = name;
        t.executionOrder = executionOrder;
        t.isScript = isScript;
        t.type = typeid(T);
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        if constexpr (requires(Fields<T>& f) { T::describe(f); }) {
            Fields<T> f(t.fields);
            T::describe(f);
        }
        insert(std::move(t));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    // Builds a registered component by name; the type pointer is stamped on it.
    std::unique_ptr<Component> create(std::string_view name) const;
    // Copies a component (its fields as they stand); nullptr for unregistered types.
    std::unique_ptr<Component> clone(const Component& c) const;
    std::vector<std::string> names() const;
    // Stamps the registered type on a component built in code (addComponent).
    void stamp(Component& c) const;

private:
    void insert(ComponentType t);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T>
struct Registrar {
    Registrar(const char* name, int order, bool isScript) {
        ComponentRegistry::instance().add<T>(name, order, isScript);
    }
};

}  // namespace zorv

#define ZORV_REGISTER_COMPONENT(T) static ::zorv::Registrar<T> zorv_registrar_##T(#T, 0, false)
#define ZORV_REGISTER_SCRIPT(T, order) static ::zorv::Registrar<T> zorv_registrar_##T(#T, order, true)
