/*
 * Fills the achievements and leaderboards screens from the saved record. Each setUp() walks a
 * table once, using the row number both to query local_record and to pick the label in each list;
 * update() only watches for Escape, so a value saved while a screen is open appears when it is
 * next set up.
 */
#include "services/services_screens.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/local_record.h"

using namespace zorv;

namespace {
template <class T>
T* at(const std::vector<T*>& v, size_t i) {
    // A list shorter than the table gives null for the rows it lacks, and the callers skip those.
    return i < v.size() ? v[i] : nullptr;
}
void put(Text* t, const std::string& s) {
    if (t) t->text = s;
}
void toMenu() { loadScene("main_menu"); }
}  // namespace

void achievements_screen::setUp() {
    if (back) back->addListener(toMenu);
    int unlocked = 0;
    for (size_t i = 0; i < 18; ++i) {
        const auto& a = local_record::kAchievements[i];
        const int64_t t = local_record::unlockedAt(static_cast<int>(i));
        put(at(names, i), a.name);
        put(at(hows, i), a.how);
        // A time of 0 means locked, so it must not reach dateText(), which would print a date
        // around 1970.
        put(at(states, i), t ? "unlocked " + local_record::dateText(t) : "locked");
        if (Text* s = at(states, i)) s->color = t ? Color{0.35f, 1.0f, 0.6f, 1} : Color{0.5f, 0.55f, 0.7f, 1};
        if (UiImage* m = at(marks, i)) m->gameObject()->setActive(t != 0);
        if (Text* n = at(names, i)) n->color = t ? Color{0.92f, 0.95f, 1.0f, 1} : Color{0.6f, 0.64f, 0.78f, 1};
        // The comparison adds 1 for an unlocked row and 0 otherwise.
        unlocked += t != 0;
    }
    put(summary, std::to_string(unlocked) + " of 18 unlocked");
}

void achievements_screen::update() {
    if (input().keyDown(Key::Escape)) toMenu();
}

void leaderboards_screen::setUp() {
    if (back) back->addListener(toMenu);
    for (size_t i = 0; i < 12; ++i) {
        const auto& b = local_record::kBoards[i];
        put(at(names, i), b.name);
        const auto best = local_record::best(static_cast<int>(i));
        // Tests whether a score is present, not its value, so a best of 0 reads "0 m" on a
        // distance board.
        put(at(scores, i), best ? std::to_string(*best) + " " + b.unit : "no score yet");
        if (Text* s = at(scores, i)) s->color = best ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.5f, 0.55f, 0.7f, 1};
    }
}

void leaderboards_screen::update() {
    if (input().keyDown(Key::Escape)) toMenu();
}

ZORV_REGISTER_SCRIPT(achievements_screen, 0);
ZORV_REGISTER_SCRIPT(leaderboards_screen, 0);
