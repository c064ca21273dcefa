// A ghost ball: a translucent second ball that replays the path of a recorded run beside the
// player's. It has no collider, so nothing hits it and no probe sees it, and nothing it does
// counts (no death, no victory, no coins). It waits for the player's first tap and then moves
// one recorded step per physics step, so both runs start together. A run that ended in a
// death makes the ghost vanish where it died; a won one leaves it at its last place.
#pragma once

#include <string>

#include "platform/core/script.h"
#include "platform/input/ghost_path.h"

class ball_script;

class ghost_ball : public zorv::Script {
public:
    std::string pathFile;  // a replay with path lines; empty when the path is given by play()
    float zOffset = 0.9f;  // beside the player's ball, towards the back of the track

    // Replays this path from the player's next start (or at once, when he has started).
    void play(zorv::GhostPath path);
    const zorv::GhostPath& path() const { return path_; }
    // The ghost has run its whole path.
    bool finished() const { return !path_.empty() && next_ >= path_.at.size(); }
    // How far along x it has got from the start of its path.
    float distance() const;
    // Steps it has run.
    size_t stepsRun() const { return next_; }

    void setUp() override;
    void physicsStep() override;

    template <class F>
    static void describe(F& f) {
        f("pathFile", &ghost_ball::pathFile);
        f("zOffset", &ghost_ball::zOffset);
    }

private:
    void place(size_t i);
    zorv::GhostPath path_;
    ball_script* ball_ = nullptr;
    size_t next_ = 0;  // the next sample to show
};

// In a level with the "ghost" setting on, a ghost that replays the player's best winning run
// of it (<data dir>/replays/best/SCENE.txt, kept by the window's recorder). Null when the
// setting is off, no store file is open or the level has not been won with a path yet.
// dataDir: the store's folder when empty.
ghost_ball* spawnBestRunGhost(const std::string& dataDir = {});
