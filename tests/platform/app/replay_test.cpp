// Replay files: the header, the frame_dt line, filling options from a header, and the
// recorder, whose output fed back into the input state must give the same input as the
// original feed, frame by frame.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/app/replay.h"
#include "platform/core/time.h"
#include "platform/input/scripted_input.h"

using namespace zorv;

namespace {

// The name stands in for a file name and turns up in the error messages.
ScriptedInput parse(const std::string& text, const std::string& name = "r.txt") {
    ScriptedInput in;
    std::istringstream ss(text);
    in.parse(ss, name);
    return in;
}

// Stricter than ==: it tells 0.0f from -0.0f and lets a NaN match itself. Replays need the exact
// float back, not a near one.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Catches errors from both stages, splitting the text into lines and reading the header. An empty
// result means the text was accepted.
std::string errorOf(const std::string& text) {
    try {
        ScriptedInput in = parse(text);
        readReplayHeader(in, "r.txt");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ReplayHeader, RoundTripsEveryFieldAndTheSavedStateExactly) {
    ReplayHeader h;
    h.scene = "standard harder";
    h.buildIndex = 7;
    // The largest 32-bit unsigned value, which a signed 32-bit reader could not hold.
    h.seed = 4294967295u;
    // 1/60 has no finite decimal form, so the header must print enough digits for the same float
    // to be read back.
    h.frameDt = 1.0f / 60.0f;
    h.fixedDt = 0.02f;
    h.frames = 1234;
    h.build = "v1.2-3-gabc";
    h.screen = std::make_pair(1080, 2340);
    h.savedStateRecorded = true;
    // The values after the type are the int, the float and the text. The one that matches the type
    // is the one that counts.
    PrefEntry coin{"coin", PrefType::Int, -5, 0, ""};
    PrefEntry vol{"musicV", PrefType::Float, 0, 0.1f, ""};
    // The key holds a quote, a colon and a '#'. The text holds a line break followed by '#', which
    // would read as a new header line if it were written unescaped.
    PrefEntry odd{"we\"ird: key #1", PrefType::Text, 0, 0, "55551\n# not a header line \"quoted\" \xc3\xa9"};
    // An empty text must come back as an entry of its own, not vanish.
    PrefEntry empty{"s", PrefType::Text, 0, 0, ""};
    h.prefs = {coin, vol, odd, empty};

    std::string text = formatReplayHeader(h) + "10 key_down Space\n";
    ScriptedInput in = parse(text);
    ReplayHeader r = readReplayHeader(in, "r.txt");
    EXPECT_EQ(r.scene, h.scene);
    EXPECT_EQ(r.buildIndex, h.buildIndex);
    EXPECT_EQ(r.seed, h.seed);
    // Both are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(r.frameDt && r.fixedDt);
    EXPECT_TRUE(sameBits(*r.frameDt, *h.frameDt));
    EXPECT_TRUE(sameBits(*r.fixedDt, *h.fixedDt));
    EXPECT_EQ(r.frames, h.frames);
    EXPECT_EQ(r.build, h.build);
    EXPECT_EQ(r.screen, h.screen);
    EXPECT_TRUE(r.savedStateRecorded);
    ASSERT_EQ(r.prefs.size(), 4u);
    EXPECT_EQ(r.prefs[0].key, "coin");
    EXPECT_EQ(r.prefs[0].i, -5);
    EXPECT_TRUE(sameBits(r.prefs[1].f, 0.1f));
    EXPECT_EQ(r.prefs[2].key, odd.key);
    EXPECT_EQ(r.prefs[2].s, odd.s);
    EXPECT_EQ(r.prefs[3].type, PrefType::Text);
    EXPECT_EQ(r.prefs[3].s, "");
    ASSERT_EQ(in.events().size(), 1u);  // header lines are not events
}

TEST(ReplayHeader, ASavedTextThatIsNotUtf8IsRecordedNotFatal) {
    // Stores written before texts were checked may hold such values.
    ReplayHeader h;
    h.scene = "level1";
    h.savedStateRecorded = true;
    // A lone 0xE9 opens a three-byte UTF-8 sequence that never follows, so the text is not valid
    // UTF-8. The replacement takes three bytes, EF BF BD, which means this text does not
    // round-trip exactly.
    h.prefs = {{"name", PrefType::Text, 0, 0, "caf\xe9"}};
    std::string text;
    ASSERT_NO_THROW(text = formatReplayHeader(h));
    ReplayHeader r = readReplayHeader(parse(text + "10 key_down Space\n"), "r.txt");
    ASSERT_EQ(r.prefs.size(), 1u);
    EXPECT_EQ(r.prefs[0].s, "caf\xef\xbf\xbd");  // the bad byte became U+FFFD
}

TEST(ReplayHeader, RejectsUnsafeScenesAndMalformedValuesNamingFileAndKey) {
    struct Case {
        const char* line;
        const char* key;
    };
    // The scene lines hold path separators or "..", which could lead outside the content folder.
    // The number lines sit outside their range or carry trailing text: 4294967297 is 2^32 + 1 and
    // would become 1 if cut to 32 bits. The pref lines break the quoting, the int range, the type
    // names or the field count.
    const Case cases[] = {
        {"# scene: ../../etc/passwd", "scene"},
        {"# scene: a/b", "scene"},
        {"# scene: ..", "scene"},
        {"# scene: a\\b", "scene"},
        {"# frame_dt: 0", "frame_dt"},
        {"# frame_dt: -0.01", "frame_dt"},
        {"# frame_dt: nan", "frame_dt"},
        {"# fixed_dt: 2", "fixed_dt"},
        {"# fixed_dt: 1e-9", "fixed_dt"},
        {"# fixed_dt: 0.5", "fixed_dt"},
        {"# build_index: 4294967297", "build_index"},
        {"# build_index: 2147483648", "build_index"},
        {"# frames: -1", "frames"},
        {"# seed: 1x", "seed"},
        {"# screen: 0 720", "screen"},
        {"# screen: 10", "screen"},
        {"# saved_state: maybe", "saved_state"},
        {"# saved_state: recorded\n# pref: coin int 5", "pref"},
        {"# saved_state: recorded\n# pref: \"coin\" int 5000000000", "pref"},
        {"# saved_state: recorded\n# pref: \"coin\" bool 1", "pref"},
        {"# saved_state: recorded\n# pref: \"s\" text \"unterminated", "pref"},
        {"# saved_state: recorded\n# pref: \"x\" float 1.5 extra", "pref"},
    };
    for (const Case& c : cases) {
        std::string err = errorOf(std::string(c.line) + "\n");
        // The message must give both the file name and the key, so a user can find the bad line.
        EXPECT_NE(err.find("r.txt: header " + std::string(c.key)), std::string::npos) << c.line << " -> " << err;
    }
    // A pref line without a saved_state line before it is an error, and the message names the
    // missing key.
    EXPECT_NE(errorOf("# pref: \"coin\" int 5\n").find("saved_state"), std::string::npos);
    // Other "# key: value" lines are comments.
    EXPECT_EQ(errorOf("# solver: 3 jumps\n# narrowest window: 4 steps\n"), "");
}

TEST(ScriptedInputFrameDt, GivesEachFrameItsOwnLengthAndRejectsBadOnes) {
    // Frame 3 has both a key event and a length. Its 0.0199999996 is a longer spelling of the
    // float nearest to 0.02, so it must read back as exactly 0.02f.
    ScriptedInput in = parse("0 frame_dt 0.015\n3 key_down Space\n3 frame_dt 0.0199999996\n9 frame_dt 1\n");
    EXPECT_TRUE(sameBits(in.frameTime(0), 0.015f));
    // 0 means that the frame has no length of its own. It cannot be mistaken for a real length,
    // since a frame_dt of 0 is refused.
    EXPECT_EQ(in.frameTime(1), 0.0f);
    EXPECT_TRUE(sameBits(in.frameTime(3), 0.02f));
    EXPECT_EQ(in.frameTime(9), 1.0f);
    EXPECT_EQ(in.frameTime(10), 0.0f);
    // A frame_dt line counts towards the last frame even though it is not an input event.
    EXPECT_EQ(in.lastFrame(), 9);
    Input state;
    // Frame 3 was never applied by itself, so this call also feeds the earlier events still
    // waiting. That is why Space is held.
    in.apply(9, state);  // a frame_dt line feeds nothing
    EXPECT_TRUE(state.key(Key::Space));

    // In order: zero, negative, above the limit of 1, not a number, no value, two values, and a
    // second length for the same frame.
    for (const char* bad : {"1 frame_dt 0\n", "1 frame_dt -1\n", "1 frame_dt 1.5\n", "1 frame_dt nan\n",
                            "1 frame_dt\n", "1 frame_dt 0.01 0.02\n", "1 frame_dt 0.01\n1 frame_dt 0.02\n"}) {
        EXPECT_THROW(parse(bad), std::runtime_error) << bad;
    }
}

TEST(ReplayHeaderOptions, FillOnlyWhatTheCommandLineLeftOpen) {
    ReplayHeader h;
    h.scene = "level1";
    h.buildIndex = 1;
    h.seed = 9;
    h.frameDt = 0.01f;
    h.fixedDt = 0.01f;
    h.frames = 77;

    Options replay;
    replay.headless = true;
    replay.replayFile = "x";
    // The last argument is true for a replay file and false for an --input file. It decides
    // whether the header's frame count is taken over.
    applyReplayHeader(h, replay, true);
    EXPECT_EQ(replay.scene, "level1");
    // The header names both a scene and a build index. The scene is used and the index stays
    // unset, so the options hold one choice of scene.
    EXPECT_FALSE(replay.buildIndex);
    EXPECT_EQ(replay.seed, 9u);
    EXPECT_EQ(replay.frameDt, 0.01f);
    EXPECT_EQ(replay.fixedDt, 0.01f);
    EXPECT_EQ(replay.frames, 77);

    Options given;
    given.headless = true;
    // A build index from the command line also keeps the header's scene out. Otherwise the options
    // would name two scenes.
    given.buildIndex = 3;
    given.seed = 2;
    // The lengths and the frame count have values even when nobody gave them, so the Given flags
    // are what mark them as the user's choice.
    given.frameDt = 0.02f, given.frameDtGiven = true;
    given.fixedDt = 0.03f, given.fixedDtGiven = true;
    given.frames = 5, given.framesGiven = true;
    applyReplayHeader(h, given, true);
    EXPECT_TRUE(given.scene.empty());
    EXPECT_EQ(given.buildIndex, 3);
    EXPECT_EQ(given.seed, 2u);
    EXPECT_EQ(given.frameDt, 0.02f);
    EXPECT_EQ(given.fixedDt, 0.03f);
    EXPECT_EQ(given.frames, 5);

    // An --input file does not set the length; a window replay ends where its run ended.
    Options input;
    input.headless = true;
    // With the last argument false, the header's 77 must not replace these 600.
    input.frames = 600, input.framesGiven = true;
    applyReplayHeader(h, input, false);
    EXPECT_EQ(input.frames, 600);
    Options window;
    applyReplayHeader(h, window, true);
    EXPECT_EQ(window.frames, 77);
    EXPECT_EQ(window.seed, 9u);
    Options windowInput;
    applyReplayHeader(h, windowInput, false);
    EXPECT_EQ(windowInput.frames, -1) << "a window with an --input file plays on";
}

TEST(ReplayRecorder, RecordedInputFeedsTheSameStateFrameByFrame) {
    // What a window would feed, per frame (relative to the run's first frame 100).
    struct Feed {
        int64_t frame;
        InputFeed::Kind kind;
        Key key;
        Vec2 pos;
    };
    using K = InputFeed::Kind;
    // Each group tests one rule. Frame 100 has two moves with nothing between them. Frame 101 has
    // a move just before a press and two after it. Frame 103 releases and presses Space at once,
    // and frame 104 presses and releases Escape at once, so both edges must survive in order.
    // Frame 106 releases a key that was never pressed.
    const std::vector<Feed> feeds = {
        {100, K::PointerMove, Key::Unknown, {10, 20}},  {100, K::PointerMove, Key::Unknown, {11, 21}},
        {101, K::KeyDown, Key::F11, {}},                {101, K::KeyDown, Key::Space, {}},
        {101, K::PointerMove, Key::Unknown, {12.25f, 22.5f}}, {101, K::PointerDown, Key::Unknown, {12.25f, 22.5f}},
        {101, K::PointerMove, Key::Unknown, {13, 23}},  {101, K::PointerMove, Key::Unknown, {14, 24}},
        {103, K::PointerUp, Key::Unknown, {14, 24}},    {103, K::KeyUp, Key::Space, {}},
        {103, K::KeyDown, Key::Space, {}},              {104, K::KeyDown, Key::Escape, {}},
        {104, K::KeyUp, Key::Escape, {}},               {105, K::KeyDown, Key::A, {}},
        {106, K::KeyUp, Key::Return, {}},
    };
    auto feedInto = [](Input& in, const Feed& f) {
        switch (f.kind) {
            case K::KeyDown: in.pressKey(f.key); break;
            case K::KeyUp: in.releaseKey(f.key); break;
            case K::PointerDown: in.pointerPress(f.pos); break;
            case K::PointerUp: in.pointerRelease(f.pos); break;
            case K::PointerMove: in.pointerMove(f.pos); break;
        }
    };

    // Up arrow pressed just before the run begins (its press is seen in the run's first frame).
    Input original;
    // This is fed before recording starts, so no observer sees it. The recorder has to take it
    // from the input state handed to begin().
    original.pressKey(Key::Up);
    original.pointerMove({5, 6});
    ReplayRecorder rec;
    ReplayHeader h;
    h.scene = "level1";
    h.frameDt = 1.0f / 60.0f;
    // 100 is the run's first frame and becomes frame 0 in the text, so an event at 103 is written
    // as 3. The header's frameDt is the length that needs no line of its own.
    rec.begin(h, 100, original);
    // The observer stamps each feed with the global frame count, so the loop below must set that
    // count before it feeds anything.
    original.setFeedObserver([&](const InputFeed& f) { rec.feed(f, time().frameCount); });

    Input played;
    ScriptedInput script;
    std::vector<std::string> origFrames;
    // One length for each frame from 100 to 106. The first and fourth equal the header's length,
    // so no frame_dt line is expected for them.
    const float dts[] = {1.0f / 60.0f, 0.021f, 0.0123f, 1.0f / 60.0f, 0.017f, 0.016f, 0.2f};
    size_t next = 0;
    // Writes held, pressed and released for the pointer and for four keys that are recorded. A and
    // F11 are left out, since the recorder drops them and the two sides would differ.
    auto snapshot = [](const Input& in) {
        std::ostringstream s;
        s << in.pointerPosition().x << "," << in.pointerPosition().y << " p" << in.pointer() << in.pointerDown()
          << in.pointerUp();
        for (Key k : {Key::Space, Key::Up, Key::Escape, Key::Return})
            s << " " << in.key(k) << in.keyDown(k) << in.keyUp(k);
        return s.str();
    };
    // Frame by frame: feed, latch, look.
    const int64_t savedFrame = time().frameCount;
    for (int64_t f = 100; f <= 106; ++f) {
        time().frameCount = f;
        while (next < feeds.size() && feeds[next].frame == f) feedInto(original, feeds[next++]);
        // Called after the frame's feeds and before beginFrame() latches them, so the length goes
        // with the input of the same frame.
        rec.frame(f, dts[f - 100]);
        original.beginFrame();
        origFrames.push_back(snapshot(original));
    }
    time().frameCount = savedFrame;
    // The observer holds a reference to rec, so it is removed before the recording ends.
    original.setFeedObserver(nullptr);
    // The end frame is not part of the run: 107 - 100 gives the 7 frames checked below.
    std::string text = rec.end(107);
    EXPECT_FALSE(rec.recording());

    std::istringstream ss(text);
    script.parse(ss, "rec.txt");
    ReplayHeader back = readReplayHeader(script, "rec.txt");
    EXPECT_EQ(back.frames, 7);
    EXPECT_EQ(back.scene, "level1");
    for (int64_t f = 0; f <= 6; ++f) {
        // The same order as in the recording loop, feed and then latch. A fresh Input must then
        // show the same state in every frame, including the Up press from before the run.
        script.apply(f, played);
        played.beginFrame();
        EXPECT_EQ(snapshot(played), origFrames[static_cast<size_t>(f)]) << "frame " << f << "\n" << text;
        float own = script.frameTime(f);
        // Exact comparison works here because the table and the header use the same expression for
        // 1/60.
        if (dts[f] == 1.0f / 60.0f)
            EXPECT_EQ(own, 0.0f) << "frame " << f;
        else
            EXPECT_TRUE(sameBits(own, dts[f])) << "frame " << f;
    }
    // Moves within a frame collapse to the last; a move around a press is kept.
    EXPECT_EQ(text.find("0 pointer_move 10 20"), std::string::npos) << text;
    EXPECT_NE(text.find("0 pointer_move 11 21"), std::string::npos) << text;
    // Frame 101 becomes 1. The move to 12.25 22.5 stays ahead of the press at that point, 13 23 is
    // dropped, and 14 24 remains as the last move.
    EXPECT_NE(text.find("1 pointer_move 12.25 22.5\n1 pointer_down 12.25 22.5\n1 pointer_move 14 24\n"),
              std::string::npos)
        << text;
    // Only the keys the game reads are kept.
    EXPECT_EQ(text.find(" A\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("F11"), std::string::npos) << text;
}
