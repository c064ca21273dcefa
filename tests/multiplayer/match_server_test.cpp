// The match queue (MatchMaking) and the match server's functions (server_functions): the
// queue's order after every operation against a plain reference model, pairing windows,
// mode choice, track builders and rank change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "multiplayer/MatchMaking.h"
#include "multiplayer/server_functions.h"
#include "platform/core/random.h"

using namespace zorv;

namespace {
// The queue is shared by all tests of the process, so it is emptied both before and after each
// one. The fixed seed makes the game's random draws repeat from run to run. users() gives the ids
// from front to back, for the tests that check order.
class MatchQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        MatchMaking::Q.clear();
        gameRandom().setSeed(7);
    }
    void TearDown() override { MatchMaking::Q.clear(); }
    static std::vector<int> users() {
        std::vector<int> u;
        for (const Player& p : MatchMaking::Q) u.push_back(p.UserId);
        return u;
    }
};
}  // namespace

// User and rank together identify an entry: adding the same pair again only replaces the radius,
// while the same user at another rank gets a second entry. Equal ranks stay in order of arrival,
// so user 3 lands behind user 1 but ahead of user 2.
TEST_F(MatchQueueTest, AddKeepsOneEntryPerUserAndRankInRankOrder) {
    MatchMaking::Add(7, 1200, 100);
    MatchMaking::Add(7, 1200, 40);
    ASSERT_EQ(MatchMaking::Q.size(), 1u);
    EXPECT_EQ(MatchMaking::Q[0].Radius, 40);
    MatchMaking::Add(7, 1300, 100);
    EXPECT_EQ(MatchMaking::Q.size(), 2u);

    MatchMaking::Q.clear();
    MatchMaking::Add(1, 1000, 0);
    MatchMaking::Add(2, 1200, 0);
    MatchMaking::Add(3, 1000, 0);
    EXPECT_EQ(users(), (std::vector<int>{1, 3, 2}));
}

// The result is clamped to the last entry, so it differs from std::lower_bound for a rank above
// all others: 1101 in the full queue of four gives 3, not 4. An empty queue also gives 0, which is
// then no valid index.
TEST_F(MatchQueueTest, FindIndexIsALowerBound) {
    EXPECT_EQ(MatchMaking::FindIndex(500), 0);  // empty queue
    MatchMaking::Add(1, 1000, 0);
    EXPECT_EQ(MatchMaking::FindIndex(5000), 0);
    for (int u : {2, 3, 4}) MatchMaking::Add(u, 1000 + 100 * (u / 3), 0);  // 1000, 1100, 1100
    struct Case {
        int rank, index;
    } const cases[] = {{0, 0}, {1000, 0}, {1001, 2}, {1100, 2}, {1101, 3}, {9999, 3}};
    for (const Case& c : cases) EXPECT_EQ(MatchMaking::FindIndex(c.rank), c.index) << c.rank;
}

// User 1 reaches from 950 to 1050 and misses user 2 at 1060, but user 2 reaches down to 960 and
// finds user 1. The player whose scan succeeds becomes P1, although he stands later in the queue.
TEST_F(MatchQueueTest, OnlyTheScannedPlayersRadiusCounts) {
    MatchMaking::Add(1, 1000, 50);
    MatchMaking::Add(2, 1060, 100);
    // The id counter is not reset between tests, so the expectations are relative to its value
    // here.
    const int id = MatchMaking::matchId;
    const std::vector<Match> m = MatchMaking::FindMatches();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].MatchId, id);
    EXPECT_EQ(m[0].P1.UserId, 2);
    EXPECT_EQ(m[0].P2.UserId, 1);
    EXPECT_TRUE(MatchMaking::Q.empty());
    EXPECT_EQ(MatchMaking::matchId, id + 1);
    // An empty pass makes nothing and leaves the id alone.
    EXPECT_TRUE(MatchMaking::FindMatches().empty());
    EXPECT_EQ(MatchMaking::matchId, id + 1);
}

TEST_F(MatchQueueTest, RadiusZeroAndTheUpperEdgeOfTheWindow) {
    // Radius 0 finds nobody in its own scan, equal ranks included.
    MatchMaking::Add(1, 1000, 0);
    MatchMaking::Add(2, 1000, 0);
    EXPECT_TRUE(MatchMaking::FindMatches().empty());
    EXPECT_EQ(MatchMaking::Q.size(), 2u);
    // Of the players exactly at rank + radius only the first is a candidate: user 1 (1000, 10)
    // can only draw user 3, whatever the draws.
    for (int seed = 1; seed <= 40; ++seed) {
        // Users 3 and 4 have radius 0 and cannot start a match themselves, so the one match must
        // come from user 1's scan. Forty seeds give a wrongly included user 4 many chances to be
        // drawn.
        MatchMaking::Q.clear();
        gameRandom().setSeed(static_cast<uint64_t>(seed));
        MatchMaking::Add(1, 1000, 10);
        MatchMaking::Add(3, 1010, 0);
        MatchMaking::Add(4, 1010, 0);
        const std::vector<Match> m = MatchMaking::FindMatches();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].P1.UserId, 1);
        EXPECT_EQ(m[0].P2.UserId, 3);
        EXPECT_EQ(users(), std::vector<int>{4});
    }
}

