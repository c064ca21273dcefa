/*
 * Turns service reports into saved values and reads them back by table row. A report reaches
 * note() through the hooks installed at start-up; its id is looked up in one of two fixed tables,
 * and the row found is the index of the saved key. unlockedAt() and best() take the same row
 * numbers, so the tables and the saved keys have to keep one order.
 */
#include "services/local_record.h"

#include <algorithm>
#include <limits>

#include "frontend/saved_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/QuenzelResources.h"

namespace local_record {

using Q = QuenzelResources;

// Moving or inserting a row would show saved unlock times against other achievements, because
// times are stored by row number. The 18 is repeated in the loops and range checks that walk this
// table.
const Achievement kAchievements[18] = {
    {Q::achievement_just_beginning, "just beginning", "complete 20 levels"},
    {Q::achievement_a_little_zorv, "a little zorv", "complete 40 levels"},
    {Q::achievement_truly_zorv, "truly zorv", "complete all 60 levels"},
    {Q::achievement_the_tryhard, "the tryhard", "complete level 18"},
    {Q::achievement_true_sight, "true sight", "complete level 37"},
    {Q::achievement_absolutely_insane, "absolutely insane", "complete level 55"},
    {Q::achievement_flawless_zorvness, "flawless zorvness", "complete all 60 levels with 99 deaths or fewer"},
    {Q::achievement_the_die_hard, "the die hard", "die 1000 times"},
    {Q::achievement_the_secret, "the secret", "find the secret area"},
    {Q::achievement_the_gold_digger, "the gold digger", "earn 100 coins or more in one endless run"},
    {Q::achievement_master_of_normal, "master of normal", "run more than 1200 m in normal"},
    {Q::achievement_master_of_hard, "master of hard", "run more than 600 m in hard"},
    {Q::achievement_master_of_pillars, "master of pillars", "run more than 700 m in pillars"},
    {Q::achievement_master_of_wall, "master of wall", "run more than 600 m in wall"},
    {Q::achievement_master_of_invis, "master of invis", "run more than 600 m in invis"},
    {Q::achievement_master_of_dark, "master of dark", "run more than 600 m in dark"},
    {Q::achievement_master_of_spin, "master of spin", "run more than 600 m in spin"},
    {Q::achievement_master_of_inverse, "master of inverse", "run more than 600 m in inverse"},
};

const Board kBoards[12] = {
    {Q::leaderboard_completed_levels, "completed levels", "levels"},
    {Q::leaderboard_simple, "simple", "m"},
    {Q::leaderboard_normal, "normal", "m"},
    {Q::leaderboard_hard, "hard", "m"},
    {Q::leaderboard_pillars, "pillars", "m"},
    {Q::leaderboard_wall, "wall", "m"},
    {Q::leaderboard_invis, "invis", "m"},
    {Q::leaderboard_dark, "dark", "m"},
    {Q::leaderboard_spin, "spin", "m"},
    {Q::leaderboard_inverse, "inverse", "m"},
    {Q::leaderboard_coins, "coins", "coins"},
    {Q::leaderboard_deaths, "deaths", "deaths"},
};

int achievementRow(std::string_view id) {
    // Compares characters, not pointers, so equal text matches wherever it is stored.
    for (int i = 0; i < 18; ++i)
        if (id == kAchievements[i].id) return i;
    return -1;
}

int boardRow(std::string_view id) {
    for (int i = 0; i < 12; ++i)
        if (id == kBoards[i].id) return i;
    return -1;
}

void note(const zorv::ServiceReport& r, std::time_t now) {
    if (r.kind == zorv::ServiceReport::Kind::Progress) {
        const int i = achievementRow(r.id);
        // The row test comes first so that -1 never reaches ach_at(). A report of 99.5 stops here,
        // and so does a second 100, since a nonzero stored time means already unlocked.
        if (i < 0 || r.value < 100 || keys::ach_at(i).get() != 0) return;
        // The store holds 32-bit ints: seconds since 1970 fit until 2038; keep 1 rather than
        // losing the unlock.
        const int64_t t = std::clamp<int64_t>(now, 1, std::numeric_limits<int32_t>::max());
        keys::ach_at(i).set(static_cast<int32_t>(t));
    } else {
        const int i = boardRow(r.id);
        if (i < 0) return;
        const double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        // Clamped before the cast, since converting a double outside the int32 range is undefined;
        // the cast then drops the fraction, so 612.9 is kept as 612.
        const auto score = static_cast<int32_t>(std::clamp(r.value, lo, hi));
        const keys::IntKey k = keys::board_best(i);
        // exists() lets a first score of 0 or below be stored whatever an unset key reads as. An
        // equal score writes nothing.
        if (!k.exists() || score > k.get()) k.set(score);
    }
}

int64_t unlockedAt(int row) { return row >= 0 && row < 18 ? keys::ach_at(row).get() : 0; }

std::optional<int64_t> best(int row) {
    // An empty result means no score is stored, which keeps it apart from a best of 0.
    if (row < 0 || row >= 12 || !keys::board_best(row).exists()) return std::nullopt;
    return keys::board_best(row).get();
}

std::string dateText(int64_t s) {
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d %b %Y", &tm);
    std::string out = buf;
    // Drops the zero that %d pads with: "05 Mar 2026" becomes "5 Mar 2026".
    if (!out.empty() && out[0] == '0') out.erase(0, 1);
    return out;
}

namespace {
void open(const char* scene) {
    // Like every screen the build lacks: logged, and the game stays where it is.
    zorv::loadScene(scene);
}

// Initialising this flag runs the lambda, so the hooks are installed without a call from
// elsewhere.
[[maybe_unused]] const bool installed = [] {
    zorv::setLocalServicesHooks({
        [](const zorv::ServiceReport& r) { note(r, std::time(nullptr)); },
        [] { open("achievements"); },
        [] { open("leaderboards"); },
    });
    return true;
}();
}  // namespace

}  // namespace local_record
