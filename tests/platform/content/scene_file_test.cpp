// Scene files: values reach fields, templates are instantiated with overrides, and
// every error names the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/script.h"
#include "platform/render/material.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

// Carries one member for each kind of value a scene file can set. The keys a file may use are the
// strings passed in describe, not the member names as such; a key that is not listed there, like
// "spead" in the error cases, is refused.
class field_probe : public Script {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec3 where;
    Color tint;
    GameObject* target = nullptr;
    // The file names an object here, not a component. The loader finds that object and takes its
    // BoxCollider, and it is an error if the object has none.
    BoxCollider* box = nullptr;
    // Has the same C++ type as target, but the form of the JSON value decides what is bound: a
    // plain string names an object in the scene, while {"template": "piece"} gives the root of
    // that template.
    GameObject* piece = nullptr;
    Material* mat = nullptr;
    std::vector<GameObject*> list;
    std::vector<float> numbers;
    // The field list is written once, as a template over the visitor f, so whatever needs the
    // fields can pass its own callable and receive each name with its typed member pointer.
    template <class F>
    static void describe(F& f) {
        f("count", &field_probe::count);
        f("speed", &field_probe::speed);
        f("flag", &field_probe::flag);
        f("label", &field_probe::label);
        f("where", &field_probe::where);
        f("tint", &field_probe::tint);
        f("target", &field_probe::target);
        f("box", &field_probe::box);
        f("piece", &field_probe::piece);
        f("mat", &field_probe::mat);
        f("list", &field_probe::list);
        f("numbers", &field_probe::numbers);
    }
};
// Makes the class available to scene and template files under "type": "field_probe"; a type that
// is not registered is a load error.
ZORV_REGISTER_SCRIPT(field_probe, 0);

class SceneFileTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // "s" is the only scene listed, so index 0 is the only valid one. That is what makes
        // loading by index 5 fail further down.
        c.write("build.json", R"({"scenes": ["s"]})");
        c.write("materials/glow.json", R"({"color": [1, 0, 0], "emission": [0, 1, 0, 1]})");
        // The cap's count of 1 differs from both the default 0 and the 42 used as an override, so
        // a test can tell which of the three values it is looking at.
        c.write("templates/piece.json", R"({"name": "piece", "components": [{"type": "BoxCollider"}],
            "children": [{"name": "cap", "position": [0, 1, 0], "components": [{"type": "field_probe", "count": 1}]}]})");
        c.use();
        // The library is shared between tests. Emptying it once the new root is in use makes
        // "glow" come from the file written above and not from an earlier test.
        materials().reset();
    }
    // Materials and scene are cleared while the base fixture is still set up, so its own TearDown
    // comes last. The content directory c is a member and is destroyed only after this returns.
    void TearDown() override {
        materials().reset();
        engine().resetToEmptyScene();
        EngineTest::TearDown();
    }
    // Writes the given array as scene "s", replacing the previous one, and loads it. An empty
    // result means the load succeeded and the scene is now live, so tests also use this as their
    // loader. Only std::runtime_error is turned into text; another exception type would escape and
    // fail the test.
    std::string loadError(const std::string& objects) {
        c.write("scenes/s.json", "{\"objects\": " + objects + "}");
        try {
            engine().loadSceneNow("s");
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    test::TempContent c;
};

}  // namespace

