/*
 * Brings the saved state up to date on each visit to the menu, then shows it and reports it to the
 * game services. setUp binds the buttons, rewrites the reward tables, seeds and applies settings,
 * fills the labels and stores the screen size, and only then turns to the services, because the
 * achievement check reads the progress and death keys prepared before it. Reporting runs at once
 * when isconnected is already set, otherwise from the authentication callback. After that, update
 * only watches Escape and keeps the music at the saved volume.
 */
#include "frontend/main_menu.h"

#include <cmath>
#include <string>

#include "frontend/saved_keys.h"
#include "frontend/stats.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/social/game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/QuenzelResources.h"

using namespace zorv;

// Static, so it outlives one menu instance: later visits report straight away instead of
// authenticating again.
bool main_menu::isconnected = false;

namespace {
// A screen that is not in this build is logged by the engine and the menu stays, as on every
// other screen: a button must never drop the player into a level he did not choose.
void goTo(const char* scene) { loadScene(scene); }

// Returns nullptr both when no object has the name and when it carries no Text, so callers test
// the result before writing.
Text* label(const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<Text>() : nullptr;
}
}  // namespace

void main_menu::onCreate() {
    time().targetFrameRate = 60;
    time().runInBackground = true;
}

// Must run before anything reads the progress string. That string is created once and then kept,
// while the reward keys are overwritten on every visit, so edits to the scene's lists reach
// existing saves.
void main_menu::initialize_constants() {
    if (!keys::progress.exists()) {
        std::string s;
        // Every character starts at '5' or above, which reads as not completed; a completed level
        // has '4' or below. The string gets 100 positions, more than the 60 levels use.
        for (int i = 0; i < 100; ++i) s += static_cast<char>('0' + gameRandom().range(5, 10));
        keys::progress.set(s);
    }
    // A lists mismatch would read past the end; pay only what both lists cover.
    size_t n = std::min(levels_coin.size(), levels_xp.size());
    // Keys are numbered by list position from 0. With lists of 60 and 58 entries, 58 pairs are
    // written and the remaining keys keep what they had.
    for (size_t i = 0; i < n; ++i) {
        keys::lc(static_cast<int>(i)).set(levels_coin[i]);
        keys::lx(static_cast<int>(i)).set(levels_xp[i]);
    }
    // The eighteen endless rates, the coin rates first; each key's value is its initial.
    for (const keys::EndlessKeys& e : keys::kEndless) e.coin.set(e.coin.initial);
    for (const keys::EndlessKeys& e : keys::kEndless) e.xp.set(e.xp.initial);
}

