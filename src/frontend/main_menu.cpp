#include "frontend/main_menu.h"

#include <cmath>
#include <string>

#include "frontend/stats.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/QuenzelResources.h"

using namespace zorv;

bool main_menu::isconnected = false;

namespace {
// A screen that is not in this build yet leads to the first level instead, so that the
// menu always takes the player somewhere playable.
void goTo(const char* scene) {
    if (std::filesystem::exists(engine().contentRoot() / "scenes" / (std::string(scene) + ".json")))
        loadScene(scene);
    else if (engine().hasBuildIndex(1))
        loadScene(1);
}

struct Rate {
    const char* key;
    float value;
};
constexpr Rate kEndlessRates[] = {
    {"simple_coin", 0.2f}, {"standard_coin", 0.4f}, {"hard_coin", 1.3f}, {"pillars_coin", 1.0f},
    {"wall_coin", 1.1f},   {"invis_coin", 1.0f},    {"dark_coin", 1.0f}, {"spin_coin", 1.5f},
    {"inverse_coin", 0.8f}, {"simple_xp", 0.3f},    {"standard_xp", 0.5f}, {"hard_xp", 1.0f},
    {"pillars_xp", 0.8f},  {"wall_xp", 0.8f},       {"invis_xp", 0.8f},  {"dark_xp", 0.8f},
    {"spin_xp", 1.2f},     {"inverse_xp", 0.8f},
};

Text* label(const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<Text>() : nullptr;
}
}  // namespace

void main_menu::onCreate() {
    time().targetFrameRate = 60;
    time().runInBackground = true;
}

void main_menu::initialize_constants() {
    Prefs& p = prefs();
    if (!p.hasKey("s")) {
        std::string s;
        for (int i = 0; i < 100; ++i) s += static_cast<char>('0' + gameRandom().range(5, 10));
        p.setString("s", s);
    }
    // A lists mismatch would read past the end; pay only what both lists cover.
    size_t n = std::min(levels_coin.size(), levels_xp.size());
    for (size_t i = 0; i < n; ++i) {
        p.setInt(indexedKey("lc", static_cast<int>(i)), levels_coin[i]);
        p.setInt(indexedKey("lx", static_cast<int>(i)), levels_xp[i]);
    }
    for (const Rate& r : kEndlessRates) p.setFloat(r.key, r.value);
}

void main_menu::check_achievments_leaderboards() {
    Prefs& p = prefs();
    GameServices& gs = gameServices();
    auto ignore = [](bool) {};
    auto unlock = [&](bool condition, const char* id) {
        if (condition) gs.reportProgress(id, 100, ignore);
    };
    const int n = stats::get_completed_count();
    const std::string s = p.getString("s");
    auto completed = [&s](size_t i) { return i < s.size() && s[i] <= '4'; };
    using Q = QuenzelResources;
    unlock(n >= 20, Q::achievement_just_beginning);
    unlock(n >= 40, Q::achievement_a_little_zorv);
    unlock(n >= 60, Q::achievement_truly_zorv);
    unlock(completed(18), Q::achievement_the_tryhard);
    unlock(completed(37), Q::achievement_true_sight);
    unlock(completed(55), Q::achievement_absolutely_insane);
    unlock(p.getInt("secret") == 1, Q::achievement_the_secret);
    unlock(p.getInt("deaths") >= 1000, Q::achievement_the_die_hard);
    unlock(n >= 60 && p.getInt("deaths") <= 99, Q::achievement_flawless_zorvness);
    unlock(p.getInt("ach_gold") == 1, Q::achievement_the_gold_digger);
    unlock(p.getInt("standard_best") > 1200, Q::achievement_master_of_normal);
    unlock(p.getInt("harder_best") > 600, Q::achievement_master_of_hard);
    unlock(p.getInt("pillar_best") > 700, Q::achievement_master_of_pillars);
    unlock(p.getInt("crack_best") > 600, Q::achievement_master_of_wall);
    unlock(p.getInt("invis_best") > 600, Q::achievement_master_of_invis);
    unlock(p.getInt("dark_best") > 600, Q::achievement_master_of_dark);
    unlock(p.getInt("spin_best") > 600, Q::achievement_master_of_spin);
    unlock(p.getInt("inverse_best") > 600, Q::achievement_master_of_inverse);
    gs.reportScore(n, Q::leaderboard_completed_levels, ignore);
    const std::pair<const char*, const char*> boards[] = {
        {"simple_best", Q::leaderboard_simple}, {"standard_best", Q::leaderboard_normal},
        {"harder_best", Q::leaderboard_hard},   {"pillar_best", Q::leaderboard_pillars},
        {"crack_best", Q::leaderboard_wall},    {"invis_best", Q::leaderboard_invis},
        {"dark_best", Q::leaderboard_dark},     {"spin_best", Q::leaderboard_spin},
        {"inverse_best", Q::leaderboard_inverse},
    };
    for (auto& [key, board] : boards) gs.reportScore(p.getInt(key), board, ignore);
}

