// The headless driver end to end, as a developer runs it: the real binary on the
// shipped test_track scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An exit of -1 means that the command could not be started or did not end by a normal exit, for
// example when a signal killed it. Both cases fail the checks for 0.
struct Outcome {
    int exit = -1;
    std::string out;
};

// Stdout and stderr arrive in one string, so a check on r.out covers the report and the error
// messages alike.
Outcome zorv(const std::string& args) {
    std::string cmd = std::string(ZORV_BINARY) + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int status = pclose(p);
    // pclose gives a wait status, from which the exit code has to be unpacked. It holds a code
    // just when the process exited normally.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened gives an empty string, not an error, so callers check for emptiness
// or parse the result.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class HeadlessDriver : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zorv-headless-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, so that no old store or
        // trace is read.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the program is launched to read it.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // The data folder inside dir keeps these runs away from the developer's own saved state.
    std::string common() const { return "--headless --scene test_track --data-dir " + (dir / "data").string(); }
    fs::path dir;
};

}  // namespace

TEST_F(HeadlessDriver, TapStartsRunJumpsAndDiesAtTheWallReproducibly) {
    // Space released at frame 10 starts the ball; held from frame 30 it jumps at every landing.
    fs::path in = write("in.txt", "10 key_up Space\n30 key_down Space\n");
    // Both runs use the same input and data folder and differ in their output names, so the traces
    // can be compared as whole texts.
    for (const char* t : {"a.csv", "b.csv"}) {
        Outcome r = zorv(common() + " --frames 600 --input " + in.string() + " --trace " + (dir / t).string() +
                     " --watch wall --report " + (dir / (std::string(t) + ".json")).string());
        ASSERT_EQ(r.exit, 0) << r.out;
    }
    std::string a = slurp(dir / "a.csv"), b = slurp(dir / "b.csv");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "two runs with the same input differ";

    std::istringstream rows(a);
    std::string header;
    std::getline(rows, header);
    // The parsing below goes by position: 1 is frame, 3 x, 6 vx, 7 vy, 8 started and 9 gameOver.
    // The first twelve columns are fixed, and the wall.* ones come from --watch wall.
    EXPECT_EQ(header, "step,frame,scene,x,y,z,vx,vy,started,gameOver,victory,paused,wall.x,wall.y,wall.z,wall.sx,wall.sy,wall.sz,wall.active");
    int firstStarted = -1, jumps = 0, steps = 0;
    double lastVy = 0, xAtStart = 0, xLater = -1;
    bool died = false;
    for (std::string line; std::getline(rows, line);) {
        std::vector<std::string> f;
        std::stringstream ls(line);
        for (std::string c; std::getline(ls, c, ',');) f.push_back(c);
        ASSERT_GE(f.size(), 12u);
        ++steps;
        int frame = std::stoi(f[1]);
        double x = std::stod(f[3]), vx = std::stod(f[6]), vy = std::stod(f[7]);
        bool started = f[8] == "1";
        if (started && firstStarted < 0) firstStarted = frame, xAtStart = x;
        // There is a row per physics step, not per frame, so a frame without a step has no row. If
        // frame 25 had none, xLater would stay at -1 and the distance check would fail.
        if (firstStarted >= 0 && frame == firstStarted + 15) {
            xLater = x;
            EXPECT_NEAR(vx, 8, 1e-3);
        }
        // Counts the crossing from 10 or below to above 10, so a jump that stays fast for several
        // rows counts once.
        if (vy > 10 && lastVy <= 10) ++jumps;
        lastVy = vy;
        died |= f[9] == "1";
    }
    // The ball starts on the release at frame 10. By frame 25 it should have gone 8 * 15 / 60 = 2
    // units. The tolerance of 0.2 leaves room for one step of travel, 8 * 0.02 = 0.16.
    EXPECT_EQ(firstStarted, 10);
    // 15 frames of 1/60 s at 8 units/s.
    EXPECT_NEAR(xLater - xAtStart, 8 * 15 / 60.0, 0.2);
    EXPECT_GE(jumps, 5);
    EXPECT_TRUE(died);

    auto report = nlohmann::json::parse(slurp(dir / "a.csv.json"));
    EXPECT_EQ(report["scene"], "test_track");
    EXPECT_EQ(report["frames"], 600);
    // 600 frames of 1/60 s make 10 s, which is 500 steps of 0.02 s.
    EXPECT_EQ(report["steps"], 500);
    EXPECT_EQ(report["ball"]["gameOver"], true);
    // The wall spans x 60..61: the ball stopped in front of it.
    EXPECT_LT(report["ball"]["x"].get<double>(), 60);
    EXPECT_GT(report["ball"]["x"].get<double>(), 58);
    bool probeCode = false;
    for (auto& l : report["log"]) probeCode |= l == "222222" || l == "111111";
    EXPECT_TRUE(probeCode) << report["log"].dump();
    EXPECT_EQ(report["scene_loads"][0]["name"], "test_track");
    EXPECT_TRUE(report["prefs"].is_object());
}

TEST_F(HeadlessDriver, BadArgumentsAndInputLinesFailWithAMessage) {
    struct Case { std::string args; std::string says; };
    // The first line is valid, so the message has to count lines and name the second: "bad.txt:2".
    fs::path bad = write("bad.txt", "5 key_up Space\n7 explode now\n");
    const Case cases[] = {
        {common() + " --frames x", "--frames: expected a whole number"},
        {"--headless --frames 10", "needs --scene NAME or --build-index N"},
        {"--headless --scene nowhere --frames 5 --data-dir " + (dir / "d").string(), "unknown scene \"nowhere\""},
        {"--headless --build-index 999 --frames 5 --data-dir " + (dir / "d").string(), "no scene at build index 999"},
        {common() + " --frames 5 --input " + bad.string(), "bad.txt:2: unknown event \"explode\""},
        {common() + " --frames 5 --bogus", "unknown argument \"--bogus\""},
    };
    for (const Case& k : cases) {
        Outcome r = zorv(k.args);
        EXPECT_NE(r.exit, 0) << k.args;
        EXPECT_NE(r.out.find(k.says), std::string::npos) << k.args << "\n" << r.out;
    }
}

TEST_F(HeadlessDriver, PrefsCommandSharesTheStoreWithTheGame) {
    std::string d = " --data-dir " + (dir / "data").string();
    // A separate process writes the value and exits before the game starts. The shared --data-dir
    // is what links the two.
    ASSERT_EQ(zorv("prefs set coin int 250" + d).exit, 0);
    Outcome r = zorv(common() + " --frames 2 --report -");
    ASSERT_EQ(r.exit, 0) << r.out;
    // The whole output must be JSON here, so a stray line on stdout or stderr would make the parse
    // throw.
    auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["prefs"]["coin"]["type"], "int");
    EXPECT_EQ(report["prefs"]["coin"]["value"], 250);
}

TEST_F(HeadlessDriver, ClickPressesTheNamedButton) {
    fs::path in = write("click.txt", "5 click menu\n");
    Outcome r = zorv(common() + " --frames 10 --input " + in.string() + " --report -");
    ASSERT_EQ(r.exit, 0) << r.out;
    // Parsing starts at the first brace, which skips lines printed ahead of the report.
    auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    // Entry 0 is the starting scene and entry 1 the one the click opened. The size is asserted
    // first because the next line indexes entry 1.
    ASSERT_EQ(report["scene_loads"].size(), 2u);
    EXPECT_EQ(report["scene_loads"][1]["name"], "main_menu");
}
