/*
 * Keeps one record of failed lookups, each filed under the name of whoever is looking at that
 * moment. A Scope sets that name and puts the former one back when it ends, so scopes must nest.
 * An entry is added only between start() and stop(), and only while a name is set.
 */
#include "platform/core/reference_audit.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace zorv {

namespace {
std::vector<MissingReference>& record() {
    static std::vector<MissingReference> r;
    return r;
}
std::string& current() {
    static std::string by;
    return by;
}
}  // namespace

bool ReferenceAudit::on_ = false;

void ReferenceAudit::start() {
    record().clear();
    current().clear();
    on_ = true;
}

std::vector<MissingReference> ReferenceAudit::stop() {
    on_ = false;
    current().clear();
    return std::move(record());
}

ReferenceAudit::Scope::Scope(std::string by) : previous_(std::move(current())) { current() = std::move(by); }

ReferenceAudit::Scope::Scope(const Component& script) : previous_(std::move(current())) {
    // Engine components (namespace zorv: canvases, particles, trails) probe their own
    // objects as they like; only the game's scripts answer to the content.
    if (std::string_view(typeid(script).name()).starts_with("N4zorv")) {
        // The Itanium ABI writes a name nested in zorv as N, the length 4, then zorv. The empty
        // name mutes recording until this scope ends, even inside a named outer scope.
        current().clear();
        return;
    }
    std::string who = script.typeName().empty() ? std::string("script") : script.typeName();
    if (script.gameObject()) who += " on \"" + script.gameObject()->name() + "\"";
    current() = std::move(who);
}

ReferenceAudit::Scope::~Scope() { current() = std::move(previous_); }

void ReferenceAudit::missing(std::string_view what, std::string_view name) {
    if (!on_ || current().empty()) return;
    record().push_back({current(), std::string(what), std::string(name)});
}

void ReferenceAudit::missingComponent(std::string_view object, const char* typeName) {
    if (!on_ || current().empty()) return;
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is recorded instead.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    std::string type = status == 0 && d ? d.get() : typeName;
    if (type.starts_with("zorv::")) type.erase(0, 6);
    missing("component", type + " on \"" + std::string(object) + "\"");
}

}  // namespace zorv