void main_menu::setUp() {
    if (playB) playB->addListener([] { goTo("mode_select"); });
    if (optionB) optionB->addListener([] { goTo("settings"); });
    if (leaderboardB) leaderboardB->addListener([this] {
            if (!gameServices().isAuthenticated()) gameServices().authenticate([this](bool) {
                    isconnected = true;
                    check_achievments_leaderboards();
                });
            gameServices().showLeaderboardUI();
        });
    if (achievmentB) achievmentB->addListener([] {
            if (!gameServices().isAuthenticated()) gameServices().signInLocalUser([](bool) { isconnected = true; });
            gameServices().showAchievementsUI();
        });
    if (shopB) shopB->addListener([] { goTo("shop"); });
    if (about) about->addListener([] { goTo("about"); });
    if (exitB) exitB->addListener([] { quitGame(); });

    initialize_constants();
    Prefs& p = prefs();
    if (!p.hasKey("quality")) p.setInt("quality", 2);
    time().qualityLevel = p.getInt("quality");
    if (!p.hasKey("vsync")) p.setInt("vsync", 1);
    time().vSyncCount = p.getInt("vsync");
    if (!p.hasKey("musicV")) p.setFloat("musicV", 1.0f);
    if (!p.hasKey("sfxV")) p.setFloat("sfxV", 1.0f);
    if (!p.hasKey("coin")) p.setInt("coin", 200);
    if (!p.hasKey("xp")) p.setInt("xp", 0);

    coinText = label("coin");
    xpText = label("xp");
    lvlText = label("playerLevel");
    if (coinText) coinText->text = std::to_string(p.getInt("coin"));
    if (xpText) xpText->text = "xp: " + std::to_string(p.getInt("xp"));
    if (lvlText) lvlText->text = "level: " + std::to_string(stats::calculate_player_level());

    if (GameObject* m = find("music")) AS = m->getComponent<AudioSource>();
    if (!res) res = find("res");
    if (res) {
        p.setInt("res_x", static_cast<int>(std::trunc(res->position().x)));
        p.setInt("res_y", static_cast<int>(std::trunc(res->position().y)));
    }
    if (!p.hasKey("deaths")) p.setInt("deaths", stats::get_death_count());
    if (!p.hasKey("life")) p.setInt("life", 50);
    if (p.getInt("life") <= 0) p.setInt("life", 1);
    p.setInt("have0", 1);
    p.setInt("haveTrail0", 1);

    gameServices().activate();
    if (isconnected) {
        check_achievments_leaderboards();
    } else {
        gameServices().authenticate([this](bool) {
            isconnected = true;
            check_achievments_leaderboards();
        });
    }
}

void main_menu::update() {
    // A fresh press only: a press that began on another screen and is still held when the menu
    // opens must not quit the game.
    if (input().keyDown(Key::Escape)) quitGame();
    if (AS) AS->setVolume(prefs().getFloat("musicV"));
}

ZORV_REGISTER_SCRIPT(main_menu, 0);
