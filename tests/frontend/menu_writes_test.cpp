// Menu screens show their controls from the saved state and write them back every frame.
// A write that changes nothing must not reach the file: left alone for 600 frames, no menu
// screen of this build commits anything to the store after its first frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/app/options.h"
#include "platform/app/session.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using namespace zorv;

namespace {

// Every menu screen the game has; the ones this build does not hold yet are skipped.
const char* const kMenuScreens[] = {"main_menu", "mode_select", "level_select", "endless_select", "multi",
                                    "settings",  "shop",        "skins",        "trails",         "about",
                                    "credits",   "stats",       "get coin",     "ending"};

class MenuWrites : public test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        prefs().deleteAll();
        // The store stays open on a removed folder until the tests end; nothing reads it.
        fs::remove_all(dir_);
    }
    fs::path dir_ = fs::temp_directory_path() / ("zorv-menu-writes-" + std::to_string(::getpid()));
};

TEST_F(MenuWrites, NoMenuScreenCommitsWhileNothingChanges) {
    int screens = 0;
    for (const char* name : kMenuScreens) {
        if (engine().buildIndexOf(name) < 0) continue;
        SCOPED_TRACE(name);
        ++screens;
        Options o;
        o.headless = true;
        o.scene = name;
        o.frames = 610;
        o.dataDir = (dir_ / name).string();
        Session session(o);
        session.start();
        // The first frames may write: set-up, the first launch's seeding, the screen size.
        for (int f = 0; f < 10; ++f) session.runFrame(1.0f / 60.0f);
        const uint64_t before = prefs().commitsWritten();
        std::vector<int> committedAt;
        for (int f = 0; f < 600; ++f) {
            const uint64_t n = prefs().commitsWritten();
            session.runFrame(1.0f / 60.0f);
            if (prefs().commitsWritten() != n) committedAt.push_back(10 + f);
        }
        EXPECT_EQ(prefs().commitsWritten(), before) << "first commits at frame " << (committedAt.empty() ? -1 : committedAt[0]);
        EXPECT_EQ(engine().activeScene().name(), name) << "the screen was left on its own";
    }
    EXPECT_GE(screens, 5) << "the build's menu screens were not found";
}

}  // namespace
