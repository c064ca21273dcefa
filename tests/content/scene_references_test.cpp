// The content check: every scene of the build list, every endless scene that exists and
// every scene loaded by name is loaded, its set-ups run and its buttons clicked, with the
// reference audit on. Any object, component or scene looked up and not found, a reference
// field still empty after set-up, or a button leading to a scene the build lacks fails,
// naming the scene, the script and the missing name.
//
// At run time a missing reference only stops its handler; this check is what keeps the
// shipped scenes complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/reference_audit.h"
#include "platform/core/game_object.h"
#include "platform/core/script.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Scenes the code loads by name; the check loads each one that exists.
const char* const kNamedScenes[] = {
    "main_menu", "mode_select", "level_select", "endless_select", "multi", "settings", "shop", "skins",
    "trails", "about", "get coin", "ending", "simple", "standard", "standard harder", "pillars", "crack",
    "invis", "dark", "spin", "inverse", "previewLevel", "stats", "credits", "achievements", "leaderboards"};

// Known gaps: what a scene's code refers to and the build does not have yet, each with the
// work that brings it. Entries: {scene, who, what, name}; an empty field matches anything.
// A missing scene stops matching by itself once the scene lands (delete its entry when
// convenient); a "field" entry that no longer matches fails the check, so that a mended
// scene cannot be broken again unseen: delete it with the work that fills the field.
struct KnownGap {
    const char* scene;
    const char* by;
    const char* what;
    const char* name;
};
const KnownGap kKnownGaps[] = {
    // The development track (the headless driver's and window tests' scene) carries a bare
    // ball without camera, interface or materials on purpose.
    {"test_track", "", "", ""},
};

// A level button or next button leading to a build index that the build list holds free for
// a level still being made. Gone by itself when the level lands in build.json.
bool levelNotYetBuilt(const MissingReference& m) {
    if (m.what != "build index") return false;
    const int i = std::stoi(m.name);
    const auto& list = engine().buildList();
    return i >= 1 && i <= 60 && (static_cast<size_t>(i) >= list.size() || list[static_cast<size_t>(i)].empty());
}

// An endless variant has as many track looks (mt1 .. mt8) as its stages, and only the
// variants that fade their sky between two materials set smt2.
bool optionalVariantLook(const MissingReference& m) {
    static const char* const kVariants[] = {"simple",    "standard", "standard_harder", "pillars", "crack",
                                            "invis",     "dark",     "spin",            "inverse"};
    if (m.what != "field") return false;
    const bool look = (m.name.size() == 3 && m.name.starts_with("mt") && m.name[2] >= '2' && m.name[2] <= '8') ||
                      m.name == "smt2";
    if (!look) return false;
    for (const char* v : kVariants)
        if (m.by.starts_with(std::string(v) + " on ")) return true;
    return false;
}

bool matches(const KnownGap& g, const std::string& scene, const MissingReference& m) {
    auto has = [](const char* pattern, const std::string& value) {
        return pattern[0] == '\0' || value.starts_with(pattern);
    };
    return has(g.scene, scene) && has(g.by, m.by) && (g.what[0] == '\0' || m.what == g.what) &&
           (g.name[0] == '\0' || m.name == g.name);
}

// Looks up what its scene lacks, in each way the check must see.
class audit_probe : public Script {
public:
    GameObject* target = nullptr;  // left empty by the scene
    void setUp() override {
        find("nowhere");
        gameObject()->getComponent<Button>();
        if (GameObject* go = find("go"))
            if (Button* b = go->getComponent<Button>()) b->addListener([] { loadScene("no such screen"); });
    }
    static void describe(Fields<audit_probe>& f) { f("target", &audit_probe::target); }
};
ZORV_REGISTER_SCRIPT(audit_probe, 0);