// Taken literally, -300 would turn user 1's window inside out, from 1300 down to 700. Read as zero
// it finds nobody, and all three players stay queued.
TEST_F(MatchQueueTest, ANegativeRadiusIsReadAsZero) {
    MatchMaking::Add(1, 1000, -300);
    MatchMaking::Add(2, 1500, -300);
    MatchMaking::Add(3, 2000, -300);
    EXPECT_TRUE(MatchMaking::FindMatches().empty());
    EXPECT_EQ(MatchMaking::Q.size(), 3u);
}

// The queue after every operation of a long random sequence equals a plain model: a list
// kept sorted by a stable sort, entries updated in place, matched players removed. Every
// match pairs two different queued players, P2 within P1's window.
TEST_F(MatchQueueTest, QueueMatchesAReferenceModelOverARandomSequence) {
    // The operations come from a generator of their own, so their sequence does not shift with the
    // number of draws the matching takes from gameRandom.
    Random r(12345);
    std::vector<Player> model;
    std::set<int> ids;
    for (int op = 0; op < 3000; ++op) {
        if (r.range(0, 10) < 8) {
            // Few users and coarse ranks make repeated pairs and equal ranks frequent, which
            // exercises both the update in place and the order of ties. Radius 0 is among the
            // values.
            const int user = r.range(0, 60), rank = 1000 + 10 * r.range(0, 40), radius = r.range(0, 4) * 25;
            auto it = std::find_if(model.begin(), model.end(),
                                   [&](const Player& p) { return p.UserId == user && p.Rank == rank; });
            if (it != model.end()) {
                it->Radius = radius;
            } else {
                model.emplace_back(user, rank, radius);
                // The new entry was appended last, so the stable sort puts it behind older entries
                // of the same rank. An update needs no sort because the rank is unchanged.
                std::stable_sort(model.begin(), model.end(),
                                 [](const Player& a, const Player& b) { return a.Rank < b.Rank; });
            }
            MatchMaking::Add(user, rank, radius);
        } else {
            for (const Match& m : MatchMaking::FindMatches()) {
                // The insertion fails on an id already seen, so ids must be unique across all
                // passes, not just within one.
                EXPECT_TRUE(ids.insert(m.MatchId).second);
                EXPECT_FALSE(m.P1 == m.P2);
                EXPECT_GE(m.P2.Rank, m.P1.Rank - m.P1.Radius);
                EXPECT_LE(m.P2.Rank, m.P1.Rank + m.P1.Radius);
                for (const Player& p : {m.P1, m.P2}) {
                    auto it = std::find(model.begin(), model.end(), p);
                    // This has to stop the test, since erasing the end iterator below would be
                    // undefined.
                    ASSERT_NE(it, model.end()) << "matched a player not in the queue";
                    model.erase(it);
                }
            }
        }
        ASSERT_EQ(MatchMaking::Q, model) << "after operation " << op;
    }
    // Guards against a sequence that passes because hardly any match was ever made.
    EXPECT_GT(ids.size(), 100u);
}

TEST(ServerFunctions, CalculateModeTakesACommonModeEquallyOften) {
    gameRandom().setSeed(3);
    // Each character position stands for one mode: the first pair shares only the second position,
    // which is pillar. A short mask counts as far as it goes, and an eighth character is ignored.
    // Without a common mode the result is empty.
    struct Case {
        const char *a, *b, *mode;
    } const cases[] = {{"1100000", "0110000", "pillar"}, {"1111111", "0000001", "inverse"},
                       {"1000000", "0100000", ""},       {"1", "1111111", "hard"},
                       {"00000001", "00000001", ""},     {"", "1111111", ""}};
    for (const Case& c : cases) EXPECT_EQ(server_functions::calculateMode(c.a, c.b), c.mode) << c.a << " " << c.b;
    std::map<std::string, int> seen;
    for (int i = 0; i < 7000; ++i) ++seen[server_functions::calculateMode("1111111", "1111111")];
    ASSERT_EQ(seen.size(), 7u);
    // 7000 draws over seven modes average 1000 each with a standard deviation of about 29, so 150
    // leaves room for chance but not for a skewed choice.
    for (const auto& [mode, n] : seen) EXPECT_NEAR(n, 1000, 150) << mode;
}

