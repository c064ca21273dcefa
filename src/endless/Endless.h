// The endless track generator. Lays the track ahead of the ball one piece at a time (the
// variant script on the same object decides which list and which gap), keeps at most
// about twenty track objects alive, shows the distance, pays coins and experience once per
// game over, keeps the variant's best distance and offers one continue per scene load.
// Lives on the endless scene's main camera ("Camera Endless") beside levelsUI (endless
// mode), through which it shows its texts and the game-over panel.
#pragma once

#include <string>
#include <vector>

#include "endless/endless_link.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

class ball_script;
class levelsUI;

// One row of the variant table: its scene, the name it is shown under and its leaderboard;
// its saved keys are keys::endless(scene).
struct EndlessVariantNames {
    const char* scene;
    const char* displayName;
    const char* leaderboardName;
};
// The nine rows, in the order of the variant table; nullptr for a scene not in it.
const std::vector<EndlessVariantNames>& endlessVariants();
const EndlessVariantNames* endlessVariant(const std::string& scene);

class Endless : public zorv::Script, public EndlessLink {
public:
    static constexpr int kMaxLive = 20;        // more live track objects than this: the oldest goes
    static constexpr float kBand = 6;          // allowed height either side of the last floor
    static constexpr float kRestartDelay = 1;  // game-over time before Space/Return restarts
    static constexpr float kDelayStep = 0.05f; // game-over time added per frame
    static constexpr float kContinueDrop = 100;  // the continue runs this far below the old track
    // Game-over frames before the continue works (a third of a second, as the keyboard restart):
    // the death shake (0.2 s) must be over, or it
    // would put the camera back beside the old track after the continue moved it.
    static constexpr int kContinueReady = 20;

    zorv::GameObject* ball = nullptr;
    zorv::GameObject* cam = nullptr;
    zorv::GameObject* cube = nullptr;  // straight template (a unit cube)
    zorv::Vec3 end;                    // track end; its scene value is the start of the track
    float dist = 0;                    // straight to lay before the next piece; 0 none
    ball_script* bs = nullptr;
    int price = 0;
    int currentSceneIndex = -1;        // keyboard restart; -1: this scene's own build index
    float delay = 0;
    bool flag = false;                 // this game over has been paid out
    levelsUI* ui = nullptr;
    std::vector<zorv::GameObject*> L;  // live track objects, oldest first
    float x = 0;                       // the ball's x: the run's distance
    std::string mode = "x";            // "x" until chosen, then "practice", "normal" or "heavy"
    std::string modeName;
    std::string displayName, bestName, runName, coinName, xpName, leaderboardName;
    int cnt = 0;                       // pieces added

    // Price of a normal run for a paid-run count; a heavy run costs heavyPrice of it.
    static int priceFor(int paidRuns);
    static int heavyPrice(int price);
    // Coins a game over at distance x pays at this coin rate (heavy doubles after truncation).
    static int rewardFor(float x, float rate, bool heavy);

    void Add(const std::vector<zorv::GameObject*>& P);
    void PillarAdd(const std::vector<zorv::GameObject*>& P1);
    void Add_straight(float d);
    void skip();
    void respawn() override;
    void giveReward();
    void fillNames();

    // EndlessLink (what the run interface reads and writes).
    int runPrice() const override { return price; }
    const keys::EndlessKeys& variantKeys() const override;
    void setMode(const std::string& m) override { mode = m; }

    void setUp() override;
    void physicsStep() override;
    void update() override;

    template <class F>
    static void describe(F& f) {
        f("cube", &Endless::cube);
        f("end", &Endless::end);
        f("currentSceneIndex", &Endless::currentSceneIndex);
    }

private:
    void place(const std::vector<zorv::GameObject*>& P, bool pillarOffset);
    void gameOverFrame();
    zorv::Vec3 ballStart;  // where the ball waits until a play mode is chosen
    const keys::EndlessKeys* keys_ = nullptr;  // null in a scene outside the table
    int overFrames = 0;                         // frames of the current game over
};
