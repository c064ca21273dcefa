// Every button press is heard: a tick, or a falling tick for the buttons that go back, at
// the effects volume, from one source that outlives the screen the button was on.
#include <gtest/gtest.h>

#include "frontend/saved_keys.h"
#include "frontend/ui_sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "support/engine_fixture.h"

using namespace zorv;

class UiSoundsTest : public test::EngineTest {};

TEST_F(UiSoundsTest, PressesTickAndBackButtonsTickDownAtTheEffectsVolume) {
    keys::sfxV.set(0.8f);
    struct Case {
        const char* button;
        const char* clip;
    };
    const Case cases[] = {{"play", "ui_click"}, {"buy 3", "ui_click"}, {"back", "ui_back"},
                          {"exit to menu", "ui_back"}, {"no", "ui_back"}, {"Close", "ui_back"}, {"notice", "ui_click"}};
    for (const Case& c : cases) {
        GameObject* o = scene().create(c.button);
        Button* b = o->addComponent<Button>();
        bool handled = false;
        b->addListener([&] { handled = true; });
        b->click();
        EXPECT_TRUE(handled) << c.button;
        GameObject* p = engine().persistentScene().find("ui sounds");
        ASSERT_TRUE(p) << c.button;
        AudioSource* s = p->getComponent<AudioSource>();
        ASSERT_TRUE(s && s->clip()) << c.button;
        EXPECT_EQ(s->clip()->name(), c.clip) << c.button;
        EXPECT_TRUE(s->isPlaying()) << c.button;
        EXPECT_FLOAT_EQ(s->volume(), 0.8f * 0.5f) << c.button;
    }
    // A button that takes no clicks makes no sound.
    engine().persistentScene().find("ui sounds")->getComponent<AudioSource>()->stop();
    Button* off = scene().create("off")->addComponent<Button>();
    off->interactable = false;
    off->click();
    EXPECT_FALSE(engine().persistentScene().find("ui sounds")->getComponent<AudioSource>()->isPlaying());
}
