// The derived counts, read from the launch's store.
#include "frontend/stats.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/prefs.h"

namespace {

class StatsTest : public ::testing::Test {
protected:
    void SetUp() override { zorv::prefs().deleteAll(); }
    void TearDown() override { zorv::prefs().deleteAll(); }
};

TEST_F(StatsTest, PlayerLevelFromExperience) {
    const std::pair<int, int> cases[] = {
        {0, 1},   {99, 1},   {100, 2},  {299, 2},  {300, 3},   {599, 3},
        {600, 4}, {999, 4},  {1000, 5}, {-50, 1},  {4500, 10}, {4499, 9},
    };
    for (const auto& [xp, level] : cases) {
        zorv::prefs().setInt("xp", xp);
        EXPECT_EQ(stats::calculate_player_level(), level) << "xp " << xp;
    }
    zorv::prefs().setInt("xp", 2147483647);  // must end, not overflow
    EXPECT_EQ(stats::calculate_player_level(), 6554);
    zorv::prefs().deleteKey("xp");
    EXPECT_EQ(stats::calculate_player_level(), 1);
}

TEST_F(StatsTest, CompletedCount) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"1", 0},                // position 0 alone never counts
        {"12", 1},
        {"4444", 3},             // the first character is the main menu's
        {"95", 0},
        {"5" + std::string("0"), 1},  // '0' is below '5'
        {"9" "1234" "5678" "9", 4},
        {"9\xc3\xa9", 0},        // bytes above '9' are not completions
        {"9 !", 2},              // neither are they parsed: any code below '5' counts
        {"5" + std::string(60, '3') + std::string(39, '7'), 60},
    };
    for (const auto& [progress, count] : cases) {
        zorv::prefs().setString("s", progress);
        EXPECT_EQ(stats::get_completed_count(), count) << '"' << progress << '"';
    }
    zorv::prefs().deleteKey("s");
    EXPECT_EQ(stats::get_completed_count(), 0);
    zorv::prefs().setInt("s", 1234);  // a progress string of the wrong type reads as empty
    EXPECT_EQ(stats::get_completed_count(), 0);
}

TEST_F(StatsTest, DeathCountSumsLevelsOneTo199) {
    EXPECT_EQ(stats::get_death_count(), 0);
    zorv::prefs().setInt("d4", 3);
    zorv::prefs().setInt("d9", 2);
    EXPECT_EQ(stats::get_death_count(), 5);
    zorv::prefs().setInt("d1", 10);
    zorv::prefs().setInt("d199", 100);
    zorv::prefs().setInt("d0", 1000);    // the main menu is not a level
    zorv::prefs().setInt("d200", 1000);  // beyond the counted range
    zorv::prefs().setInt("d07", 1000);   // not a key the game writes
    zorv::prefs().setFloat("d5", 7.0f);  // wrong type reads as 0
    EXPECT_EQ(stats::get_death_count(), 115);

    for (int i = 1; i <= 199; ++i) zorv::prefs().setInt(zorv::indexedKey("d", i), 2147483647);
    EXPECT_EQ(stats::get_death_count(), 2147483647);  // saturates instead of wrapping negative
}

}  // namespace