TEST(ServerFunctions, ListsHoldTheirSizes) {
    using S = server_functions;
    const std::vector<std::pair<const S::List*, size_t>> sizes = {
        {&S::normal1, 10}, {&S::normal2, 16}, {&S::normal3, 20}, {&S::normal4, 26}, {&S::normal5, 22},
        {&S::normal6, 18}, {&S::hard1, 26},   {&S::hard2, 22},   {&S::hard3, 18},   {&S::wall4, 6},
        {&S::wall5, 8},    {&S::invis3, 22},  {&S::invis4, 15},  {&S::dark3, 23},   {&S::spin1, 12},
        {&S::inverse7, 2}};
    for (const auto& [l, n] : sizes) EXPECT_EQ(l->size(), n);
    for (const S::List* l : {&S::pillar1, &S::pillar8, &S::wall1, &S::wall6, &S::inverse1})
        EXPECT_EQ(l->size(), 2u);
}

// Every builder: length 3 + 3n, its first name, and each step's name from that step's list,
// at the block edges (15 / 30 steps) and well past the last list.
TEST(ServerFunctions, BuildersDrawEachStepFromItsList) {
    gameRandom().setSeed(11);
    using S = server_functions;
    // A count of zero or less still gives the opening piece, and nothing after it.
    EXPECT_EQ(S::buildHard(0), "905");
    EXPECT_EQ(S::buildPillar(-4), "910");
    // Three characters per name make 3 + 93 = 96. Steps 0 to 29 fill positions 3 to 92 and draw
    // from normal2; step 30 starts at 93 and is the first from hard1.
    const std::string h = S::buildHard(31);
    EXPECT_EQ(h.size(), 96u);
    const auto in = [](const S::List& l, const std::string& name) {
        return std::find(l.begin(), l.end(), name) != l.end();
    };
    EXPECT_TRUE(in(S::hard1, h.substr(93)));
    for (size_t p = 3; p < 93; p += 3) EXPECT_TRUE(in(S::normal2, h.substr(p, 3)));
    // Pillar lists change every 15 steps: the last step, 105, opens the eighth block, and step 104
    // still belongs to the seventh.
    const std::string pl = S::buildPillar(106);
    EXPECT_TRUE(in(S::pillar8, pl.substr(pl.size() - 3)));
    EXPECT_TRUE(in(S::pillar7, pl.substr(pl.size() - 6, 3)));

    for (const std::string& mode : S::modes) {
        SCOPED_TRACE(mode);
        for (int n : {1, 14, 15, 16, 29, 30, 31, 130}) {
            const std::string t = S::build(mode, n);
            ASSERT_EQ(t.size(), 3u + 3u * static_cast<size_t>(n));
            EXPECT_EQ(t.substr(0, 3), mode == "pillar" ? "910" : "905");
            for (int i = 0; i < n; ++i) ASSERT_TRUE(in(*S::listFor(mode, i), t.substr(3 + 3 * i, 3))) << i;
        }
    }
    // Addresses are compared, so a different list with equal contents would fail. Steps beyond the
    // last block stay on the final list.
    EXPECT_EQ(S::listFor("inverse", 200), &S::inverse7);
    EXPECT_EQ(S::listFor("wall", 15), &S::wall2);
    EXPECT_EQ(S::listFor("spin", 59), &S::spin2);
    // An unknown mode gives an empty string, without even the opening piece.
    EXPECT_EQ(S::build("race", 3), "");
    // The named builders are the table's.
    gameRandom().setSeed(5);
    const std::string a = S::buildWall(40) + S::buildInvis(40) + S::buildDark(40) + S::buildSpin(40) +
                          S::buildInverse(40);
    // Seeding again gives both sides the same draws, so the strings can be compared exactly.
    gameRandom().setSeed(5);
    EXPECT_EQ(a, S::build("wall", 40) + S::build("invis", 40) + S::build("dark", 40) + S::build("spin", 40) +
                     S::build("inverse", 40));
}

TEST(ServerFunctions, RankChange) {
    // The expected values follow a base of 35 up to rank 2000, falling evenly to 15 at 8000, added
    // for a win and subtracted for a loss. To this comes a = (enemy - self) / 5000, whatever the
    // outcome: 1000 against 6000 gives a = 1, hence 36 or -34. For 6000 against 1000 the base is
    // 35 - 13 = 22 and a is -1, which makes 21.
    struct Case {
        int self, enemy;
        bool won;
        int change;
    } const cases[] = {
        {1500, 1500, true, 35},  {1500, 1500, false, -35}, {9000, 9000, true, 15}, {5000, 5000, true, 25},
        {1000, 6000, true, 36},  {1000, 6000, false, -34}, {2000, 2000, true, 35}, {8000, 8000, true, 15},
        {8001, 8001, false, -15}, {1999, 1999, true, 35},  {2300, 2300, true, 34},  // 35 - 6000/6000
        {6000, 1000, true, 21},  {1000, 1000 + 4999, true, 35},                     // toward zero
        {100000, 0, true, 5},    {100000, 0, false, -25},                           // a floored at -10
        {0, 1000000, true, 235},                                                    // no upper bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(server_functions::rankChange(c.self, c.enemy, c.won), c.change)
            << c.self << " vs " << c.enemy << (c.won ? " won" : " lost");
}
