// The buttons and labels of an endless run: pause and resume, retry and exit, the continue
// after a death, and the play-mode panel (practice free, normal for the run price, heavy
// for 2.5 times the price with a double reward). Sits on the generator's object; the
// generator writes its distance, reward and game-over panel through levelsUI.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
}  // namespace zorv
class Endless;
class ball_script;

class endlessUI : public zorv::Script {
public:
    zorv::Button *pauseB = nullptr, *resumeB = nullptr, *retryB = nullptr, *exitB = nullptr, *retryB2 = nullptr,
                 *exitB2 = nullptr, *continueB = nullptr, *practiceB = nullptr, *normalB = nullptr,
                 *heavyB = nullptr;
    zorv::Text *rewardText = nullptr, *normalText = nullptr, *heavyText = nullptr, *best = nullptr,
               *total_distance = nullptr, *GameOverText = nullptr;
    zorv::GameObject *pausePanel = nullptr, *gameoverPanel = nullptr, *ModePanel = nullptr;

    void setUp() override;

    // The mode buttons' work (bound at set-up).
    void practiceMode();
    void normalMode();
    void heavyMode();

    template <class F>
    static void describe(F&) {}

private:
    bool findControls();
    int sceneIndex = 0;
    Endless* e = nullptr;
    ball_script* bs = nullptr;
    std::string s;
};
