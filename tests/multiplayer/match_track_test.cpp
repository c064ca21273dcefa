// Match tracks built into playable scenes: the string's checks with the position they name,
// and built tracks that the headless driver runs and the solver wins.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "multiplayer/server_functions.h"
#include "platform/app/match_tracks.h"
#include "platform/core/random.h"

namespace {
// The parser is pointed at the real piece library in the source tree, so the piece names below
// (905, 910, 001) must stay in it.
const std::filesystem::path kShipped = std::filesystem::path(ZORV_SOURCE_DIR) / "content";

// Runs the built program through the shell with stderr folded into the returned text, so error
// messages can be searched there. *status is the raw wait status from pclose, not an exit code:
// test it against 0 and nothing finer.
std::string run(const std::string& args, int* status) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen((std::string(ZORV_BINARY) + " " + args + " 2>&1").c_str(), "r"),
                                            pclose);
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p.get())) out.append(buf, n);
    *status = pclose(p.release());
    return out;
}
}  // namespace

TEST(MatchTrack, BadStringsNameThePosition) {
    struct Case {
        // Piece k covers characters 3k-2 to 3k, so piece 3 is 7-9. "9050010" has 7 characters: two
        // whole pieces, then character 7 alone, hence "7-7".
        const char *track, *message;
    } const cases[] = {
        {"", "0 characters"},
        {"9050010", "characters 7-7 are left over"},
        {"90500101", "characters 7-8 are left over"},
        {"001009", "piece 1 (characters 1-3) \"001\" is not a start piece"},
        {"905001x09", "piece 3 (characters 7-9) \"x09\" is not a three-digit piece name"},
        {"905001999", "piece 3 (characters 7-9) \"999\": no such piece"},
        {"905905", "piece 2 (characters 4-6) \"905\" is a start piece"},
    };
    for (const Case& c : cases) {
        // A parse that returns is recorded as a failure. An exception of another type is not
        // caught here and fails the whole test.
        try {
            zorv::parseMatchTrack(kShipped, c.track);
            ADD_FAILURE() << "accepted \"" << c.track << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A lone start piece is already a valid track.
    EXPECT_EQ(zorv::parseMatchTrack(kShipped, "910").size(), 1u);
}

// Every builder's tracks name only pieces the library has.
TEST(MatchTrack, EveryBuilderNamesPiecesTheLibraryHas) {
    // A fixed seed keeps the shared generator's draws the same from run to run, so a failure can
    // be repeated.
    zorv::gameRandom().setSeed(9);
    for (const std::string& mode : server_functions::modes)
        EXPECT_NO_THROW(zorv::parseMatchTrack(kShipped, server_functions::build(mode, 150))) << mode;
}

// The solver wins a track and the headless driver replays its presses to the same win.
TEST(MatchTrack, TheSolverAndTheHeadlessDriverTakeATrack) {
    const std::string data = (std::filesystem::temp_directory_path() / "zorv-match-test-data").string();
    const std::string solved = (std::filesystem::temp_directory_path() / "zorv-match-test-run.txt").string();
    int status = 0;
    std::string out = run("--solve --match-track 905001009017 --budget-seconds 120 --out " + solved, &status);
    // The next command reads the file this one wrote, so there is no point going on if solving
    // failed.
    ASSERT_EQ(status, 0) << out;
    out = run("--headless --match-track 905001009017 --input " + solved + " --frames 900 --report - --data-dir " +
                  data,
              &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"victory\": true"), std::string::npos) << out;
    std::filesystem::remove_all(data);
    std::filesystem::remove(solved);
    // The first track is sound and the second is not: "9050" is one piece plus character 4, hence
    // "4-4".
    const std::string bad = run("--headless --match-track 905001 --match-track 9050 --frames 10", &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(bad.find("characters 4-4 are left over"), std::string::npos) << bad;
}
