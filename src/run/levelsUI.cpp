/*
 * Ties the controls of a run scene to the ball, the saved keys and scene loading. Set-up runs the
 * common part first, since the level and endless parts use the ball script, the scene index and
 * the endless link that it fills in. The click handlers read those members when clicked, not when
 * bound, so the members must stay valid as long as the buttons can be pressed. Purchases all draw
 * on the same saved coin count.
 */
#include "run/levelsUI.h"

#include "run/ghost_ball.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "endless/endless_link.h"
#include "frontend/saved_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"

using namespace zorv;

namespace {
// A control the scene must have; nullptr (and the set-up stops) if it is missing.
template <class T>
T* control(const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<T>() : nullptr;
}
// Skips null, so a scene may leave out a panel without a check at each call.
void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void show(Text* t, bool on) {
    if (t) t->gameObject()->setActive(on);
}
}  // namespace

// music_manager leaves the volume alone when the next scene wants the same track, so the value set
// here carries over; a different track gets the saved musicV again.
void levelsUI::setMusicToOne() {
    if (AS) AS->setVolume(1);
}

// False stops the whole set-up. The exit and continue buttons, the reward text and the pause panel
// may be null after a true result, so later code checks those it needs.
bool levelsUI::setUpCommon() {
    pauseB = control<Button>("pause");
    resumeB = control<Button>("resume");
    retryB = control<Button>("retry");
    exitB = control<Button>("exit to menu");
    exitB2 = control<Button>("exit");
    continueB = control<Button>("continue");
    rewardText = control<Text>("rewardText");
    pausePanel = find("Panel_pause");
    sceneIndex = sceneBuildIndex();
    e = gameObject()->findComponent<EndlessLink>();  // endless scenes only
    ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    if (GameObject* m = find("music")) AS = m->getComponent<AudioSource>();
    s = keys::progress.get();
    // The handlers for pause, resume and the map call bs without a check and rely on this return.
    if (!bs) return false;
    // Still a success, so the mode's own part runs; the pause and retry buttons may then be
    // missing.
    if (!bindButtons) return true;
    // The victory panel's retry: only the scenes whose buttons this script binds have it.
    retryB2 = control<Button>("retry2");
    if (!pauseB || !resumeB || !retryB || !retryB2) return false;

    pauseB->addListener([this] { bs->pause(); });
    resumeB->addListener([this] { bs->resume(); });
    retryB->addListener([this] {
        int i = sceneIndex;
        // s was read once at set-up. A character of '5' adds a death, while '4' or an index beyond
        // the string adds none; the range tests must come first because they guard the indexing.
        if (i >= 0 && i < static_cast<int>(s.size()) && s[static_cast<size_t>(i)] > '4')
            keys::death(i).add(1);
        loadScene(sceneIndex);
    });
    // This retry follows a win, so it adds no death.
    retryB2->addListener([this] { loadScene(sceneIndex); });
    return true;
}

bool levelsUI::setUpEndless() {
    practiceB = control<Button>("PracticeButton");
    normalB = control<Button>("normalButton");
    heavyB = control<Button>("heavyButton");
    GameOverText = control<Text>("GameOverText");
    normalText = control<Text>("NormalBdesc");
    heavyText = control<Text>("heavyBdesc");
    notCoinText = control<Text>("not_coin");
    best = control<Text>("best");
    total_distance = control<Text>("score");
    gameoverPanel = find("Panel_gameover");
    ModePanel = find("Panel_mode");
    // The two panels are not required here, because show() accepts null.
    if (!e || !practiceB || !normalB || !heavyB || !normalText || !heavyText || !notCoinText || !best) return false;

    show(notCoinText, false);
    normalText->text = "play for " + std::to_string(e->runPrice()) + "     ";
    // The same formula as in heavyMode, so the label matches the charge: a run price of 5 gives
    // 12.5, cut to 12.
    heavyText->text = "play for " + std::to_string(static_cast<int>(std::trunc(e->runPrice() * 2.5))) + "    ";
    best->text = "best: " + std::to_string(e->variantKeys().best.get());
    show(gameoverPanel, false);
    // The texts above are filled in even where another controller binds the buttons.
    if (!bindButtons) return true;

    if (exitB) exitB->addListener([] { loadScene("endless_select"); });
    if (exitB2) exitB2->addListener([this] {
            setMusicToOne();
            loadScene("endless_select");
        });
    // Practice takes no coins and is not added to the run count.
    practiceB->addListener([this] {
        e->setMode("practice");
        show(ModePanel, false);
    });
    normalB->addListener([this] { normalMode(); });
    heavyB->addListener([this] { heavyMode(); });
    if (continueB) continueB->addListener([this] { e->respawn(); });
    return true;
}

namespace {
// At a physics step of 0.02 s, 1234 steps read "24.68 s".
std::string seconds(int steps) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", steps * static_cast<double>(zorv::time().fixedDeltaTime));
    return buf;
}
}  // namespace

// Either text may be missing and is then skipped. previousBest has to be the best from before this
// run, or a new record would compare equal to itself.
void levelsUI::showRunStats(int steps, int previousBest) {
    if (runText) runText->text = "time " + seconds(steps) + "   attempt " + std::to_string(attempts);
    if (!bestText) return;
    if (previousBest <= 0)
        bestText->text = "first win: that is your best";
    else if (steps < previousBest)
        bestText->text = "new best!  (was " + seconds(previousBest) + ")";
    else
        bestText->text = "best " + seconds(previousBest);
    // Gold for a first win or a faster one. Equalling the best is not a record: against 500, a run
    // of 499 steps is gold and one of 500 is not.
    bestText->color = steps < previousBest || previousBest <= 0 ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.62f, 0.66f, 0.8f, 1};
}

