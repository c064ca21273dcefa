// What this machine's game services have been told, kept in the preference store so that the
// local achievements and leaderboards screens show it after a restart: the time each
// achievement was first unlocked ("ach_at"+i) and the best score posted to each leaderboard
// ("board_best"+i), i being the row in the tables below. The hooks that feed it and open the
// screens ("achievements", "leaderboards") are installed for the launch by local_record.cpp.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/social/game_services.h"

namespace local_record {

struct Achievement {
    const char* id;    // QuenzelResources constant
    const char* name;  // shown on the screen
    const char* how;   // what unlocks it
};
struct Board {
    const char* id;
    const char* name;
    const char* unit;  // after the score: "levels", "m", ...
};

extern const Achievement kAchievements[18];
extern const Board kBoards[12];

// Row of an identifier, or -1.
int achievementRow(std::string_view id);
int boardRow(std::string_view id);

// Takes one report: progress 100 or more unlocks (the first unlock's time is kept); a score
// is kept when it beats the best so far. Unknown identifiers are ignored. `now` is seconds
// since 1970.
void note(const zorv::ServiceReport& r, std::time_t now);

// Seconds since 1970 of the unlock, or 0 while locked.
int64_t unlockedAt(int row);
std::optional<int64_t> best(int row);

// "24 Dec 2026", local time.
std::string dateText(int64_t secondsSince1970);

}  // namespace local_record
