// The in-run interface: pause button and panel, victory panel, map offer, death panel,
// and in endless runs the play-mode panel and the game-over panel with its continue.
// Every control is found by object name at set-up; click handlers are bound there.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/script.h"

namespace zorv {
class Button;
class Text;
class AudioSource;
}  // namespace zorv
class ball_script;
class EndlessLink;

enum class UIMode : int { level = 0, endless = 1, multi = 2 };

class levelsUI : public zorv::Script {
public:
    int uiMode = 0;  // UIMode
    // False where another controller on the object (endlessUI) binds the buttons: the
    // controls are still found, so that the endless generator can write through them.
    bool bindButtons = true;

    zorv::Button *pauseB = nullptr, *resumeB = nullptr, *retryB = nullptr, *exitB = nullptr, *nextB = nullptr,
                 *exitB2 = nullptr, *retryB2 = nullptr, *mapB = nullptr, *continueB = nullptr, *DPcoinB = nullptr,
                 *DPAdB = nullptr, *DPexitB = nullptr, *practiceB = nullptr, *normalB = nullptr, *heavyB = nullptr,
                 *closeAdB = nullptr;  // the map offer's way back to the pause panel
    zorv::GameObject *pausePanel = nullptr, *victoryPanel = nullptr, *AdPanel = nullptr, *DeathPanel = nullptr,
                     *gameoverPanel = nullptr, *ModePanel = nullptr;
    zorv::Text *level_number = nullptr, *death_count = nullptr, *AdText = nullptr, *rewardText = nullptr,
               *DPtext1 = nullptr, *DPtext2 = nullptr, *total_distance = nullptr, *best = nullptr,
               *GameOverText = nullptr, *normalText = nullptr, *heavyText = nullptr, *notCoinText = nullptr;
    int sceneIndex = 0;
    // The victory panel tells the run: its time, the attempt it was since the level was
    // opened (each retry and each reload after a death is one more), and the best time.
    zorv::Text *runText = nullptr, *bestText = nullptr;
    int attempts = 1;
    // Fills the panel's run lines; steps and best are physics steps (0: no best before).
    void showRunStats(int steps, int previousBest);
    ball_script* bs = nullptr;
    EndlessLink* e = nullptr;
    zorv::AudioSource* AS = nullptr;
    std::string s;
    zorv::GameObject* ball = nullptr;

    void DPcoin();
    void DPAd() {}
    void normalMode();
    void heavyMode();

    void setUp() override;

    template <class F>
    static void describe(F& f) {
        f("uiMode", &levelsUI::uiMode);
        f("bindButtons", &levelsUI::bindButtons);
    }

private:
    bool setUpCommon();
    bool setUpEndless();
    bool setUpLevel();
    void setMusicToOne();
};
