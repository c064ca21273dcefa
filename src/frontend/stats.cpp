#include "frontend/stats.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/prefs/prefs.h"

namespace {

// "d"+i keys exist for every build index below 200 that can hold a level.
constexpr int kFirstDeathIndex = 1;
constexpr int kLastDeathIndex = 199;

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