TEST_F(SceneFileTest, EveryFieldKindIsBound) {
    // Object "p" refers to "w", which comes later in the file, so names can only be resolved once
    // the objects have been created. The override's path is relative to the template's root, so
    // "cap" means the child of the copy.
    ASSERT_EQ(loadError(R"([
      {"name": "p", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "layer": 2,
       "components": [{"type": "field_probe", "count": 7, "speed": 8.5, "flag": true, "label": "hi",
         "where": [1, 2, 3], "tint": "#ff000080", "target": "w", "box": "w", "piece": {"template": "piece"},
         "mat": "glow", "list": ["w", "p"], "numbers": [1, 2.5]}]},
      {"name": "w", "components": [{"type": "BoxCollider", "size": [1, 5, 3]}]},
      {"template": "piece", "name": "copy", "position": [10, 0, 0],
       "overrides": [{"type": "field_probe", "path": "cap", "count": 42}]}])"),
              "");
    auto* p = find("p")->getComponent<field_probe>();
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->speed, 8.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->where, (Vec3{1, 2, 3}));
    // The fourth pair of hex digits is the alpha: 0x80 is 128, out of 255.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->target, find("w"));
    EXPECT_EQ(p->box, find("w")->getComponent<BoxCollider>());
    // The field holds the template's own root and not a copy of it.
    EXPECT_EQ(p->piece, engine().templateRoot("piece"));
    EXPECT_EQ(p->mat, materials().get("glow"));
    EXPECT_EQ(p->mat->emission.g, 1.0f);
    EXPECT_EQ(p->list, (std::vector<GameObject*>{find("w"), find("p")}));
    EXPECT_EQ(p->numbers, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(find("p")->layer(), 2);
    EXPECT_NEAR(find("p")->eulerAngles().y, 90, 1e-3);
    GameObject* copy = find("copy");
    EXPECT_EQ(copy->position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(copy->findChild("cap")->getComponent<field_probe>()->count, 42);
    // The override must touch the copy alone; if it wrote through to the template, later copies
    // would start at 42.
    EXPECT_EQ(engine().templateRoot("piece")->findChild("cap")->getComponent<field_probe>()->count, 1);
}

TEST_F(SceneFileTest, ErrorsNameFilePathAndExpectation) {
    struct Case { const char* objects; const char* path; const char* expected; };
    // The paths are JSON pointers with indices from zero: /objects/1/children/0/colour is the
    // "colour" key of the first child of the second object.
    const Case cases[] = {
        {R"([{"name": "a", "components": [{"type": "field_probe", "count": "x"}]}])", "/objects/0/components/0/count", "expected an integer"},
        {R"([{"name": "a", "components": [{"type": "field_probe", "where": [1, 2]}]}])", "/objects/0/components/0/where", "expected an array of 3 numbers"},
        {R"([{"name": "a", "components": [{"type": "field_probe", "spead": 1}]}])", "/objects/0/components/0/spead", "expected a field of field_probe"},
        {R"([{"name": "a", "components": [{"type": "NoSuchThing"}]}])", "/objects/0/components/0/type", "expected a registered component type"},
        {R"([{"name": "a", "components": [{"type": "field_probe", "target": "ghost"}]}])", "/objects/0/components/0/target", "no object \"ghost\""},
        {R"([{"name": "a", "components": [{"type": "field_probe", "mat": "nope"}]}])", "/objects/0/components/0/mat", "no material \"nope\""},
        {R"([{"name": "a", "components": [{"type": "field_probe", "box": "a"}]}])", "/objects/0/components/0/box", "to carry a component"},
        {R"([{"name": "a"}, {"name": "b", "children": [{"name": "c", "colour": 1}]}])", "/objects/1/children/0/colour", "expected one of name"},
        {R"([{"template": "missing"}])", "/objects/0/template", "template"},
    };
    for (const Case& k : cases) {
        std::string e = loadError(k.objects);
        // Searching for the file name and path as one string requires the place to follow the file
        // directly. The expectation is looked for separately, so the wording between them may
        // change.
        EXPECT_NE(e.find("s.json: " + std::string(k.path)), std::string::npos) << e;
        EXPECT_NE(e.find(k.expected), std::string::npos) << e;
    }
    // Written directly, because loadError would add the closing brace; here the text has to break
    // off in the middle of the array.
    c.write("scenes/s.json", "{\"objects\": [");
    try {
        engine().loadSceneNow("s");
        // Reached only when the load did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("s.json: not valid JSON"), std::string::npos);
    }
    // A number out of range is the file's fault too; a material's wrong-typed field is named.
    c.write("scenes/s.json", R"({"objects": [{"name": "a", "position": [1e999, 0, 0]}]})");
    // 1e999 is beyond the largest double, about 1.8e308, so it is refused while the text is
    // parsed. That is why the message is the one for broken JSON and gives no path to the
    // position.
    try {
        engine().loadSceneNow("s");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("s.json: not valid JSON"), std::string::npos) << e.what();
    }
    c.write("materials/shiny.json", R"({"color": [1, 1, 1], "smoothness": "very"})");
    // The scene itself is valid; the fault is in the material it refers to, so the message has to
    // name shiny.json and not s.json.
    std::string e = loadError(R"([{"name": "a", "components": [{"type": "field_probe", "mat": "shiny"}]}])");
    EXPECT_NE(e.find("shiny.json: /smoothness"), std::string::npos) << e;
    EXPECT_THROW(engine().loadSceneNow("nowhere"), std::runtime_error);
    EXPECT_THROW(engine().loadSceneNow(5), std::runtime_error);
}

