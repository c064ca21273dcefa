// Identifiers of the game's achievements and leaderboards on the game service. They
// are configuration: the service issues them; these are the ones this build uses.
#pragma once

// Holds the identifiers as compile-time strings, so no object of this type is needed. Each string
// is "zorv.", then the kind, then the rest of the member's name: leaderboard_coins is
// "zorv.leaderboard.coins". The compiler checks the member names but not the strings, so a
// mistyped one still builds. The pointers refer to string literals, which last for the whole
// program: callers may keep them and must not free them. Compare them by content, since == on two
// pointers compares addresses.
struct QuenzelResources {
    static constexpr const char* achievement_just_beginning = "zorv.achievement.just_beginning";
    static constexpr const char* achievement_a_little_zorv = "zorv.achievement.a_little_zorv";
    static constexpr const char* achievement_truly_zorv = "zorv.achievement.truly_zorv";
    static constexpr const char* achievement_the_tryhard = "zorv.achievement.the_tryhard";
    static constexpr const char* achievement_true_sight = "zorv.achievement.true_sight";
    static constexpr const char* achievement_absolutely_insane = "zorv.achievement.absolutely_insane";
    static constexpr const char* achievement_flawless_zorvness = "zorv.achievement.flawless_zorvness";
    static constexpr const char* achievement_the_die_hard = "zorv.achievement.the_die_hard";
    static constexpr const char* achievement_the_secret = "zorv.achievement.the_secret";
    static constexpr const char* achievement_the_gold_digger = "zorv.achievement.the_gold_digger";
    // The master_of names follow the order of the leaderboards below, from normal to inverse;
    // simple has a leaderboard but no achievement here.
    static constexpr const char* achievement_master_of_normal = "zorv.achievement.master_of_normal";
    static constexpr const char* achievement_master_of_hard = "zorv.achievement.master_of_hard";
    static constexpr const char* achievement_master_of_pillars = "zorv.achievement.master_of_pillars";
    static constexpr const char* achievement_master_of_wall = "zorv.achievement.master_of_wall";
    static constexpr const char* achievement_master_of_invis = "zorv.achievement.master_of_invis";
    static constexpr const char* achievement_master_of_dark = "zorv.achievement.master_of_dark";
    static constexpr const char* achievement_master_of_spin = "zorv.achievement.master_of_spin";
    static constexpr const char* achievement_master_of_inverse = "zorv.achievement.master_of_inverse";
    static constexpr const char* leaderboard_completed_levels = "zorv.leaderboard.completed_levels";
    // From here to inverse the leaderboard names are those of the master_of achievements, with
    // simple added in front, so a new one belongs in both lists.
    static constexpr const char* leaderboard_simple = "zorv.leaderboard.simple";
    static constexpr const char* leaderboard_normal = "zorv.leaderboard.normal";
    static constexpr const char* leaderboard_hard = "zorv.leaderboard.hard";
    static constexpr const char* leaderboard_pillars = "zorv.leaderboard.pillars";
    static constexpr const char* leaderboard_wall = "zorv.leaderboard.wall";
    static constexpr const char* leaderboard_invis = "zorv.leaderboard.invis";
    static constexpr const char* leaderboard_dark = "zorv.leaderboard.dark";
    static constexpr const char* leaderboard_spin = "zorv.leaderboard.spin";
    static constexpr const char* leaderboard_inverse = "zorv.leaderboard.inverse";
    static constexpr const char* leaderboard_coins = "zorv.leaderboard.coins";
    static constexpr const char* leaderboard_deaths = "zorv.leaderboard.deaths";
};
