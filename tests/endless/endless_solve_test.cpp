// Each endless variant is solved by the endless solver: for one seed to the distance of its
// master achievement, for a second seed to 400. A person can reach them: every jump of the
// run is one a piece check already found room for. One test per run, for ctest -j.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/endless_solver.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

struct VariantRun {
    const char* scene;
    uint64_t seed;
    double distance;
};

const VariantRun kRuns[] = {
    {"simple", 1, 400},          {"simple", 2, 400},          {"standard", 1, 1201},
    {"standard", 2, 400},        {"standard harder", 1, 601}, {"standard harder", 2, 400},
    {"pillars", 1, 701},         {"pillars", 2, 400},         {"crack", 1, 601},
    {"crack", 2, 400},           {"invis", 1, 601},           {"invis", 2, 400},
    {"dark", 1, 601},            {"dark", 2, 400},            {"spin", 1, 601},
    {"spin", 2, 400},            {"inverse", 1, 601},         {"inverse", 2, 400},
};

class EndlessVariantRun : public ::testing::TestWithParam<VariantRun> {
protected:
    void SetUp() override {
        engine().setRenderer(&renderer_);
        engine().setContentRoot(fs::path(ZORV_SOURCE_DIR) / "content");
        engine().loadBuildList();
    }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
    }
    NullRenderer renderer_;
};

}  // namespace

TEST_P(EndlessVariantRun, ReachesItsDistance) {
    const VariantRun& v = GetParam();
    EndlessSolveRequest rq;
    rq.scene = v.scene;
    rq.seed = v.seed;
    rq.distance = v.distance;
    rq.parallel = 2;
    rq.budgetSeconds = 500;
    rq.verifyBinary = ZORV_BINARY;
    EndlessSolveResult r = solveEndless(rq);
    EXPECT_TRUE(r.solved && r.verified) << describeEndlessSolution(r);
}

INSTANTIATE_TEST_SUITE_P(Variants, EndlessVariantRun, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<VariantRun>& i) {
                             std::string s = i.param.scene;
                             for (char& c : s)
                                 if (c == ' ') c = '_';
                             return s + "_seed" + std::to_string(i.param.seed) + "_to" +
                                    std::to_string(static_cast<int>(i.param.distance));
                         });
