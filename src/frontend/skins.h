// The skins screen: twelve ball skins, each with a buy button (`P`), a use button (`U`) and a
// selection mark (`T`). A bought skin is selected at once; an owned one is selected for free;
// a purchase the player cannot pay only makes the coin counter pulse.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
class UiImage;
}  // namespace zorv

class skins : public zorv::Script {
public:
    zorv::Button* back = nullptr;
    zorv::Text* CoinText = nullptr;
    std::vector<zorv::Button*> P;    // buy button of skin i
    std::vector<zorv::Button*> U;    // use button of skin i
    std::vector<zorv::UiImage*> T;   // selection mark of skin i (hidden in the scene)
    zorv::Color coin1{1, 0.85f, 0.3f, 1};  // the coin label at rest
    zorv::Color coin2{1, 0.2f, 0.2f, 1};   // ... and at the pulse's peak
    int coinState = 0;               // coin pulse: 0 idle, 1 growing, 2 shrinking

    // Coins for skin i; skin 0 is always owned, so its price is never paid.
    static constexpr std::array<int, 12> kPrices{10, 50, 50, 100, 200, 300, 400, 500, 500, 500, 1000, 1000};

    void buy(int idx, int price);
    void AddListener(zorv::Button* b, int a);

    void setUp() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("back", &skins::back);
        f("CoinText", &skins::CoinText);
        f("P", &skins::P);
        f("U", &skins::U);
        f("T", &skins::T);
        f("coin1", &skins::coin1);
        f("coin2", &skins::coin2);
    }

private:
    void mark(int idx, bool on);
    void select(int idx);
};
