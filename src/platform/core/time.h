// Frame and step timing. Simulation is counted in fixed physics steps; the frame
// time is only read by the few things that smooth motion on screen.
#pragma once

#include <cstdint>

namespace zorv {

struct Time {
    float deltaTime = 1.0f / 60.0f;     // seconds of the current frame
    float fixedDeltaTime = 0.02f;       // seconds per physics step
    float maximumDeltaTime = 0.25f;     // frame time is clamped to this before stepping
    double time = 0;                    // seconds since launch, advanced per frame
    double fixedTime = 0;               // seconds of simulated physics steps
    int64_t frameCount = 0;             // frames completed
    int64_t stepCount = 0;              // physics steps completed
    int targetFrameRate = 60;           // frames per second the window loop aims for; <= 0: unlimited
    int vSyncCount = 1;                 // 0 off, 1 every refresh
    int qualityLevel = 2;               // graphics quality: 0 low, 2 high
    bool inPhysicsStep = false;         // true while physicsStep callbacks run
    bool runInBackground = true;
};

// The physics step a run may ask for (a replay header, --fixed-dt). Outside it a run is
// either meaningless (a step longer than the ball's probes can see across) or never ends
// (a step so short that one frame asks for billions of them).
inline constexpr float kMinFixedDeltaTime = 1e-4f;
inline constexpr float kMaxFixedDeltaTime = 0.1f;
// At most this many physics steps run in one frame: the longest frame at the shortest step.
inline constexpr int kMaxStepsPerFrame = 2500;

Time& time();

}  // namespace zorv
