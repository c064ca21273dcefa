// Every piece of the endless library, laid alone between two straights, is solved by the
// level solver with a narrowest decision window of at least 3 steps: entered on the floor,
// and also under the ceiling for pieces that flip gravity, and with their first child moved
// by -2 and +2 for the pieces the pillars variant moves. One test per check, so that ctest
// runs them side by side.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/piece_checks.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

fs::path shipped() { return fs::path(ZORV_SOURCE_DIR) / "content"; }
fs::path table() { return fs::path(ZORV_SOURCE_DIR) / "tools" / "content" / "endless_pieces.json"; }

std::vector<PieceCheck> allChecks() {
    std::vector<PieceCheck> out;
    try {
        for (const std::string& n : pieceNames(table()))
            for (const PieceCheck& c : checksFor(table(), n)) out.push_back(c);
    } catch (const std::exception&) {
        // An unreadable table leaves nothing to instantiate; PieceTable below fails.
    }
    return out;
}

class PieceCheckTest : public ::testing::TestWithParam<PieceCheck> {
protected:
    void SetUp() override { engine().setRenderer(&renderer_); }
    void TearDown() override {
        engine().resetToEmptyScene("empty", -1);
        engine().setRenderer(nullptr);
    }
    NullRenderer renderer_;
};

}  // namespace

TEST_P(PieceCheckTest, SolvedWithRoomForEveryDecision) {
    const PieceCheck& c = GetParam();
    SolveRequest rq;
    rq.budgetSeconds = 60;
    rq.verifyBinary = ZORV_BINARY;
    SolveResult r = solvePieceCheck(shipped(), c, rq);
    ASSERT_TRUE(r.solved) << "piece " << c.label() << ": " << describeSolution(r, rq.fixedDt);
    ASSERT_TRUE(r.verified) << "piece " << c.label() << ": " << describeSolution(r, rq.fixedDt);
    const DecisionWindow* w = r.narrowest();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->width(), 3) << "piece " << c.label() << ": " << describeSolution(r, rq.fixedDt);
}

INSTANTIATE_TEST_SUITE_P(Library, PieceCheckTest, ::testing::ValuesIn(allChecks()),
                         [](const ::testing::TestParamInfo<PieceCheck>& i) {
                             std::string s = "piece" + i.param.piece;
                             if (i.param.inverted) s += "_inverted";
                             if (i.param.offset) s += std::string("_offset") + (i.param.offset < 0 ? "m" : "p") +
                                                      std::to_string(std::abs(i.param.offset));
                             return s;
                         });

// The table names every piece of the stage lists and the two start pieces, and nothing else.
TEST(PieceTable, HoldsEveryListedPieceOnce) {
    std::vector<std::string> names = pieceNames(table());
    EXPECT_EQ(names.size(), 168u);
    for (const std::string& n : names)
        EXPECT_TRUE(fs::exists(shipped() / "templates" / "pieces" / (n + ".json"))) << n;
}
