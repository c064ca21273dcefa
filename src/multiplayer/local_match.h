// A local match: what the multiplayer screen's find button starts. The opponent is a ghost:
// his mode mask and rank are drawn from the game's seeded generator, the two players go
// through the match queue, `calculateMode` picks the mode both accept, that mode's builder
// makes the track, and the opponent's run is a solved run of the track with a person's
// timing (made in a process of its own, see platform/app/match_ghost.h). The player runs the
// track live, the ghost replays its run beside him, the further run wins and `rankChange`
// moves the saved "multi_rank".
//
// Class-level state for the launch, like the match queue: at most one match at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/ghost_path.h"

// The opponent's run being made.
class OpponentJob {
public:
    virtual ~OpponentJob() = default;
    // The run once it is made (an empty path when it could not be); nullopt while it is not.
    virtual std::optional<zorv::GhostPath> poll() = 0;
};

struct LocalMatch {
    std::string playerMask, opponentMask;
    int playerRank = 1000, opponentRank = 1000;
    std::string mode;   // "" when the masks share no mode
    std::string track;  // the track string
    uint64_t seed = 0;  // of the opponent's run
    zorv::GhostPath ghost;
};

struct MatchResult {
    float playerDistance = 0, ghostDistance = 0;
    bool won = false, draw = false;
    int rankBefore = 0, rankChange = 0;
};

class local_match {
public:
    static constexpr int kSteps = 8;           // pieces per match track (some 20 s of running)
    static constexpr int kRankSpread = 150;    // the opponent's rank, either way of the player's
    static constexpr int kRadius = 200;        // both players' search radius in the queue

    // Draws the opponent and the track for a player with this mask and rank. The mode is ""
    // (and there is no track) when the masks share no mode.
    static LocalMatch draw(const std::string& playerMask, int playerRank);

    // The find button: draws a match against the saved mask and rank and, when the two share a
    // mode, starts making the opponent's run. False (and no match) without a common mode.
    static bool find();
    // Called every frame by the screen while a match is being made: true once the match scene
    // has been asked for; an empty opponent run drops the match (see failed()).
    static bool poll();
    static bool waiting() { return job_ != nullptr; }
    static bool failed() { return failed_; }
    static const std::optional<LocalMatch>& current() { return match_; }

    // The referee of the match scene reports both ends: the winner, the rank change saved
    // under "multi_rank", then the result screen.
    // Distances along x from the ball's place at the start; steps from the first tap.
    static MatchResult finish(float playerDistance, float ghostDistance, bool playerFinished, int64_t playerSteps);
    static const std::optional<MatchResult>& lastResult() { return result_; }

    // How the opponent's run is made; the default runs `zorv --match-ghost` in a process of
    // its own (binary: this executable). Tests put their own.
    using OpponentMaker = std::function<std::unique_ptr<OpponentJob>(const LocalMatch&)>;
    static OpponentMaker opponentMaker;
    static std::unique_ptr<OpponentJob> runInChildProcess(const LocalMatch& m, const std::string& binary);
    // Forgets every match (tests).
    static void reset();

private:
    static std::optional<LocalMatch> match_;
    static std::optional<MatchResult> result_;
    static std::unique_ptr<OpponentJob> job_;
    static bool failed_;
};
