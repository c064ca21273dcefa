// The main menu (build index 0): seeds and refreshes the saved state on every visit,
// applies the saved graphics settings, shows coins, experience and player level, and
// routes its buttons to the other screens.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
class AudioSource;
}  // namespace zorv

class main_menu : public zorv::Script {
public:
    zorv::Button *playB = nullptr, *optionB = nullptr, *leaderboardB = nullptr, *achievmentB = nullptr,
                 *shopB = nullptr, *about = nullptr, *exitB = nullptr;
    zorv::Text *coinText = nullptr, *xpText = nullptr, *lvlText = nullptr;
    zorv::GameObject* res = nullptr;
    std::vector<int> levels_coin;
    std::vector<int> levels_xp;
    static bool isconnected;

    void initialize_constants();
    void check_achievments_leaderboards();

    void onCreate() override;
    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("playB", &main_menu::playB);
        f("optionB", &main_menu::optionB);
        f("leaderboardB", &main_menu::leaderboardB);
        f("achievmentB", &main_menu::achievmentB);
        f("shopB", &main_menu::shopB);
        f("about", &main_menu::about);
        f("exitB", &main_menu::exitB);
        f("res", &main_menu::res);
        f("levels_coin", &main_menu::levels_coin);
        f("levels_xp", &main_menu::levels_xp);
    }

private:
    zorv::AudioSource* AS = nullptr;
};
