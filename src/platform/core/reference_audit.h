// The reference audit: while it is on, every lookup by name that finds nothing is written
// down with the script that made it. Scripts treat a missing object as "stop this handler"
// and go on silently; the content check in the test suite turns the audit on, loads every
// scene, runs its set-ups and clicks its buttons, and fails on what was written down.
//
// Off (the game, the solver, every other test) each hook costs one test of a flag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorv {

class Component;

struct MissingReference {
    std::string by;    // who looked: "main_menu on \"Canvas\"", "button \"shop\"", ...
    std::string what;  // "object", "component", "scene", "build index", "field"
    std::string name;  // the name looked for ("shop", "Text on \"coin\"", ...)
};

class ReferenceAudit {
public:
    static bool on() { return on_; }
    // Starts a fresh record.
    static void start();
    // Ends the audit and hands over the record.
    static std::vector<MissingReference> stop();

    // Who is looking; lookups with nobody named (engine work between callbacks) are not
    // recorded. Scoped: the previous name comes back when the scope ends.
    class Scope {
    public:
        explicit Scope(std::string by);
        // "type on \"object\""; an engine component (namespace zorv) records nothing.
        explicit Scope(const Component& script);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string previous_;
    };

    static void missing(std::string_view what, std::string_view name);
    // typeName is a type_info name; it is demangled for the message.
    static void missingComponent(std::string_view object, const char* typeName);

private:
    static bool on_;
};

}  // namespace zorv
