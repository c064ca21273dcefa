// The command line's numbers are checked against what the game can run: a build index that
// does not fit an int, a window no screen has, a physics step that never ends a frame.
#include <gtest/gtest.h>

#include "platform/app/options.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

std::string errorOf(std::vector<std::string> args) {
    try {
        parseOptions(args);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace

TEST(OptionsBounds, OutOfRangeNumbersAreRefusedNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* flag;
    };
    const Case cases[] = {
        {{"--build-index", "4294967297"}, "--build-index"},  // would wrap to 1
        {{"--build-index", "2147483648"}, "--build-index"},  // would wrap negative
        {{"--fixed-dt", "1e-9"}, "--fixed-dt"},
        {{"--fixed-dt", "0.5"}, "--fixed-dt"},
        {{"--size", "99999x720"}, "--size"},
    };
    for (const Case& c : cases) {
        std::string err = errorOf(c.args);
        EXPECT_EQ(err.rfind(c.flag, 0), 0u) << c.args[1] << " -> \"" << err << "\"";
    }
    // The ends of the ranges are fine.
    EXPECT_EQ(errorOf({"--build-index", "2147483647"}), "");
    EXPECT_EQ(errorOf({"--fixed-dt", "0.0001"}), "");
    EXPECT_EQ(errorOf({"--fixed-dt", "0.1"}), "");
}

class StepBoundTest : public test::EngineTest {};

TEST_F(StepBoundTest, ATinyStepSetDirectlyStillEndsTheFrame) {
    time().fixedDeltaTime = 1e-9f;
    engine().frame(0.25f);
    EXPECT_LE(time().stepCount, kMaxStepsPerFrame);
    EXPECT_GT(time().stepCount, 0);
}
