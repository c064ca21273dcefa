// The whole game on one fresh save: the main menu's first visit, then every built level in
// build order, each played from its stored winning run and left through the victory
// panel's next button, the final level on to the closing scene and the closing scene back
// to the main menu. Then the saved state must be what sixty first completions give: every
// level marked in the progress string, coins and experience exactly the levels' rewards
// (plus the starting coins), no death counted, the level achievements reported and no
// lock left in the level selection.
//
// Other levels may still be missing from the build (a null entry in build.json): the run
// skips over them, as the level selection would be used to, and the checks that need all
// sixty say which levels are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/level_select.h"
#include "frontend/saved_keys.h"
#include "frontend/stats.h"
#include "platform/app/replay.h"
#include "platform/core/random.h"
#include "platform/input/scripted_input.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"
#include "services/QuenzelResources.h"
#include "support/engine_fixture.h"

using namespace zorv;
namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 60;
const fs::path kReplays = fs::path(ZORV_SOURCE_DIR) / "content" / "replays";

class WholeGame : public test::EngineTest {
protected:
    // Plays the stored run of the level just loaded, frame by frame as the headless driver
    // does, until its victory (or, for the final level, until it leaves for the ending).
    // False with a message when the run does not win.
    bool play(int index, const std::string& scene, std::string* why) {
        const fs::path file = kReplays / (scene + ".txt");
        ScriptedInput in;
        in.parseFile(file.string());
        const ReplayHeader h = readReplayHeader(in, file.string());
        gameRandom().setSeed(h.seed.value_or(1));
        if (h.fixedDt) time().fixedDeltaTime = *h.fixedDt;
        const float dt = h.frameDt.value_or(1.0f / 60.0f);
        // The final level's run ends at its victory; the ball then runs on by itself for
        // about 3000 steps (3600 frames) to the ending.
        const int64_t limit = h.frames.value_or(20000) + (index == kLevels ? 4500 : 600);
        for (int64_t f = 0; f < limit; ++f) {
            in.apply(f, input());
            const float own = in.frameTime(f);
            engine().frame(own > 0 ? own : dt);
            if (sceneBuildIndex() != index) {
                if (scene == "tmp22" && sceneName() == "ending") return true;
                *why = scene + " left for " + sceneName() + " at frame " + std::to_string(f);
                return false;
            }
            if (ball_script::victory && index != kLevels) return true;
        }
        *why = scene + ": no victory within " + std::to_string(limit) + " frames";
        return false;
    }
    level_select* select() {
        GameObject* o = find("level select");
        return o ? o->getComponent<level_select>() : nullptr;
    }
    Button* button(const char* name) {
        GameObject* o = find(name);
        return o ? o->getComponent<Button>() : nullptr;
    }
};

}  // namespace

TEST_F(WholeGame, EveryStoredRunInBuildOrderCompletesTheGameOnOneSave) {
    // The first visit to the menu seeds the rewards, the coins and the progress string.
    engine().loadSceneNow(0);
    frames(3);
    localGameServices()->clearReports();
    const int startCoins = keys::coin.get();
    ASSERT_EQ(startCoins, 200);

    std::vector<int> built, missing;
    for (int i = 1; i <= kLevels; ++i) {
        const bool ok = engine().hasBuildIndex(i) && fs::exists(kReplays / (engine().buildList()[i] + ".txt"));
        (ok ? built : missing).push_back(i);
    }
    ASSERT_FALSE(built.empty());

    // The level selection's button starts the first level; each next one is what the victory
    // panel's next button loads (a missing level is stepped over by loading the next built one).
    int64_t sumCoins = 0, sumXp = 0;
    std::vector<ServiceReport> levelReports;
    engine().loadSceneNow("level_select");
    frames(2);
    ASSERT_NE(select(), nullptr);
    select()->buttons.at(1)->click();
    frames(1);
    for (size_t k = 0; k < built.size(); ++k) {
        const int i = built[k];
        const std::string scene = engine().buildList()[static_cast<size_t>(i)];
        if (sceneBuildIndex() != i) engine().loadSceneNow(i);  // after a missing level
        sumCoins += keys::lc(i).get();
        sumXp += keys::lx(i).get();
        std::string why;
        ASSERT_TRUE(play(i, scene, &why)) << why;
        if (i == kLevels) break;
        frames(2);  // the victory step runs, the panel shows
        Button* next = button("next");
        ASSERT_NE(next, nullptr) << scene;
        ASSERT_TRUE(next->gameObject()->activeInHierarchy()) << scene << ": no victory panel";
        next->click();
        frames(1);  // the load happens at the end of this frame
        if (engine().hasBuildIndex(i + 1)) {
            ASSERT_EQ(sceneBuildIndex(), i + 1) << "next level after " << scene;
        }
    }
    if (built.back() == kLevels) {
        // The final level left for the closing scene, which hands over to the main menu.
        EXPECT_EQ(sceneName(), "ending");
        levelReports = localGameServices()->reports();
        frames(2100);
        EXPECT_EQ(sceneName(), "main_menu");
    }
    if (levelReports.empty()) levelReports = localGameServices()->reports();

    const std::string s = keys::progress.get();
    for (int i : built) EXPECT_TRUE(s[static_cast<size_t>(i)] >= '1' && s[static_cast<size_t>(i)] <= '4') << "level " << i;
    for (int i : missing) EXPECT_GE(s[static_cast<size_t>(i)], '5') << "level " << i;
    EXPECT_EQ(keys::coin.get(), startCoins + sumCoins);
    EXPECT_EQ(keys::xp.get(), sumXp);
    EXPECT_EQ(stats::get_completed_count(), static_cast<int>(built.size()));
    EXPECT_EQ(keys::deaths.get(), 0);

    std::set<std::string> reported;
    for (const ServiceReport& r : levelReports)
        if (r.kind == ServiceReport::Kind::Progress && r.value >= 100) reported.insert(r.id);
    using Q = QuenzelResources;
    const auto has = [&](int i) { return std::find(built.begin(), built.end(), i) != built.end(); };
    const int n = static_cast<int>(built.size());
    const struct {
        bool expected;
        const char* id;
    } achievements[] = {
        {n >= 20, Q::achievement_just_beginning}, {n >= 40, Q::achievement_a_little_zorv},
        {n >= 60, Q::achievement_truly_zorv},     {has(18), Q::achievement_the_tryhard},
        {has(37), Q::achievement_true_sight},     {has(55), Q::achievement_absolutely_insane},
        {n >= 60, Q::achievement_flawless_zorvness},
    };
    for (const auto& a : achievements) EXPECT_EQ(reported.count(a.id) == 1, a.expected) << a.id;

    // No lock left: every level button of the selection can be pressed, no notice shows.
    engine().loadSceneNow("level_select");
    frames(2);
    ASSERT_NE(select(), nullptr);
    if (n >= 30) {
        for (int i = 1; i <= kLevels; ++i) EXPECT_TRUE(select()->buttons.at(static_cast<size_t>(i))->interactable) << i;
        EXPECT_FALSE(select()->t1->gameObject()->activeSelf());
        EXPECT_FALSE(select()->t2->gameObject()->activeSelf());
    }

    // Once all sixty are built the game is complete: the run above covered every level.
    if (!missing.empty()) {
        std::ostringstream gaps;
        for (int i : missing) gaps << ' ' << i;
        std::cout << "levels not built yet (no stored run played; the checks of a complete game wait):"
                  << gaps.str() << "\n";
        RecordProperty("missing_levels", gaps.str());
    } else {
        EXPECT_EQ(n, kLevels);
    }
}
