// A new scene fades in from black over 150 ms, drawn over everything but the notices, while
// the scene runs and takes input from its first frame.
#include <gtest/gtest.h>

#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace zorv;

class UiFadeTest : public test::EngineTest {};

TEST_F(UiFadeTest, EverySceneLoadFadesInOverAHundredAndFiftyMilliseconds) {
    test::TempContent c;
    c.write("build.json", R"({"scenes": ["a"]})");
    c.write("scenes/a.json", R"({"objects": []})");
    c.use();
    UiSystem& ui = UiSystem::instance();
    ui.setFadeOnLoad(true);
    engine().loadSceneNow("a");
    EXPECT_FLOAT_EQ(ui.fadeAlpha(), 1);
    struct Case {
        int frames;  // at 1/100 s each, since the load
        float lo, hi;
    };
    const Case cases[] = {{3, 0.85f, 0.95f}, {4, 0.78f, 0.86f}, {8, 0.4f, 0.5f}, {15, 0, 0}, {40, 0, 0}};
    int done = 0;
    for (const Case& k : cases) {
        frames(k.frames - done, 0.01f);
        done = k.frames;
        EXPECT_GE(ui.fadeAlpha(), k.lo) << k.frames;
        EXPECT_LE(ui.fadeAlpha(), k.hi) << k.frames;
    }
    // The veil is the draw list's full-screen black quad while the fade lasts.
    engine().loadSceneNow("a");
    const UiDrawList& d = ui.buildDrawList();
    bool veil = false;
    for (const auto& q : d.quads) veil |= q.color.a == 1 && q.color.r == 0 && q.color.g == 0 && q.color.b == 0;
    EXPECT_TRUE(veil);
    ui.setFadeOnLoad(false);
    engine().loadSceneNow("a");  // headless and tests: no veil at all
    EXPECT_EQ(ui.fadeAlpha(), 0);
}
