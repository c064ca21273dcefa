// The local game services' own screens: the achievements screen lists every achievement
// with what unlocks it and, once unlocked, the date; the leaderboards screen lists every
// leaderboard with the best score this machine has posted. Back and Escape lead to the main
// menu. Each screen's lists hold one label per row, in the order of local_record's tables.
#pragma once

#include <vector>

#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
class UiImage;
}  // namespace zorv

class achievements_screen : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Text* summary = nullptr;            // "n of 18 unlocked"
    std::vector<zorv::Text*> names, hows, states;
    std::vector<zorv::UiImage*> marks;        // shown on unlocked rows

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &achievements_screen::back);
        f("summary", &achievements_screen::summary);
        f("names", &achievements_screen::names);
        f("hows", &achievements_screen::hows);
        f("states", &achievements_screen::states);
        f("marks", &achievements_screen::marks);
    }
};

class leaderboards_screen : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    std::vector<zorv::Text*> names, scores;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &leaderboards_screen::back);
        f("names", &leaderboards_screen::names);
        f("scores", &leaderboards_screen::scores);
    }
};