// Sends the full state each time rather than what changed, so it keeps no record of earlier
// reports. Results of the calls are ignored; the next visit sends everything again.
void main_menu::check_achievments_leaderboards() {
    GameServices& gs = gameServices();
    auto ignore = [](bool) {};
    auto unlock = [&](bool condition, const char* id) {
        if (condition) gs.reportProgress(id, 100, ignore);
    };
    const int n = stats::get_completed_count();
    const std::string s = keys::progress.get();
    // Position i stands for level i, and a string too short to hold it counts as not completed.
    auto completed = [&s](size_t i) { return i < s.size() && s[i] <= '4'; };
    using Q = QuenzelResources;
    unlock(n >= 20, Q::achievement_just_beginning);
    unlock(n >= 40, Q::achievement_a_little_zorv);
    unlock(n >= 60, Q::achievement_truly_zorv);
    unlock(completed(18), Q::achievement_the_tryhard);
    unlock(completed(37), Q::achievement_true_sight);
    unlock(completed(55), Q::achievement_absolutely_insane);
    unlock(keys::secret.get() == 1, Q::achievement_the_secret);
    unlock(keys::deaths.get() >= 1000, Q::achievement_the_die_hard);
    // Needs both halves: 60 completed levels with 99 deaths qualify, with 100 they do not.
    unlock(n >= 60 && keys::deaths.get() <= 99, Q::achievement_flawless_zorvness);
    unlock(keys::ach_gold.get() == 1, Q::achievement_the_gold_digger);
    // The distance bests must exceed their limit: 1200 does not unlock this one, 1201 does.
    unlock(keys::standard_best.get() > 1200, Q::achievement_master_of_normal);
    unlock(keys::harder_best.get() > 600, Q::achievement_master_of_hard);
    unlock(keys::pillar_best.get() > 700, Q::achievement_master_of_pillars);
    unlock(keys::crack_best.get() > 600, Q::achievement_master_of_wall);
    unlock(keys::invis_best.get() > 600, Q::achievement_master_of_invis);
    unlock(keys::dark_best.get() > 600, Q::achievement_master_of_dark);
    unlock(keys::spin_best.get() > 600, Q::achievement_master_of_spin);
    unlock(keys::inverse_best.get() > 600, Q::achievement_master_of_inverse);
    gs.reportScore(n, Q::leaderboard_completed_levels, ignore);
    const std::pair<keys::IntKey, const char*> boards[] = {
        {keys::simple_best, Q::leaderboard_simple}, {keys::standard_best, Q::leaderboard_normal},
        {keys::harder_best, Q::leaderboard_hard},   {keys::pillar_best, Q::leaderboard_pillars},
        {keys::crack_best, Q::leaderboard_wall},    {keys::invis_best, Q::leaderboard_invis},
        {keys::dark_best, Q::leaderboard_dark},     {keys::spin_best, Q::leaderboard_spin},
        {keys::inverse_best, Q::leaderboard_inverse},
    };
    // Bests are sent whatever their value, including those with no achievement above, such as
    // simple_best.
    for (auto& [key, board] : boards) gs.reportScore(key.get(), board, ignore);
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
            // This sign-in only sets the flag; the report is left to a later setUp.
            if (!gameServices().isAuthenticated()) gameServices().signInLocalUser([](bool) { isconnected = true; });
            gameServices().showAchievementsUI();
        });
    if (shopB) shopB->addListener([] { goTo("shop"); });
    if (about) about->addListener([] { goTo("about"); });
    if (exitB) exitB->addListener([] { quitGame(); });

    initialize_constants();
    keys::quality.seed();
    // Settings are applied here, after seeding, so a first start also has a value to read.
    time().qualityLevel = keys::quality.get();
    keys::vsync.seed();
    time().vSyncCount = keys::vsync.get();
    keys::musicV.seed();
    keys::sfxV.seed();
    keys::coin.seed();
    keys::xp.seed();

    coinText = label("coin");
    xpText = label("xp");
    lvlText = label("playerLevel");
    if (coinText) coinText->text = std::to_string(keys::coin.get());
    if (xpText) xpText->text = "xp: " + std::to_string(keys::xp.get());
    if (lvlText) lvlText->text = "level: " + std::to_string(stats::calculate_player_level());

    if (GameObject* m = find("music")) AS = m->getComponent<AudioSource>();
    if (!res) res = find("res");
    if (res) {
        // Other screens read this size from the saved keys. Fractions are cut off, not rounded:
        // 1079.6 is stored as 1079.
        keys::res_x.set(static_cast<int>(std::trunc(res->position().x)));
        keys::res_y.set(static_cast<int>(std::trunc(res->position().y)));
    }
    // Filled from the statistics only when the key is missing, and before the achievement check,
    // which compares it with two limits.
    if (!keys::deaths.exists()) keys::deaths.set(stats::get_death_count());
    keys::life.seed();
    // A saved life of zero or less is raised to 1; higher values stay.
    if (keys::life.get() <= 0) keys::life.set(1);
    // Rewritten on every visit, so index 0 reads 1 in both sets whatever was saved.
    keys::have(0).set(1);
    keys::haveTrail(0).set(1);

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
    // Read every frame, so a changed saved volume is heard without reopening the menu. AS stays
    // null if the scene has no "music" object.
    if (AS) AS->setVolume(keys::musicV.get());
}

ZORV_REGISTER_SCRIPT(main_menu, 0);
