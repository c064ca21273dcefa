// The first level as a player meets it, through the real binary: the menu seeds the
// rewards, a death reloads the level, the stored winning run pays once and the next
// level follows on Space.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kContent = fs::path(ZORV_SOURCE_DIR) / "content";

json run(const std::string& args) {
    std::string cmd = std::string(ZORV_BINARY) + " --headless --report - " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = p ? pclose(p) : -1;
    EXPECT_EQ(status, 0) << cmd;
    return json::parse(out);
}

class FirstLevel : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zorv-first-level-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = " --data-dir " + (dir / "data").string();
        // A first visit to the menu seeds the saved state, as after a fresh install.
        run("--build-index 0 --frames 3" + data);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static int intPref(const json& r, const char* key) {
        return r["prefs"].contains(key) ? r["prefs"][key]["value"].get<int>() : 0;
    }
    fs::path dir;
    std::string data;
};

}  // namespace

TEST_F(FirstLevel, ADeathIsCountedAndReloadsTheLevel) {
    // Start and never jump: the rising block stops the ball.
    fs::path in = write("die.txt", "10 key_up Space\n");
    json r = run("--build-index 1 --frames 500 --input " + in.string() + data);
    ASSERT_GE(r["scene_loads"].size(), 2u) << r["scene_loads"].dump();
    EXPECT_EQ(r["scene_loads"][1]["build_index"], 1);
    EXPECT_EQ(intPref(r, "d1"), 1);
    EXPECT_EQ(intPref(r, "deaths"), 1);
    bool probe = false;
    for (auto& l : r["log"]) probe |= l == "222222" || l == "111111";
    EXPECT_TRUE(probe) << r["log"].dump();
}

TEST_F(FirstLevel, TheStoredRunWinsPaysOnceAndSpaceLoadsTheNextLevel) {
    fs::path replay = kContent / "replays" / "level1.txt";
    ASSERT_TRUE(fs::exists(replay));
    json before = run("--build-index 0 --frames 1" + data);
    int coins = intPref(before, "coin"), xp = intPref(before, "xp"), lc = intPref(before, "lc1"), lx = intPref(before, "lx1");
    ASSERT_GT(lc, 0);

    // The replay, then Space a little after the victory.
    std::ifstream rin(replay);
    std::stringstream text;
    text << rin.rdbuf() << "640 key_down Space\n641 key_up Space\n";
    fs::path in = write("win.txt", text.str());
    json r = run("--build-index 1 --frames 700 --input " + in.string() + " --watch Panel_victory" + data);
    EXPECT_EQ(intPref(r, "coin"), coins + lc);
    EXPECT_EQ(intPref(r, "xp"), xp + lx);
    EXPECT_EQ(intPref(r, "complete1"), 1);
    std::string s = r["prefs"]["s"]["value"];
    EXPECT_TRUE(s[1] >= '1' && s[1] <= '4') << s;
    // The next build index: level 2.
    ASSERT_EQ(r["scene_loads"].size(), 2u);
    EXPECT_EQ(r["scene_loads"][1]["build_index"], 2);

    // Stop before the Space: the victory panel is up.
    json shown = run("--build-index 1 --frames 630 --input " + replay.string() + " --watch Panel_victory" + data);
    EXPECT_EQ(shown["ball"]["victory"], true);
    EXPECT_EQ(shown["watch"]["Panel_victory"]["active"], true);
    // A second win pays nothing more.
    EXPECT_EQ(intPref(shown, "coin"), coins + lc);
}
