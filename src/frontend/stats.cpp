#include "frontend/stats.h"

#include <cstdint>
#include <limits>
#include <string>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// Best-distance labels: caption prefix and the saved int behind it.
struct Best {
    zorv::Text* stats::*label;
    const char* prefix;
    keys::IntKey key;
};
constexpr Best kBests[] = {
    {&stats::standard, "normal: ", keys::standard_best}, {&stats::harder, "hard: ", keys::harder_best},
    {&stats::pillar, "pillars: ", keys::pillar_best},    {&stats::simple, "simple: ", keys::simple_best},
    {&stats::dark, "dark: ", keys::dark_best},           {&stats::invis, "invis: ", keys::invis_best},
    {&stats::crack, "wall: ", keys::crack_best},         {&stats::spin, "spin: ", keys::spin_best},
    {&stats::inverse, "inverse: ", keys::inverse_best},
};

void setLabel(zorv::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

int stats::get_completed_count() {
    const std::string progress = keys::progress.get();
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
    for (int i = keys::kFirstDeathIndex; i <= keys::kLastDeathIndex; ++i) sum += keys::death(i).get();
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int stats::calculate_player_level() {
    int level = 1;
    int64_t remaining = keys::xp.get();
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
    for (const Best& b : kBests) setLabel(this->*b.label, b.prefix + std::to_string(b.key.get()));
}

void stats::update() {
    // Escape leads one screen up, to the main menu (by name, unlike the back button).
    if (zorv::input().key(zorv::Key::Escape)) zorv::loadScene("main_menu");
}

ZORV_REGISTER_SCRIPT(stats, 0);
