// A particle effect: sparks, bursts, dust. The simulation lives here and advances by
// the frame time after every script's per-frame work (lateUpdate, late in execution
// order), so headless runs simulate exactly what the window shows; the renderer only
// draws `particles()`.
//
// Randomness comes from the system's own generator (seeded from `seed`, or from the
// object's name when the seed is 0), never from the game's generator: adding an effect
// to a scene does not change the game's random numbers.
//
// Scripts drive it through plain fields and calls:
//     ps->startColor = {1, 0.2f, 0.6f};
//     ps->colorOverLifetime = Gradient::fromColors({{1, 1, 1, 1}, {1, 0, 0, 0}});
//     ps->velocityOverLifetime.y = 2.0f;
//     ps->play();
//
// Scene files set the same names; a gradient is a list of colours spread evenly over the
// life ([r, g, b, a] each, the alpha becoming an alpha key) with optional key times:
//     {"type": "ParticleSystem", "rateOverTime": 0, "bursts": [[0, 40]],
//      "colorOverLifetime": [[1, 1, 1, 1], [1, 0.1, 0.4, 0]], "gravityModifier": 0.5}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/script.h"
#include "platform/render/gradient.h"
#include "platform/render/render_world.h"

namespace zorv {

class Material;
template <class T> class Fields;

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// Extra velocity (world units per second) over a particle's life, on top of its own
// velocity; in the simulation space (world axes when simulating in world space).
struct VelocityOverLifetime {
    bool enabled = false;
    Curve x{0}, y{0}, z{0};
};

struct Particle {
    Vec3 position;   // in the simulation space (world, or the object's local space)
    Vec3 velocity;   // world units per second, same space
    Color color;     // start colour
    float size = 1;  // start size, world units
    float age = 0;   // seconds
    float lifetime = 1;
    float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Script {
public:
    // ---- main ----
    float duration = 5;          // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;     // starts at set-up
    float startLifetime = 1;     // seconds
    float startSpeed = 5;        // world units per second, along the shape's direction
    float startSize = 0.2f;      // world units (a billboard's side)
    Color startColor = Color::white();
    // Random shortening of each start value, as a fraction in [0, 1]: value * (1 - v * r), r in [0, 1].
    float lifetimeVariation = 0;
    float speedVariation = 0;
    float sizeVariation = 0;
    float gravityModifier = 0;   // times 9.81 world units per second squared, downwards
    bool worldSpace = true;      // false: particles move with the object
    int maxParticles = 1000;
    int seed = 0;                // 0: derived from the object's name

    // ---- emission ----
    float rateOverTime = 10;     // particles per second while playing
    std::vector<ParticleBurst> bursts;

    // ---- shape (around the object's +z) ----
    std::string shape = "cone";  // "cone", "sphere", "hemisphere", "box", "point"
    float radius = 0.1f;         // world units (cone base, sphere)
    float angle = 25;            // cone half-angle, degrees
    Vec3 boxSize{1, 1, 1};       // world units

    // ---- over lifetime ----
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;  // multiplies the start colour
    VelocityOverLifetime velocityOverLifetime;
    Curve sizeOverLifetime{1};   // multiplies the start size

    // ---- drawing ----
    Material* material = nullptr;  // nullptr: additive glow in the particle's own colour

    static void describe(Fields<ParticleSystem>& f);

    // Starts the effect, or resumes it if paused. A stopped effect starts its cycle again.
    void play();
    // Freezes the simulation; particles stay where they are until play().
    void pause();
    // Stops emitting; live particles finish their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear();
    // Emits n particles now (whether or not the effect is playing).
    void emit(int n);
    // Advances by dt seconds (what lateUpdate does with the frame time).
    void simulate(float dt);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    // Playing, paused, or stopped with particles still alive.
    bool isAlive() const { return state_ != State::Stopped || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float cycleTime() const { return cycleTime_; }

    // A particle's current colour, size and world position.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    Vec3 worldPositionOf(const Particle& p) const;

    void setUp() override;
    void lateUpdate() override;
    ~ParticleSystem() override;

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    enum class State { Stopped, Playing, Paused };
    void seedIfNeeded();
    void spawn(float preAge);
    Vec3 randomDirection();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;         // fractional particles owed by rateOverTime
    size_t nextBurst_ = 0;
    std::vector<Particle> particles_;
    Random rng_{1};
    bool seeded_ = false;

    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