bool levelsUI::setUpLevel() {
    nextB = control<Button>("next");
    mapB = control<Button>("map");
    DPcoinB = control<Button>("deathPanelCoinButton");
    DPAdB = control<Button>("deathPanelAdButton");
    DPexitB = control<Button>("deathPanelExitButton");
    level_number = control<Text>("level_text");
    death_count = control<Text>("death_text");
    AdText = control<Text>("AdText");
    DPtext1 = control<Text>("deathPanelText");
    DPtext2 = control<Text>("deathPanelText2");
    victoryPanel = find("Panel_victory");
    runText = control<Text>("runText");
    bestText = control<Text>("bestText");
    // Loads of this same scene in a row, this one included: the attempts since it was opened.
    attempts = 0;
    const auto& history = engine().loadHistory();
    // Walks back from the newest load to the first other scene: a history of A, B, A, A gives 2
    // for A.
    for (auto it = history.rbegin(); it != history.rend() && it->name == sceneName(); ++it) ++attempts;
    // Covers a history that is empty or does not end with this scene.
    attempts = std::max(attempts, 1);
    AdPanel = find("Panel_ad");
    DeathPanel = find("panel_death");
    if (!nextB || !mapB || !level_number || !death_count || !rewardText) return false;

    if (pausePanel)
        if (auto* img = pausePanel->getComponent<UiImage>()) img->color = Color{0, 0, 0, 0.52156866f};
    const int i = sceneIndex;
    level_number->text = "level " + std::to_string(i);
    death_count->text = "deaths: " + std::to_string(keys::death(i).get());
    // Only a level whose complete key is still 0 shows its lc value.
    rewardText->text = keys::complete(i).get() == 0
                           ? "+ " + std::to_string(keys::lc(i).get())
                           : "+ 0";
    show(victoryPanel, false);
    show(AdPanel, false);
    show(DeathPanel, false);
    spawnBestRunGhost();  // with the "ghost" setting on

    if (exitB) exitB->addListener([] { loadScene("level_select"); });
    // The offer takes the pause panel's place (one card at a time, nothing showing through)
    // and its close button puts the pause panel back: a player without the coins is never
    // left with a card he cannot leave by pointer.
    mapB->addListener([this] {
        if (keys::map(sceneIndex).get() == 1) {
            bs->LoadMap();
        } else {
            show(pausePanel, false);
            show(AdPanel, true);
        }
    });
    closeAdB = control<Button>("closeAd");
    if (closeAdB) closeAdB->addListener([this] {
            show(AdPanel, false);
            // Checked at the click, so the pause panel returns only if the run is paused at that
            // moment.
            if (bs && bs->paused) show(pausePanel, true);
        });
    nextB->addListener([this] {
        loadScene(sceneIndex + 1);
    });
    if (DPcoinB) DPcoinB->addListener([this] { DPcoin(); });
    if (DPAdB) DPAdB->addListener([this] { DPAd(); });
    if (DPexitB) DPexitB->addListener([this] {
            setMusicToOne();
            loadScene("level_select");
        });
    if (exitB2) exitB2->addListener([this] {
            setMusicToOne();
            loadScene("level_select");
        });
    if (continueB) continueB->addListener([this] { bs->LoadMap(); });
    return true;
}

void levelsUI::setUp() {
    // A missing control stops the set-up where it is (the scene is incomplete).
    if (!setUpCommon()) return;
    // A uiMode of multi matches neither test and gets the common controls alone.
    if (uiMode == static_cast<int>(UIMode::endless) && !setUpEndless()) return;
    if (uiMode == static_cast<int>(UIMode::level) && !setUpLevel()) return;
    show(pausePanel, false);
}

// Never refuses: at a price of 10, 25 coins become 15, and 7 coins become 0 with the run still
// granted.
void levelsUI::normalMode() {
    if (!e) return;
    int coin = keys::coin.get();
    keys::coin.set(coin >= e->runPrice() ? coin - e->runPrice() : 0);
    e->setMode("normal");
    show(ModePanel, false);
    e->variantKeys().runs.add(1);
}

// Unlike normalMode, this refuses a player who is short of coins: the mode, the coins and the run
// count stay as they were and the mode panel stays open.
void levelsUI::heavyMode() {
    if (!e) return;
    int p = static_cast<int>(std::trunc(e->runPrice() * 2.5));
    int coin = keys::coin.get();
    if (coin < p) {
        show(notCoinText, true);
        return;
    }
    e->setMode("heavy");
    keys::coin.set(coin - p);
    show(ModePanel, false);
    e->variantKeys().runs.add(1);
}

// Trades 5 coins for a life value of 50, which is set and not added to what is left, then lets the
// ball jump again. With fewer than 5 coins it opens the shop and charges nothing.
void levelsUI::DPcoin() {
    if (keys::coin.get() < 5) {
        loadScene("shop");
        return;
    }
    keys::coin.set(keys::coin.get() - 5);
    keys::life.set(50);
    show(DeathPanel, false);
    if (bs) bs->jumpDisable = false;
}

ZORV_REGISTER_SCRIPT(levelsUI, 0);
