// The result screen of a local match (scene "match_result"): who won, both distances, the
// rank before and after. Back leads to the multiplayer screen.
#pragma once

#include <string>

#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv
struct MatchResult;

class match_result : public zorv::Script {
public:
    zorv::Button* backB = nullptr;
    zorv::Text *titleText = nullptr, *youText = nullptr, *ghostText = nullptr, *rankText = nullptr;

    // The screen's words for a result: the title, the two distance lines and the rank line.
    struct Words {
        std::string title, you, ghost, rank;
    };
    static Words wordsFor(const MatchResult& r);

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("backB", &match_result::backB);
        f("titleText", &match_result::titleText);
        f("youText", &match_result::youText);
        f("ghostText", &match_result::ghostText);
        f("rankText", &match_result::rankText);
    }
};
