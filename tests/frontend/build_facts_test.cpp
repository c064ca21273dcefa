// The build list's facts: where the scenes after the levels begin, read from build.json, and
// the game's own constants that must agree with the shipped list.
#include <gtest/gtest.h>

#include "frontend/build_facts.h"
#include "platform/core/engine.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {
class BuildFactsTest : public test::EngineTest {};
}  // namespace

TEST_F(BuildFactsTest, TheShippedListKeepsTheLevelIndicesBeforeTheScreens) {
    EXPECT_EQ(engine().firstIndexAfterLevels(), build::kLastLevel + 1);
    EXPECT_EQ(engine().buildIndexOf("main_menu"), 0);
    EXPECT_GE(engine().buildIndexOf("mode_select"), build::kLastLevel + 1);
    EXPECT_LT(build::kLastMapOfferLevel, build::kLastLevel);
}

TEST_F(BuildFactsTest, AfterLevelsFromPlacesTheScreens) {
    struct Case {
        const char* json;
        int screenIndex;  // build index of "screen"; -2: the list is refused
    };
    const Case cases[] = {
        {R"({"scenes": ["menu", "one"], "after_levels": ["screen"]})", 2},
        {R"({"after_levels_from": 5, "scenes": ["menu", "one"], "after_levels": ["screen"]})", 5},
        {R"({"after_levels_from": 2, "scenes": ["menu", "one"], "after_levels": ["screen"]})", 2},
        {R"({"after_levels_from": 1, "scenes": ["menu", "one"], "after_levels": ["screen"]})", -2},
        {R"({"after_levels_from": "61", "scenes": ["menu"], "after_levels": ["screen"]})", -2},
    };
    for (const Case& k : cases) {
        test::TempContent c;
        c.write("build.json", k.json);
        c.write("scenes/menu.json", R"({"objects": []})");
        if (k.screenIndex == -2) {
            EXPECT_THROW(c.use(), std::runtime_error) << k.json;
            continue;
        }
        c.use();
        EXPECT_EQ(engine().buildIndexOf("screen"), k.screenIndex) << k.json;
        EXPECT_EQ(engine().firstIndexAfterLevels(), k.screenIndex) << k.json;
    }
}
