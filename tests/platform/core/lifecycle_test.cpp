// Callback order, creation before set-up, execution order, deferred scene loads,
// template copies and destruction.
#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/core/script.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class recorder : public Script {
public:
    std::string tag = "r";
    GameObject* other = nullptr;
    void onCreate() override { journal().push_back(tag + ".create"); }
    void setUp() override { journal().push_back(tag + ".setUp"); }
    void physicsStep() override { journal().push_back(tag + ".step"); }
    void update() override { journal().push_back(tag + ".update"); }
    void lateUpdate() override { journal().push_back(tag + ".late"); }
    template <class F>
    static void describe(F& f) {
        f("tag", &recorder::tag);
        f("other", &recorder::other);
    }
};
ZORV_REGISTER_SCRIPT(recorder, 0);

// Runs before every order-0 script whatever its creation order.
class early_recorder : public recorder {};
ZORV_REGISTER_SCRIPT(early_recorder, -100);

// Asks for a scene load from its physics step and checks it has not happened yet.
class loader_script : public Script {
public:
    std::string target;
    bool asked = false;
    void physicsStep() override {
        if (asked) return;
        asked = true;
        loadScene(target);
        journal().push_back("asked in " + sceneName());
    }
    void update() override { journal().push_back("update in " + sceneName()); }
    template <class F>
    static void describe(F& f) {
        f("target", &loader_script::target);
    }
};
ZORV_REGISTER_SCRIPT(loader_script, 0);

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInFrameOrderAndExecutionOrder) {
    GameObject* oa = scene().create("a");
    GameObject* ob = scene().create("b");
    oa->setActive(false);
    ob->setActive(false);
    oa->addComponent<recorder>()->tag = "a";
    ob->addComponent<early_recorder>()->tag = "b";
    oa->setActive(true);
    ob->setActive(true);
    // Creation ran when each was attached; set-up waits for the frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.create", "b.create"}));
    journal().clear();
    step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.setUp", "a.setUp", "b.step", "a.step", "b.update", "a.update",
                                                   "b.late", "a.late"}));
}

TEST_F(LifecycleTest, FramesWithoutStepsStillUpdate) {
    scene().create("a")->addComponent<recorder>()->tag = "a";
    journal().clear();
    // 1/60 s frames against 0.02 s steps: 60 frames make exactly 50 steps.
    frames(60);
    int steps = 0, updates = 0;
    for (auto& e : journal()) steps += e == "a.step", updates += e == "a.update";
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(time().stepCount, 50);
}

TEST_F(LifecycleTest, InactiveObjectsWaitAndDisabledScriptsAreSkipped) {
    GameObject* o = scene().create("a");
    o->setActive(false);
    auto* r = o->addComponent<recorder>();
    r->tag = "a";
    step();
    EXPECT_TRUE(journal().empty());
    o->setActive(true);  // creation on first activation, set-up at the next frame
    EXPECT_EQ(journal(), std::vector<std::string>{"a.create"});
    step();
    EXPECT_EQ(journal()[1], "a.setUp");
    journal().clear();
    r->setEnabled(false);
    step();
    EXPECT_TRUE(journal().empty());
}

TEST_F(LifecycleTest, SceneFileCreatesAllBeforeAnySetUpAndLoadsAtFrameEnd) {
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["one", "two"]})");
    c.write("scenes/one.json", R"({"objects": [
        {"name": "x", "components": [{"type": "recorder", "tag": "x", "other": "y"}]},
        {"name": "y", "components": [{"type": "recorder", "tag": "y"}]},
        {"name": "l", "components": [{"type": "loader_script", "target": "two"}]}]})");
    c.write("scenes/two.json", R"({"objects": [{"name": "z", "components": [{"type": "recorder", "tag": "z"}]}]})");
    c.use();
    engine().loadSceneNow("one");
    EXPECT_EQ(sceneBuildIndex(), 0);
    // x's reference to the later object y is resolved.
    EXPECT_EQ(find("x")->getComponent<recorder>()->other, find("y"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"x.create", "y.create"}));
    journal().clear();
    step();
    // The load asked for in the step happens after the frame's update and late callbacks.
    std::vector<std::string> want = {"x.setUp", "y.setUp", "x.step", "y.step", "asked in one", "x.update",
                                     "y.update", "update in one", "x.late", "y.late", "z.create"};
    EXPECT_EQ(journal(), want);
    EXPECT_EQ(sceneName(), "two");
    EXPECT_EQ(sceneBuildIndex(), 1);
    EXPECT_EQ(find("x"), nullptr);
    ASSERT_EQ(engine().loadHistory().size(), 2u);
    EXPECT_EQ(engine().loadHistory()[1].name, "two");
}

