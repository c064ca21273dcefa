#include "frontend/stats.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// "d"+i keys exist for every build index below 200 that can hold a level.
constexpr int kFirstDeathIndex = 1;
constexpr int kLastDeathIndex = 199;

// Best-distance labels: caption prefix and the saved int behind it.
struct Best {
    zorv::Text* stats::*label;
    const char* prefix;
    const char* key;
};
constexpr Best kBests[] = {
    {&stats::standard, "normal: ", "standard_best"}, {&stats::harder, "hard: ", "harder_best"},
    {&stats::pillar, "pillars: ", "pillar_best"},    {&stats::simple, "simple: ", "simple_best"},
    {&stats::dark, "dark: ", "dark_best"},           {&stats::invis, "invis: ", "invis_best"},
    {&stats::crack, "wall: ", "crack_best"},         {&stats::spin, "spin: ", "spin_best"},
    {&stats::inverse, "inverse: ", "inverse_best"},
};

void setLabel(zorv::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

int stats::get_completed_count() {
    const std::string progress = zorv::prefs().getString("s");
    int count = 0;
    for (size_t p = 1; p < progress.size(); ++p) {
        // Compared as a character code, not parsed: any code below '5' is a completion.
        if (static_cast<unsigned char>(progress[p]) < static_cast<unsigned char>('5')) ++count;
    }
    return count;
}

int stats::get_death_count() {
    // Summed wide so edited counters cannot overflow; the result saturates at the int range.
    int64_t sum = 0;
    for (int i = kFirstDeathIndex; i <= kLastDeathIndex; ++i) sum += zorv::prefs().getInt(zorv::indexedKey("d", i));
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int stats::calculate_player_level() {
    int level = 1;
    int64_t remaining = zorv::prefs().getInt("xp");
    int64_t step = 100;  // experience from the current level to the next
    while (remaining >= step) {
        remaining -= step;
        step += 100;
        ++level;
    }
    return level;
}

int stats::overall_score(int completedLevels, int deathCount) {
    // Wide arithmetic: a saturated death count must not overflow the divisor. A negative
    // count (only an edited save has one) reads as none, so the divisor is never zero.
    const int64_t c = completedLevels;
    const int64_t d = deathCount < 0 ? 0 : deathCount;
    return static_cast<int>((c + 10) * (100 * c + 1000) / (d + 100));
}

void stats::setUp() {
    if (back) back->addListener([] { zorv::loadScene(0); });
    const int c = get_completed_count();
    const int d = get_death_count();
    setLabel(completed, "completed: " + std::to_string(c));
    // The sum of the per-level counts (retries included), not the achievements' "deaths".
    setLabel(deaths, "deaths: " + std::to_string(d));
    setLabel(score, "overall score: " + std::to_string(overall_score(c, d)));
    for (const Best& b : kBests) setLabel(this->*b.label, b.prefix + std::to_string(zorv::prefs().getInt(b.key)));
}

void stats::update() {
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (zorv::input().key(zorv::Key::Escape)) zorv::loadScene("main_menu");
}

ZORV_REGISTER_SCRIPT(stats, 0);
