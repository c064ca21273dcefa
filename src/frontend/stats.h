// The statistics screen: completed levels, deaths, an overall score and the best distance
// of every endless variant. The same class owns the game's three derived counts, which any
// scene may ask for; each is computed afresh from the saved data on every call.
#pragma once

#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class stats : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Text *completed = nullptr, *deaths = nullptr, *score = nullptr;
    // Best distances (whole metres of the ball's x), one label per endless variant.
    zorv::Text *standard = nullptr, *harder = nullptr, *pillar = nullptr, *simple = nullptr, *dark = nullptr,
               *invis = nullptr, *crack = nullptr, *spin = nullptr, *inverse = nullptr;

    // Completed levels: positions 1 .. length-1 of the progress string "s" whose
    // character is below '5'. Position 0 (the main menu) never counts.
    static int get_completed_count();
    // Deaths before first completion: the sum of "d"+i for i = 1 .. 199.
    static int get_death_count();
    // Player level from "xp": level L needs 50 * L * (L - 1) experience in total
    // (100 for level 2, 300 for level 3, 600 for level 4).
    static int calculate_player_level();
    // The screen's overall score: (c + 10) * (100 c + 1000) / (d + 100), truncated, for c
    // completed levels and d deaths. 100 on a fresh save.
    static int overall_score(int completedLevels, int deathCount);

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &stats::back);
        f("completed", &stats::completed);
        f("deaths", &stats::deaths);
        f("score", &stats::score);
        f("standard", &stats::standard);
        f("harder", &stats::harder);
        f("pillar", &stats::pillar);
        f("simple", &stats::simple);
        f("dark", &stats::dark);
        f("invis", &stats::invis);
        f("crack", &stats::crack);
        f("spin", &stats::spin);
        f("inverse", &stats::inverse);
    }
};
