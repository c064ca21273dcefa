// The multiplayer screen (scene "multi"): seven mode toggles whose choice is saved at once,
// the find button that needs four or more modes, and the mode mask the match server takes.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class multiplayer : public zorv::Script {
public:
    zorv::Button *backB = nullptr, *findB = nullptr;
    zorv::GameObject* findText = nullptr;  // hint shown while find is disabled
    zorv::Button *hardB = nullptr, *pillarB = nullptr, *wallB = nullptr, *invisB = nullptr, *darkB = nullptr,
                 *spinB = nullptr, *inverseB = nullptr;
    zorv::GameObject *hardT = nullptr, *pillarT = nullptr, *wallT = nullptr, *invisT = nullptr, *darkT = nullptr,
                     *spinT = nullptr, *inverseT = nullptr;
    zorv::Text* rankText = nullptr;  // the saved match rank
    zorv::Text* statusText = nullptr;  // what find is doing, or why it found no match

    // Modes whose key holds exactly 1 (0 to 7).
    static int selectedCount();
    // The seven key values in decimal, hard first: "1011001" for hard, wall, invis, inverse.
    static std::string getModeMask();

    void setUp() override;
    void update() override;
    // The toggle of mode k (0 = hard ... 6 = inverse), as its button's click runs it.
    void toggle(int k);
    // The find button: a local match against a ghost (multiplayer/local_match.h).
    void findMatch();

    static constexpr const char* kNoCommonMode = "no common mode: your opponent plays none of your modes";
    static constexpr const char* kFinding = "an opponent is running the track\u2026";
    static constexpr const char* kNoOpponent = "no opponent could be found: try again";

    template <class F>
    static void describe(F& f) {
        f("backB", &multiplayer::backB);
        f("findB", &multiplayer::findB);
        f("findText", &multiplayer::findText);
        f("hardB", &multiplayer::hardB);
        f("pillarB", &multiplayer::pillarB);
        f("wallB", &multiplayer::wallB);
        f("invisB", &multiplayer::invisB);
        f("darkB", &multiplayer::darkB);
        f("spinB", &multiplayer::spinB);
        f("inverseB", &multiplayer::inverseB);
        f("hardT", &multiplayer::hardT);
        f("pillarT", &multiplayer::pillarT);
        f("wallT", &multiplayer::wallT);
        f("invisT", &multiplayer::invisT);
        f("darkT", &multiplayer::darkT);
        f("spinT", &multiplayer::spinT);
        f("inverseT", &multiplayer::inverseT);
        f("rankText", &multiplayer::rankText);
        f("statusText", &multiplayer::statusText);
    }

private:
    zorv::Button* toggleOf(int k) const;
    zorv::GameObject* markerOf(int k) const;
};
