// Input edges are seen by exactly one frame and by exactly the first physics step
// after them, whatever the number of steps in that frame.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/content/registry.h"
#include "platform/core/script.h"
#include "platform/input/scripted_input.h"
#include "support/engine_fixture.h"

using namespace zorv;

namespace {

class edge_counter : public Script {
public:
    int stepDowns = 0, stepUps = 0, frameDowns = 0, frameUps = 0, steps = 0;
    void physicsStep() override {
        ++steps;
        stepDowns += input().keyDown(Key::Space) + input().pointerDown();
        stepUps += input().keyUp(Key::Space) + input().pointerUp();
    }
    void update() override {
        frameDowns += input().keyDown(Key::Space) + input().pointerDown();
        frameUps += input().keyUp(Key::Space) + input().pointerUp();
    }
};
ZORV_REGISTER_SCRIPT(edge_counter, 0);

class InputLatchTest : public test::EngineTest {
protected:
    edge_counter* counter() {
        if (!c_) c_ = scene().create("c")->addComponent<edge_counter>();
        return c_;
    }
    edge_counter* c_ = nullptr;
};

}  // namespace

TEST_F(InputLatchTest, EdgeInFrameWithoutStepReachesNextStepOnce) {
    auto* c = counter();
    engine().frame(0.02f);  // set-up and one step
    int before = c->steps;
    input().pressKey(Key::Space);
    input().releaseKey(Key::Space);
    engine().frame(0.005f);  // no step this frame
    EXPECT_EQ(c->steps, before);
    EXPECT_EQ(c->frameDowns, 1);
    EXPECT_EQ(c->frameUps, 1);
    EXPECT_EQ(c->stepDowns, 0);
    engine().frame(0.005f);  // still none; the frame latch is gone
    EXPECT_EQ(c->frameDowns, 1);
    engine().frame(0.02f);  // first step after the edge sees it
    EXPECT_EQ(c->stepDowns, 1);
    EXPECT_EQ(c->stepUps, 1);
    EXPECT_FALSE(input().key(Key::Space));
}

TEST_F(InputLatchTest, EdgeInFrameWithSeveralStepsCountsOnce) {
    auto* c = counter();
    engine().frame(0.02f);
    input().pointerPress({100, 100});
    engine().frame(0.1f);  // five steps
    EXPECT_EQ(c->steps, 6);
    EXPECT_EQ(c->stepDowns, 1);
    EXPECT_EQ(c->frameDowns, 1);
    EXPECT_TRUE(input().pointer());
    input().pointerRelease({100, 100});
    engine().frame(0.1f);
    EXPECT_EQ(c->stepUps, 1);
    EXPECT_EQ(c->frameUps, 1);
    // Key repeat is not a new press; a release counts even when its press went unseen.
    input().pressKey(Key::Space);
    input().pressKey(Key::Space);
    engine().frame(0.02f);
    EXPECT_EQ(c->stepDowns, 2);
    input().releaseKey(Key::Space);
    input().releaseKey(Key::Space);
    engine().frame(0.02f);
    EXPECT_EQ(c->stepUps, 2);
    input().releaseKey(Key::Up);
    engine().frame(0.02f);
    EXPECT_EQ(c->stepUps, 2);  // only Space is counted here
}

TEST(ScriptedInputFile, ParsesEventsAndRejectsBadLinesWithTheirNumber) {
    ScriptedInput s;
    std::istringstream good("# scene: test_track\n# seed: 3\n10 key_up Space # start\n\n12 pointer_down 640 120\n12 click pauseB\n"
                            "14  click   exit to menu  \n");
    s.parse(good, "in.txt");
    ASSERT_EQ(s.events().size(), 4u);
    EXPECT_EQ(s.events()[3].object, "exit to menu") << "the name is the rest of the line";
    EXPECT_EQ(s.events()[0].frame, 10);
    EXPECT_EQ(s.events()[0].key, Key::Space);
    EXPECT_EQ(s.events()[1].position, (Vec2{640, 120}));
    EXPECT_EQ(s.events()[2].object, "pauseB");
    ASSERT_EQ(s.header().size(), 2u);
    EXPECT_EQ(s.header()[0], (std::pair<std::string, std::string>{"scene", "test_track"}));

    struct Bad { const char* text; const char* message; };
    for (Bad b : {Bad{"x key_up Space", "in.txt:1: expected a frame number"},
                  Bad{"3 key_up Banana", "in.txt:1: unknown key \"Banana\""},
                  Bad{"\n3 jump", "in.txt:2: unknown event \"jump\""},
                  Bad{"3 pointer_down 1", "in.txt:1: expected \"FRAME pointer_down"},
                  Bad{"3 pointer_up a b", "in.txt:1: expected a number"},
                  Bad{"3 click", "in.txt:1: expected \"FRAME click OBJECT\""},
                  Bad{"5 key_up Space\n4 key_up Space", "in.txt:2: frame 4 comes before"}}) {
        ScriptedInput bad;
        std::istringstream in(b.text);
        try {
            bad.parse(in, "in.txt");
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

namespace {

// Records, for every frame and every step, whether "held" was true there.
class held_recorder : public Script {
public:
    int heldSteps = 0, heldFrames = 0, steps = 0;
    void physicsStep() override {
        ++steps;
        heldSteps += input().key(Key::Space) || input().pointer();
    }
    void update() override { heldFrames += input().key(Key::Space) || input().pointer(); }
};
ZORV_REGISTER_SCRIPT(held_recorder, 0);

}  // namespace

// A press of 1 to 40 ms at a time of its own against frames of several lengths (some
// shorter than a step, some longer): "held" is seen by every frame and step that starts
// while the button is down and, when none does, by exactly one frame and one step.
TEST_F(InputLatchTest, ShortPressesCountAsHeldOnceInFramesAndSteps) {
    for (double frameMs : {4.0, 1000.0 / 144, 1000.0 / 60, 20.0, 33.0, 50.0}) {
        for (int pressMs : {1, 5, 12, 19, 25, 40}) {
            for (bool byPointer : {false, true}) {
                SCOPED_TRACE(testing::Message() << frameMs << " ms frames, " << pressMs << " ms press"
                                                << (byPointer ? " (pointer)" : " (key)"));
                SetUp();
                auto* r = scene().create("r")->addComponent<held_recorder>();
                const double F = frameMs / 1000;
                const double press = 0.1003, release = press + pressMs / 1000.0;
                engine().frame(0.0f);  // set-up
                double now = 0;
                bool pressed = false, released = false;
                int liveFrames = 0, liveSteps = 0;
                while (now < release + 0.2) {
                    // Events that happened since the last frame began are fed before this one.
                    if (!pressed && press <= now) {
                        byPointer ? input().pointerPress({10, 10}) : input().pressKey(Key::Space);
                        pressed = true;
                    }
                    if (!released && release <= now) {
                        byPointer ? input().pointerRelease({10, 10}) : input().releaseKey(Key::Space);
                        released = true;
                    }
                    bool live = pressed && !released;
                    int stepsBefore = r->steps;
                    engine().frame(static_cast<float>(F));
                    liveFrames += live;
                    liveSteps += live ? r->steps - stepsBefore : 0;
                    now += F;
                }
                EXPECT_EQ(r->heldFrames, std::max(1, liveFrames));
                EXPECT_EQ(r->heldSteps, std::max(1, liveSteps));
                TearDown();
            }
        }
    }
}
