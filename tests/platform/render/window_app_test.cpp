// The window program as a player and a developer meet it: the key table, pointer
// coordinates, the screenshot mode end to end, and what happens with no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <sys/wait.h>
#include <unistd.h>

#include "decode_png.h"
#include "platform/app/window_app.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

// Tests the window program at two levels. The WindowInput tests call the key and pointer
// conversions directly. The WindowProgram tests start the real binary through run() and judge it
// from outside, by its exit code, its output and the files it leaves. Each of those works in a
// temporary folder of its own, which also holds the data folder passed to the program, so one
// test's files do not reach another.
struct Outcome {
    // -1 means that the command could not be started or did not end with a normal exit; a real
    // exit code lies between 0 and 255.
    int exit = -1;
    std::string out;
};

// The command goes through the shell, which is why callers can put variable settings such as
// SDL_VIDEODRIVER=offscreen in front of the binary. Error output is merged into the same text, so
// a test finds a message whichever stream it was written to. The call blocks until the program is
// done.
Outcome run(const std::string& envAndArgs) {
    std::string cmd = envAndArgs + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Comes after the output has been read to its end: closing the pipe earlier could break off a
    // program that is still writing. It also waits for the exit and returns the status.
    int status = pclose(p);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep simultaneous runs and different tests apart.
        // Whatever an earlier process with the same id left behind is removed first.
        dir = fs::temp_directory_path() / ("zorv-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string zorv() const { return std::string(ZORV_BINARY); }
    fs::path dir;
};

}  // namespace

TEST(WindowInput, GameKeysMapFromSdlKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Several SDL keys may share one game key: both Enter keys give Return, and the keypad 5
    // counts as the digit 5. A key without a mapping gives Unknown.
    const Case cases[] = {{SDLK_SPACE, Key::Space},   {SDLK_UP, Key::Up},         {SDLK_RETURN, Key::Return},
                          {SDLK_KP_ENTER, Key::Return}, {SDLK_ESCAPE, Key::Escape}, {SDLK_d, Key::D},
                          {SDLK_a, Key::A},           {SDLK_z, Key::Z},           {SDLK_0, Key::Num0},
                          {SDLK_9, Key::Num9},        {SDLK_KP_5, Key::Num5},     {SDLK_F11, Key::F11},
                          {SDLK_F1, Key::F1},         {SDLK_PAGEDOWN, Key::PageDown}, {SDLK_CAPSLOCK, Key::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(keyForSdlKeycode(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(WindowInput, PointerIsInDrawablePixelsCountedFromTheBottom) {
    struct Case {
        float x, y;
        int ww, wh, dw, dh;
        Vec2 want;
    };
    // x is scaled by drawable width over window width; y is scaled likewise and then taken from
    // the drawable height. In the last case y = 100 becomes 200 drawable pixels from the top, so
    // 1440 - 200 = 1240 from the bottom.
    const Case cases[] = {
        {0, 0, 1280, 720, 1280, 720, {0, 720}},          // top-left corner
        {640, 720, 1280, 720, 1280, 720, {640, 0}},      // bottom edge
        {100, 100, 1280, 720, 2560, 1440, {200, 1240}},  // high-density screen: twice the pixels
    };
    for (const Case& c : cases) {
        Vec2 p = windowToPointer(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
    }
}

TEST_F(WindowProgram, ScreenshotModeWritesTheLastFrameAsA1280x720Png) {
    fs::path png = dir / "shot.png";
    Outcome r = run("SDL_VIDEODRIVER=offscreen " + zorv() + " --screenshot " + png.string() +
                    " --frames 10 --scene test_track --data-dir " + (dir / "data").string());
    // Only the failure to open a window skips the test; any other non-zero exit still fails at the
    // assertion below.
    if (r.exit != 0 && r.out.find("cannot open the game window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context here: " << r.out;
    ASSERT_EQ(r.exit, 0) << r.out;
    Image img;
    ASSERT_TRUE(test::decodePngFile(png.string(), img));
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);

    // The same run again gives the same picture: a fixed frame time and seed.
    fs::path again = dir / "again.png";
    // A second, fresh data folder, so that nothing saved by the first run can change the picture.
    Outcome r2 = run("SDL_VIDEODRIVER=offscreen " + zorv() + " --screenshot " + again.string() +
                     " --frames 10 --scene test_track --data-dir " + (dir / "data2").string());
    ASSERT_EQ(r2.exit, 0) << r2.out;
    Image img2;
    ASSERT_TRUE(test::decodePngFile(again.string(), img2));
    EXPECT_EQ(img.rgba, img2.rgba);
}

TEST_F(WindowProgram, ScreenshotWithoutFramesSaysWhatIsMissing) {
    Outcome r = run("SDL_VIDEODRIVER=offscreen " + zorv() + " --screenshot " + (dir / "x.png").string() +
                    " --scene test_track --data-dir " + (dir / "data").string());
    EXPECT_NE(r.exit, 0);
    EXPECT_NE(r.out.find("--frames"), std::string::npos) << r.out;
    // The refusal has to come before any picture is written.
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(WindowProgram, WithoutADisplayTheGameNamesBothWaysOut) {
    // Removes the display settings inherited from whoever runs the tests, so the result is the
    // same on a desktop as on a machine without a screen.
    Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + zorv() +
                    " --scene test_track --data-dir " + (dir / "data").string());
    EXPECT_NE(r.exit, 0);
    EXPECT_NE(r.out.find("xvfb-run ./run"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST_F(WindowProgram, ADeadDisplayIsNoDisplayNotAnInvisibleGame) {
    // A DISPLAY that no X server answers: SDL would quietly fall back to drawing offscreen,
    // and the game would run unseen. (timeout: without the check the window never ends.)
    Outcome r = run("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:7931 timeout 30 " + zorv() +
                    " --scene test_track --data-dir " + (dir / "data").string());
    // Exactly 1, not merely non-zero: timeout ends with 124 when it has to stop the program, and
    // that must not pass as a refusal.
    EXPECT_EQ(r.exit, 1) << r.out;
    EXPECT_NE(r.out.find("DISPLAY=:7931"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("xvfb-run ./run"), std::string::npos) << r.out;
}