class SceneReferences : public test::EngineTest {
protected:
    // Loads the scene, runs its set-ups, looks at its scripts' reference fields and clicks
    // every button; returns what was missing.
    std::vector<MissingReference> audit(const std::string& scene) {
        ReferenceAudit::start();
        engine().loadSceneNow(scene);
        step();
        Scene& s = engine().activeScene();
        for (auto& o : s.objects())
            for (auto& c : o->components()) {
                auto* script = dynamic_cast<Script*>(c.get());
                const ComponentType* type = c->componentType();
                // Engine components (namespace zorv) may leave their references empty.
                if (!script || !type || std::string_view(typeid(*script).name()).starts_with("N4zorv")) continue;
                ReferenceAudit::Scope who(*script);
                for (const FieldInfo& f : type->fields)
                    if (f.unset && f.unset(*c) && script->usesField(f.name)) ReferenceAudit::missing("field", f.name);
            }
        // An empty purse, so that the buttons that send a short player to the shop do so.
        keys::coin.set(0);
        std::vector<Button*> buttons;
        for (auto& o : s.objects())
            if (auto* b = o->getComponent<Button>()) buttons.push_back(b);
        for (Button* b : buttons) {
            ReferenceAudit::Scope who("button \"" + b->gameObject()->name() + "\"");
            // The handlers themselves, as a click would run them, also on hidden panels.
            std::vector<std::function<void()>> handlers = b->onClick;
            for (auto& h : handlers) h();
        }
        return ReferenceAudit::stop();
    }
};

}  // namespace

TEST_F(SceneReferences, EverySceneFindsWhatItLooksUp) {
    std::vector<std::string> scenes;
    for (const std::string& name : engine().buildList())
        if (!name.empty()) scenes.push_back(name);
    for (const char* name : kNamedScenes)
        if (engine().hasScene(name) && std::find(scenes.begin(), scenes.end(), name) == scenes.end())
            scenes.emplace_back(name);
    ASSERT_GT(scenes.size(), 5u);

    std::ostringstream faults;
    std::set<const KnownGap*> used;
    for (const std::string& scene : scenes) {
        // Every path into a screen passes the main menu, which seeds the saved state.
        prefs().deleteAll();
        engine().loadSceneNow(0);
        step();
        for (const MissingReference& m : audit(scene)) {
            const KnownGap* gap = nullptr;
            for (const KnownGap& g : kKnownGaps)
                if (!gap && matches(g, scene, m)) gap = &g;
            if (gap || levelNotYetBuilt(m) || optionalVariantLook(m)) {
                used.insert(gap);
                continue;
            }
            faults << "scene \"" << scene << "\": " << m.by << " finds no " << m.what << " \"" << m.name << "\"\n";
        }
        // Whatever the set-ups and the buttons wrote is a catalogued key of the right type.
        for (const PrefEntry& en : prefs().entries()) {
            const keys::KeyInfo* row = keys::rowOf(en.key);
            if (!row || row->type != en.type)
                faults << "scene \"" << scene << "\": saved key \"" << en.key << "\" is not in frontend/saved_keys.h"
                       << (row ? " with this type" : "") << "\n";
        }
    }
    EXPECT_EQ(faults.str(), "");
    for (const KnownGap& g : kKnownGaps) {
        if (std::string_view(g.what) != "field") continue;
        EXPECT_TRUE(used.count(&g)) << "known gap no longer seen, remove it: " << g.scene << " " << g.by << " "
                                    << g.what << " " << g.name;
    }
}

TEST_F(SceneReferences, TheAuditSeesEveryKindOfMiss) {
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["one"]})");
    c.write("scenes/one.json", R"({"objects": [
        {"name": "probe", "components": [{"type": "audit_probe"}]},
        {"name": "go", "components": [{"type": "Button"}]}]})");
    c.use();
    std::vector<std::string> got;
    for (const MissingReference& m : audit("one")) got.push_back(m.by + " | " + m.what + " | " + m.name);
    const std::vector<std::string> want = {
        "audit_probe on \"probe\" | object | nowhere",
        "audit_probe on \"probe\" | component | Button on \"probe\"",
        "audit_probe on \"probe\" | field | target",
        "button \"go\" | scene | no such screen",
    };
    EXPECT_EQ(got, want);
    EXPECT_FALSE(ReferenceAudit::on());
}