TEST_F(SceneFileTest, AMissingOrDamagedSoundFileStillLoadsTheScene) {
    std::ofstream(c.root() / "audio" / "cut.wav") << "RIFF";  // cut short
    // Two different failures: "gone" has no file at all, while "cut" has one that stops after four
    // bytes.
    const std::string objects = R"([{"name": "m", "components": [{"type": "AudioSource", "clip": "gone", "playOnAwake": true}]},
                                    {"name": "n", "components": [{"type": "AudioSource", "clip": "cut", "playOnAwake": true}]}])";
    EXPECT_EQ(loadError(objects), "");
    for (const char* o : {"m", "n"}) {
        AudioSource* s = find(o)->getComponent<AudioSource>();
        // The clip must be a real object that reports itself silent, not null. Stopping here also
        // keeps the next line from following a null pointer.
        ASSERT_TRUE(s && s->clip()) << o;
        EXPECT_TRUE(s->clip()->silent()) << o;
    }
    step(3);  // playing silence is a no-op
}

TEST_F(SceneFileTest, DeepNestingAndTemplateCyclesAreErrorsNotCrashes) {
    // 12,000 nested children used to overflow the stack.
    std::string deep = R"({"name": "leaf"})";
    // Each pass wraps the text so far in one more parent, which leaves the leaf under 12,000
    // levels.
    for (int i = 0; i < 12000; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    std::string e = loadError("[" + deep + "]");
    EXPECT_NE(e.find("levels of nested children"), std::string::npos) << e.substr(0, 300);
    // A template that contains itself through another one: the chain is named.
    c.write("templates/ta.json", R"({"name": "ta", "children": [{"template": "tb"}]})");
    c.write("templates/tb.json", R"({"name": "tb", "children": [{"template": "ta"}]})");
    e = loadError(R"([{"template": "ta"}])");
    // The chain starts at the template the scene asked for and ends with the name that came up
    // again, so a reader can see which link closes the loop.
    EXPECT_NE(e.find("template cycle: ta -> tb -> ta"), std::string::npos) << "[" << e << "]";
    c.write("templates/self.json", R"({"name": "self", "children": [{"template": "self"}]})");
    e = loadError(R"([{"template": "self"}])");
    EXPECT_NE(e.find("template cycle: self -> self"), std::string::npos) << e;
}

// Templates are read from the content root and hold its materials: a reset material library
// or a new content root must not leave a later load with freed materials or old files.
TEST_F(SceneFileTest, TemplatesAreReadAgainAfterTheMaterialsOrTheRootChange) {
    c.write("templates/lit.json", R"({"name": "lit", "components": [{"type": "field_probe", "mat": "glow"}]})");
    const std::string scene = R"([{"template": "lit", "name": "a"}])";
    ASSERT_EQ(loadError(scene), "");
    // This drops the material that the first load's template pointed to. The second load has to
    // build the template again, or the new object would hold the old pointer.
    materials().reset();
    ASSERT_EQ(loadError(scene), "");
    Material* m = find("a")->getComponent<field_probe>()->mat;
    // Comparing with what the library returns now shows that the pointer is current; the next line
    // then reads through it.
    EXPECT_EQ(m, materials().get("glow"));
    EXPECT_EQ(m->emission.g, 1.0f);

    test::TempContent other;
    other.write("build.json", R"({"scenes": ["s"]})");
    // Same template name with different content: this one sets count to 5 where the first root's
    // version leaves it at 0, so the number tells which file was read.
    other.write("templates/lit.json", R"({"name": "lit", "components": [{"type": "field_probe", "count": 5}]})");
    other.write("scenes/s.json", "{\"objects\": " + scene + "}");
    other.use();
    // Called directly because loadError would write the scene into c, which is not the root in use
    // here.
    engine().loadSceneNow("s");
    EXPECT_EQ(find("a")->getComponent<field_probe>()->count, 5) << "the new root's template";
    // The other root is local to this test and goes away when it ends, so the fixture's root is
    // put back first.
    c.use();
}
