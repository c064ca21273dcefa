/*
 * Hides the button if no watch request is set at set-up, and otherwise passes clicks on to it.
 */
#include "run/watch_button.h"

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/input/run_watch.h"
#include "platform/ui/button.h"

using namespace zorv;

void watch_button::setUp() {
    button_ = gameObject()->getComponent<Button>();
    if (!runWatch().request) {
        gameObject()->setActive(false);
        return;
    }
    if (button_)
        button_->addListener([] {
            // Tested again because the request may have been cleared since set-up.
            if (runWatch().request) runWatch().request();
        });
}

void watch_button::update() {
    // An unset available also greys the button.
    if (button_) button_->interactable = runWatch().available && runWatch().available();
}

ZORV_REGISTER_SCRIPT(watch_button, 0);
