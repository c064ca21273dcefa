/*
 * Turns the stored result of the last match into four lines of text when the result screen is set
 * up, and returns to the multiplayer scene on the back button or Escape.
 */
#include "multiplayer/match_result.h"

#include <cmath>
#include <cstdio>

#include "multiplayer/local_match.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace zorv;

namespace {
std::string units(float d) {
    char buf[32];
    // A run that ended behind its start shows 0.0, not a negative distance.
    std::snprintf(buf, sizeof buf, "%.1f", std::max(0.0f, d));
    return buf;
}
}  // namespace

match_result::Words match_result::wordsFor(const MatchResult& r) {
    Words w;
    w.title = r.draw ? "a draw" : r.won ? "you win" : "the ghost wins";
    w.you = "you  " + units(r.playerDistance);
    w.ghost = "ghost  " + units(r.ghostDistance);
    const int after = r.rankBefore + r.rankChange;
    // to_string writes a minus but no plus, so a gain gets its sign here: 1000 and 35 end in
    // "(+35)".
    std::string change = r.rankChange > 0 ? "+" + std::to_string(r.rankChange) : std::to_string(r.rankChange);
    w.rank = "rank " + std::to_string(r.rankBefore) + " \u2192 " + std::to_string(after) + "  (" + change + ")";
    return w;
}

void match_result::setUp() {
    // Hooked up before the early return, so the screen can be left even without a result.
    if (backB) backB->addListener([] { loadScene("multi"); });
    const auto& r = local_match::lastResult();
    if (!r) return;
    Words w = wordsFor(*r);
    if (titleText) titleText->text = w.title;
    if (youText) youText->text = w.you;
    if (ghostText) ghostText->text = w.ghost;
    if (rankText) rankText->text = w.rank;
}

void match_result::update() {
    if (input().keyDown(Key::Escape)) loadScene("multi");
}

ZORV_REGISTER_SCRIPT(match_result, 0);
