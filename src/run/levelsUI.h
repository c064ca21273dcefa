// The in-run panels of level and endless runs (pause, victory, map offer, death).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/script.h"

class levelsUI : public zorv::Script {
public:
    zorv::GameObject* pausePanel = nullptr;
    zorv::GameObject* pauseB = nullptr;
    zorv::GameObject* AdPanel = nullptr;
    zorv::GameObject* victoryPanel = nullptr;
    zorv::GameObject* resumeB = nullptr;
    zorv::GameObject* mapB = nullptr;

    template <class F>
    static void describe(F& f) {
        f("pausePanel", &levelsUI::pausePanel);
        f("pauseB", &levelsUI::pauseB);
        f("AdPanel", &levelsUI::AdPanel);
        f("victoryPanel", &levelsUI::victoryPanel);
        f("resumeB", &levelsUI::resumeB);
        f("mapB", &levelsUI::mapB);
    }
};
