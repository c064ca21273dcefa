// The endless-variant selection: nine buttons, each opening its variant's scene, and the
// coin count. A variant opens once one particular level is completed (its button is
// disabled and its lock label shown until then); the secret area opens them all.
#pragma once

#include <vector>

#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv

class endless_select : public zorv::Script {
public:
    zorv::Button *simpleB = nullptr, *pillarsB = nullptr, *standardB = nullptr, *invisB = nullptr,
                 *harderB = nullptr, *crackB = nullptr, *darkB = nullptr, *spinB = nullptr, *inverseB = nullptr,
                 *back = nullptr;
    zorv::Text *simpleT = nullptr, *pillarT = nullptr, *standardT = nullptr, *invisibleT = nullptr,
               *hardT = nullptr, *wallT = nullptr, *darkT = nullptr, *spinT = nullptr, *inverseT = nullptr,
               *coinText = nullptr;

    // The variant's scene, the level (build index) whose completion opens it, and its
    // button and lock label, in the order the locks are applied.
    struct Row {
        const char* scene;
        int level;
        zorv::Button* button;
        zorv::Text* lock;
    };
    std::vector<Row> rows() const;

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("simpleB", &endless_select::simpleB);
        f("pillarsB", &endless_select::pillarsB);
        f("standardB", &endless_select::standardB);
        f("invisB", &endless_select::invisB);
        f("harderB", &endless_select::harderB);
        f("crackB", &endless_select::crackB);
        f("darkB", &endless_select::darkB);
        f("spinB", &endless_select::spinB);
        f("inverseB", &endless_select::inverseB);
        f("back", &endless_select::back);
        f("simpleT", &endless_select::simpleT);
        f("pillarT", &endless_select::pillarT);
        f("standardT", &endless_select::standardT);
        f("invisibleT", &endless_select::invisibleT);
        f("hardT", &endless_select::hardT);
        f("wallT", &endless_select::wallT);
        f("darkT", &endless_select::darkT);
        f("spinT", &endless_select::spinT);
        f("inverseT", &endless_select::inverseT);
        f("coinText", &endless_select::coinText);
    }
};
