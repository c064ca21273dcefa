/*
 * Connects the controls of an endless run to its generator and ball script. setUp finds the
 * controls by object name, takes Endless from its own object and ball_script from the ball, and
 * binds the buttons only when all of these exist, which is why the callbacks use the pointers
 * unchecked. The three mode methods then write the choice into the generator, and the paid ones
 * also charge the coins and count the run.
 */
#include "endless/endlessUI.h"

#include "endless/Endless.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "frontend/saved_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/ball_script.h"

using namespace zorv;

namespace {
// Gives null both when the object is missing and when it lacks a T, so findControls treats the two
// alike.
template <class T>
T* control(const char* name) {
    GameObject* o = find(name);
    return o ? o->getComponent<T>() : nullptr;
}
void hide(GameObject* o) {
    if (o) o->setActive(false);
}
}  // namespace

bool endlessUI::findControls() {
    // Looked up in this order; the first one missing stops the set-up (an incomplete scene).
    if (!(pauseB = control<Button>("pause"))) return false;
    if (!(resumeB = control<Button>("resume"))) return false;
    if (!(retryB = control<Button>("retry"))) return false;
    if (!(exitB = control<Button>("exit to menu"))) return false;
    // Member and object names cross here: the object "retry" fills retryB, while the object
    // "retryB" fills retryB2.
    if (!(retryB2 = control<Button>("retryB"))) return false;
    if (!(exitB2 = control<Button>("exit"))) return false;
    if (!(continueB = control<Button>("continue"))) return false;
    if (!(practiceB = control<Button>("PracticeButton"))) return false;
    if (!(normalB = control<Button>("normalButton"))) return false;
    if (!(heavyB = control<Button>("heavyButton"))) return false;
    if (!(rewardText = control<Text>("RewardText"))) return false;
    if (!(normalText = control<Text>("NormalBdesc"))) return false;
    if (!(heavyText = control<Text>("heavyBdesc"))) return false;
    if (!(best = control<Text>("best"))) return false;
    if (!(total_distance = control<Text>("score"))) return false;
    if (!(GameOverText = control<Text>("GameOverText"))) return false;
    if (!(pausePanel = find("Panel_pause"))) return false;
    if (!(gameoverPanel = find("Panel_gameover"))) return false;
    if (!(ModePanel = find("Panel_mode"))) return false;
    return true;
}

void endlessUI::setUp() {
    if (!findControls()) return;
    sceneIndex = sceneBuildIndex();
    e = gameObject()->getComponent<Endless>();
    GameObject* ball = find("ball");
    bs = ball ? ball->getComponent<ball_script>() : nullptr;
    // A snapshot taken once; the retry callback below judges by this copy, not by the current key.
    s = keys::progress.get();
    if (!e || !bs) return;

    hide(pausePanel);
    pauseB->addListener([this] { bs->pause(); });
    resumeB->addListener([this] { bs->resume(); });
    retryB->addListener([this] {
        int i = sceneIndex;
        // A death is counted only while this scene's progress character is above '4', the
        // not-completed case in endless_select. With s = "35", scene 1 counts, scene 0 does not,
        // and scene 2 fails the length test.
        if (i >= 0 && i < static_cast<int>(s.size()) && s[static_cast<size_t>(i)] > '4')
            keys::death(i).add(1);
        loadScene(sceneIndex);
    });
    // Leaving an endless run from the pause panel goes back to the variants, as the
    // game-over exit does.
    exitB->addListener([] { loadScene("endless_select"); });
    retryB2->addListener([this] { loadScene(sceneIndex); });
    exitB2->addListener([] { loadScene("endless_select"); });
    continueB->addListener([this] { e->respawn(); });
    practiceB->addListener([this] { practiceMode(); });
    normalB->addListener([this] { normalMode(); });
    heavyB->addListener([this] { heavyMode(); });

    normalText->text = "play for " + std::to_string(e->price) + "     ";
    heavyText->text = "play for " + std::to_string(Endless::heavyPrice(e->price)) + "    ";
    best->text = "best: " + std::to_string(e->variantKeys().best.get());
}

void endlessUI::practiceMode() {
    e->mode = "practice";
    hide(ModePanel);
}

void endlessUI::normalMode() {
    // A balance equal to the price is enough. With too few coins the method leaves before the
    // mode, balance and run count are touched.
    if (keys::coin.get() < e->price) {
        loadScene("get coin");
        return;
    }
    e->mode = "normal";
    keys::coin.add(-e->price);
    hide(ModePanel);
    e->variantKeys().runs.add(1);
}

void endlessUI::heavyMode() {
    // The same calculation as for the label in setUp, so the charge matches the price shown.
    int h = Endless::heavyPrice(e->price);
    if (keys::coin.get() < h) {
        loadScene("get coin");
        return;
    }
    e->mode = "heavy";
    keys::coin.add(-h);
    hide(ModePanel);
    e->variantKeys().runs.add(1);
}

ZORV_REGISTER_SCRIPT(endlessUI, 0);
