// The music player across scene loads, with scenes read from small files so that the
// player really survives a load (a reset would clear the persistent scene too).
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/test_clips.h"
#include "run/music_manager.h"
#include "support/engine_fixture.h"

namespace zorv::test {
namespace {

class MusicManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeToneClip(content.root(), "track_a", 2.0);
        writeToneClip(content.root(), "track_b", 2.0, 660);
        // Build indices 0..62 are scenes "s0".."s62"; load() writes the file it loads.
        std::string list;
        for (int i = 0; i <= 62; ++i) list += (i ? ", \"s" : "\"s") + std::to_string(i) + "\"";
        content.write("build.json", "{\"scenes\": [" + list + "]}");
        content.use();
        prefs().setFloat("musicV", 0.7f);
    }

    // Loads build index `index`, a scene whose "music" object asks for `track`, and runs a frame.
    void load(int index, const std::string& track) {
        content.write("scenes/s" + std::to_string(index) + ".json",
                      R"({"objects": [{"name": "music", "components": [{"type": "AudioSource"},
                          {"type": "music_manager", "AudioTrack": ")" + track + R"("}]}]})");
        engine().loadSceneNow(index);
        frames(1);
    }
    AudioSource* player() {
        return music_manager::instance ? music_manager::instance->gameObject()->getComponent<AudioSource>() : nullptr;
    }
    AudioClip* clip(const char* n) { return audioClips().get(n); }
    // Live "music" objects in the running and persistent scenes together.
    int musicObjects() {
        int n = 0;
        for (Scene* s : {&engine().activeScene(), &engine().persistentScene()})
            n += static_cast<int>(s->findAll("music").size());
        return n;
    }

    TempContent content;
};

TEST_F(MusicManagerTest, TheFirstPlayerStartsItsTrackAndSurvivesLoads) {
    load(61, "track_a");
    ASSERT_NE(music_manager::instance, nullptr);
    EXPECT_EQ(music_manager::instance->SI, 61);
    EXPECT_TRUE(music_manager::instance->gameObject()->persistent());
    AudioSource* p = player();
    EXPECT_EQ(p->clip(), clip("track_a"));
    EXPECT_FLOAT_EQ(p->volume(), 0.7f);
    EXPECT_TRUE(p->loop);
    EXPECT_TRUE(p->isPlaying());
    frames(300);  // past the clip's length: the music loops
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(MusicManagerTest, TheFirstPlayerPlaysEvenInALevel) {
    load(5, "track_a");
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(player()->isPlaying());
    EXPECT_EQ(music_manager::instance->SI, 5);
}

TEST_F(MusicManagerTest, TheSameTrackOnTheNextSceneChangesNothing) {
    load(61, "track_a");
    music_manager* first = music_manager::instance;
    AudioSource* p = player();
    frames(30);
    p->setVolume(0.21f);  // as the pause panel leaves it
    double startedAt = p->backendStart;
    prefs().setFloat("musicV", 0.9f);
    for (int next : {62, 5, 61}) {
        load(next, "track_a");
        EXPECT_EQ(music_manager::instance, first) << next;
        EXPECT_TRUE(p->isPlaying()) << next;
        EXPECT_FLOAT_EQ(p->volume(), 0.21f) << next;
        EXPECT_EQ(p->backendStart, startedAt) << "restarted on " << next;
        EXPECT_EQ(musicObjects(), 1) << "the scene's own player must be gone after " << next;
    }
}

TEST_F(MusicManagerTest, ANewTrackPlaysAtOnceOnlyAboveTheLevels) {
    struct Case {
        int index;
        bool plays;
    } cases[] = {{1, false}, {59, false}, {60, false}, {61, true}, {62, true}};
    for (const Case& c : cases) {
        engine().resetToEmptyScene("test", 1);
        ASSERT_EQ(music_manager::instance, nullptr);
        prefs().setFloat("musicV", 0.7f);
        load(62, "track_a");
        AudioSource* p = player();
        p->setVolume(0.2f);
        prefs().setFloat("musicV", 0.4f);
        load(c.index, "track_b");
        EXPECT_EQ(player(), p) << c.index;
        EXPECT_EQ(p->clip(), clip("track_b")) << c.index;
        EXPECT_FLOAT_EQ(p->volume(), 0.4f) << c.index;
        EXPECT_TRUE(p->loop) << c.index;
        EXPECT_EQ(p->isPlaying(), c.plays) << c.index;
        EXPECT_EQ(musicObjects(), 1) << c.index;
        // In a level the ball starts the new track at the first tap, and it loops.
        if (!c.plays) {
            p->play();
            frames(300);
            EXPECT_TRUE(p->isPlaying()) << c.index;
        }
    }
}

TEST_F(MusicManagerTest, DestroyingThePlayerClearsTheInstance) {
    load(61, "track_a");
    ASSERT_NE(music_manager::instance, nullptr);
    engine().resetToEmptyScene("test", 1);
    EXPECT_EQ(music_manager::instance, nullptr);
    // And the next player starts afresh.
    load(62, "track_b");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(player()->clip(), clip("track_b"));
    EXPECT_TRUE(player()->isPlaying());
    destroy(music_manager::instance->gameObject());
    EXPECT_EQ(music_manager::instance, nullptr);
}

TEST_F(MusicManagerTest, BuiltInCodeWorksTheSameWay) {
    GameObject* a = scene().create("music");
    a->setActive(false);
    a->addComponent<AudioSource>();
    auto* m = a->addComponent<music_manager>();
    m->AudioTrack = clip("track_a");
    a->setActive(true);  // created: the creation callback runs now
    EXPECT_EQ(music_manager::instance, m);
    EXPECT_EQ(m->SI, 1);
    GameObject* b = scene().create("music");
    b->setActive(false);
    b->addComponent<AudioSource>();
    b->addComponent<music_manager>()->AudioTrack = clip("track_a");
    b->setActive(true);
    EXPECT_TRUE(b->destroyed());
    EXPECT_EQ(music_manager::instance, m);
    frames(1);
    EXPECT_EQ(musicObjects(), 1);
}

}  // namespace
}  // namespace zorv::test