TEST_F(LifecycleTest, PersistentObjectsSurviveLoadsAndFindIncludesInactive) {
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["one"]})");
    c.write("scenes/one.json", R"({"objects": [{"name": "hidden", "active": false}]})");
    c.use();
    GameObject* keep = scene().create("keeper");
    GameObject* child = scene().create("kid", keep);
    dontDestroyOnLoad(keep);
    engine().loadSceneNow("one");
    EXPECT_EQ(find("keeper"), keep);
    EXPECT_EQ(find("kid"), child);
    ASSERT_NE(find("hidden"), nullptr);
    EXPECT_FALSE(find("hidden")->activeInHierarchy());
}

TEST_F(LifecycleTest, TemplateCopyRedirectsInnerReferencesAndDestroyIsDeferred) {
    GameObject* tpl = engine().templates().create("tpl");
    GameObject* inner = engine().templates().create("inner", tpl);
    auto* r = tpl->addComponent<recorder>();
    r->tag = "t";
    r->other = inner;
    GameObject* outside = scene().create("outside");
    inner->addComponent<recorder>()->other = outside;
    EXPECT_TRUE(journal().empty());  // the template library never runs scripts

    GameObject* copy = instantiate(tpl, Vec3{3, 0, 0}, Quat::identity());
    EXPECT_EQ(copy->position(), (Vec3{3, 0, 0}));
    auto* rc = copy->getComponent<recorder>();
    ASSERT_NE(rc, r);
    EXPECT_EQ(rc->tag, "t");
    EXPECT_EQ(rc->other, copy->child(0));  // inside the copy
    EXPECT_EQ(copy->child(0)->getComponent<recorder>()->other, outside);  // outside stays
    EXPECT_EQ(journal(), (std::vector<std::string>{"t.create", "r.create"}));

    destroy(copy);
    EXPECT_EQ(find("tpl"), nullptr);  // gone for lookups at once
    EXPECT_TRUE(copy->destroyed());    // memory kept until the frame ends
    journal().clear();
    step();
    EXPECT_TRUE(journal().empty());
}

TEST(Transform, EulerAnglesReadBackInRangeAndParentingKeepsWorld) {
    Scene s("t", 0, false);
    GameObject* p = s.create("p");
    GameObject* c = s.create("c");
    p->setPosition({10, 0, 0});
    p->setEulerAngles({0, 90, 0});
    c->setPosition({10, 0, 5});
    c->setParent(p, true);
    EXPECT_NEAR(c->position().x, 10, 1e-4);
    EXPECT_NEAR(c->position().z, 5, 1e-4);
    p->setPosition({0, 0, 0});
    // The child keeps its offset in the parent's frame: 5 along world z.
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().z, 5, 1e-4);

    struct Case { Vec3 in, out; };
    for (Case k : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{0, 0, -30}, {0, 0, 330}}, Case{{45, 10, 20}, {45, 10, 20}},
                   Case{{0, 720, 0}, {0, 0, 0}}}) {
        GameObject* o = s.create("e");
        o->setEulerAngles(k.in);
        Vec3 e = o->eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
            float d = std::fabs(e[i] - k.out[i]);
            EXPECT_TRUE(d < 1e-2f || std::fabs(d - 360) < 1e-2f) << i << ": " << e[i] << " vs " << k.out[i];
        }
    }
    // Relative turns accumulate.
    GameObject* t = s.create("turn");
    for (int i = 0; i < 4; ++i) t->rotate({0, 0, 30});
    EXPECT_NEAR(t->eulerAngles().z, 120, 1e-3);
}

TEST_F(LifecycleTest, ALevelListedButMissingOnDiskFallsBackToTheMenu) {
    // build.json lists "gone" at index 2, but its file was deleted (a damaged install): the
    // next-level button, a level button and the reload after a death all ask by index.
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["menu", "one", "gone"]})");
    c.write("scenes/menu.json", R"({"objects": []})");
    c.write("scenes/one.json", R"({"objects": [{"name": "x", "components": [{"type": "recorder"}]}]})");
    c.use();
    engine().loadSceneNow("one");
    engine().requestLoad(2);
    ASSERT_NO_THROW(step());
    EXPECT_EQ(sceneName(), "menu");
    bool logged = false;
    for (const std::string& l : debugLog().lines()) logged |= l.find("no scene \"gone\"") != std::string::npos;
    EXPECT_TRUE(logged);
}
