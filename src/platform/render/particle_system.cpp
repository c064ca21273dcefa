/*
 * Simulates particle effects on the CPU and keeps their render list entry up to date. lateUpdate()
 * passes the frame time to simulate(), which first moves the living particles and then emits new
 * ones through spawn(), so that a newborn is not aged twice. Playing, paused or stopped is one
 * state, and whether the cycle still emits is a separate flag: a one-shot effect stays in the
 * playing state until its last particle dies. Random draws come from the system's own generator,
 * so their order decides how an effect looks for a given seed.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace zorv {

namespace {

constexpr float kGravity = 9.81f;  // world units per second squared
constexpr float kPi = 3.14159265358979f;

uint32_t hashName(const std::string& s) {
    uint32_t h = 2166136261u;
    // Reads bytes as unsigned, so that characters above 127 hash the same whether or not the
    // platform's char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color modulate(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scene-file setters: the registry decodes numbers, vectors and colours, so richer values
// arrive as lists of those.
void setBursts(ParticleSystem& ps, std::vector<Vec2> v) {
    ps.bursts.clear();
    // The pair is time and count. The count arrives as a float and is rounded, so 39.9999 becomes
    // 40 where a plain cast would give 39.
    for (Vec2 b : v) ps.bursts.push_back({b.x, static_cast<int>(std::lround(b.y))});
}
void setColorOverLifetime(ParticleSystem& ps, std::vector<Color> v) {
    ps.colorOverLifetime = Gradient::fromColors(v);
    // An empty list turns the colouring off, and colorOf() then returns the start colour.
    ps.colorOverLifetimeEnabled = !v.empty();
}
void setColorOverLifetimeTimes(ParticleSystem& ps, std::vector<float> times) {
    // Re-times the keys already given; a list of another length is ignored.
    Gradient& g = ps.colorOverLifetime;
    // The colours must have been set first, since the length is checked against their keys.
    if (times.size() != g.colorKeys.size() || times.size() != g.alphaKeys.size()) return;
    for (size_t i = 0; i < times.size(); ++i) g.colorKeys[i].time = g.alphaKeys[i].time = times[i];
    g.sortKeys();
}
void setVelocityOverLifetime(ParticleSystem& ps, Vec3 v) {
    // simulate() ignores the three curves while this flag is false.
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.x = v.x;
    ps.velocityOverLifetime.y = v.y;
    ps.velocityOverLifetime.z = v.z;
}
void setSizeOverLifetime(ParticleSystem& ps, std::vector<Vec2> keys) {
    ps.sizeOverLifetime = Curve{};
    for (Vec2 k : keys) ps.sizeOverLifetime.keys.push_back({k.x, k.y});
}

}  // namespace

void ParticleSystem::describe(Fields<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration);
    f("looping", &ParticleSystem::looping);
    f("playOnAwake", &ParticleSystem::playOnAwake);
    f("startLifetime", &ParticleSystem::startLifetime);
    f("startSpeed", &ParticleSystem::startSpeed);
    f("startSize", &ParticleSystem::startSize);
    f("startColor", &ParticleSystem::startColor);
    f("lifetimeVariation", &ParticleSystem::lifetimeVariation);
    f("speedVariation", &ParticleSystem::speedVariation);
    f("sizeVariation", &ParticleSystem::sizeVariation);
    f("gravityModifier", &ParticleSystem::gravityModifier);
    f("worldSpace", &ParticleSystem::worldSpace);
    f("maxParticles", &ParticleSystem::maxParticles);
    f("seed", &ParticleSystem::seed);
    f("rateOverTime", &ParticleSystem::rateOverTime);
    f.property("bursts", &setBursts);
    f("shape", &ParticleSystem::shape);
    f("radius", &ParticleSystem::radius);
    f("angle", &ParticleSystem::angle);
    f("boxSize", &ParticleSystem::boxSize);
    f.property("colorOverLifetime", &setColorOverLifetime);
    f.property("colorOverLifetimeTimes", &setColorOverLifetimeTimes);
    f.property("velocityOverLifetime", &setVelocityOverLifetime);
    f.property("sizeOverLifetime", &setSizeOverLifetime);
    f("material", &ParticleSystem::material);
}

// Runs once per system, before the first random draw; changing the seed field afterwards has no
// effect.
void ParticleSystem::seedIfNeeded() {
    if (seeded_) return;
    seeded_ = true;
    if (seed != 0) {
        // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes
        // 4294967295.
        rng_.setSeed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
    } else {
        // Name and creation order: deterministic for a given run, different between copies.
        uint64_t s = hashName(gameObject() ? gameObject()->name() : std::string());
        rng_.setSeed(s ^ (sequence() * 0x9E3779B97F4A7C15ull));
    }
}

void ParticleSystem::setUp() {
    // The state check matters when a script has already played and paused the effect: play() would
    // resume it.
    if (playOnAwake && state_ == State::Stopped) play();
}

void ParticleSystem::lateUpdate() {
    // A stopped system is still simulated, so particles left by stop() can finish their lives.
    if (state_ != State::Paused) simulate(time().deltaTime);
}

// Resuming from a pause keeps the cycle time, burst position and particles. Otherwise a new cycle
// begins, also for a one-shot effect that has ceased emitting but still has particles in the air;
// those live on.
void ParticleSystem::play() {
    seedIfNeeded();
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // simulate() walks the bursts with one forward index, which needs ascending times. The stable
    // sort keeps bursts of equal time in their given order.
    std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void ParticleSystem::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::stop(bool clearParticles) {
    state_ = State::Stopped;
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
    // A script may call this before the first play() or simulate().
    seedIfNeeded();
    for (int i = 0; i < n; ++i) spawn(0);
}

Vec3 ParticleSystem::randomDirection() {
    // Uniform on the unit sphere.
    float z = rng_.range(-1.0f, 1.0f);
    float phi = rng_.range(0.0f, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// preAge is how many seconds ago the particle was born. A full system returns before any random
// draw; a negative limit counts as 0.
void ParticleSystem::spawn(float preAge) {
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    Vec3 pos, dir{0, 0, 1};
    if (shape == "sphere" || shape == "hemisphere") {
        dir = randomDirection();
        if (shape == "hemisphere") dir.z = std::fabs(dir.z);
        // The distance is uniform along the radius, so particles lie denser near the centre.
        pos = dir * (radius * rng_.value());
    } else if (shape == "box") {
        pos = {rng_.range(-0.5f, 0.5f) * boxSize.x, rng_.range(-0.5f, 0.5f) * boxSize.y,
               rng_.range(-0.5f, 0.5f) * boxSize.z};
    } else if (shape == "point") {
        // From the origin along +z.
    } else {
        // Cone: from a disc of `radius` in the xy plane, within `angle` of +z.
        float rr = radius * std::sqrt(rng_.value());
        float a = rng_.range(0.0f, 2 * kPi);
        pos = {rr * std::cos(a), rr * std::sin(a), 0};
        float cosMax = std::cos(std::clamp(angle, 0.0f, 180.0f) * kPi / 180.0f);
        // A uniform cosine covers the cone's directions evenly. At 60 degrees the range is 0.5 to
        // 1.
        float cz = rng_.range(cosMax, 1.0f);
        float sz = std::sqrt(std::max(0.0f, 1 - cz * cz));
        float phi = rng_.range(0.0f, 2 * kPi);
        dir = {sz * std::cos(phi), sz * std::sin(phi), cz};
    }
    Particle p;
    // With a lifetime of 2, a variation of 0.5 and a draw of 0.5, this gives 2 * (1 - 0.25) = 1.5
    // seconds.
    p.lifetime = std::max(0.0f, startLifetime * (1 - clamp01(lifetimeVariation) * rng_.value()));
    float speed = startSpeed * (1 - clamp01(speedVariation) * rng_.value());
    p.size = startSize * (1 - clamp01(sizeVariation) * rng_.value());
    p.color = startColor;
    if (worldSpace && gameObject()) {
        p.position = gameObject()->transformPoint(pos);
        // Rotates without scaling, so the object's scale does not change the speed.
        p.velocity = gameObject()->rotation().rotate(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (p.lifetime <= 0) return;
    particles_.push_back(p);
    if (preAge > 0) {
        Particle& q = particles_.back();
        q.age = preAge;
        // Moves by the start velocity alone; gravity and the velocity curves act from the next
        // simulate() on.
        q.position += q.velocity * preAge;
        if (q.age >= q.lifetime) particles_.pop_back();
    }
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    seedIfNeeded();

    // Existing particles: age, fall, move.
    Vec3 g{0, -kGravity * gravityModifier, 0};
    // Local particles are turned by the object's rotation when drawn, so the inverse is applied
    // here to keep gravity pointing down in the world.
    if (!worldSpace && gameObject()) g = gameObject()->rotation().conjugate().rotate(g);
    size_t keep = 0;
    // Packs the survivors to the front in their old order. keep does not pass i, so no unread
    // particle is overwritten.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        // The curve velocity goes into a copy for this step; stored in p.velocity, it would add up
        // frame after frame.
        Vec3 v = p.velocity;
        if (velocityOverLifetime.enabled) {
            float t = p.lifeFraction();
            v += Vec3{velocityOverLifetime.x.evaluate(t), velocityOverLifetime.y.evaluate(t),
                      velocityOverLifetime.z.evaluate(t)};
        }
        p.position += v * dt;
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    // Emission over [cycleTime, cycleTime + dt), wrapping at the end of a looping cycle. A
    // particle born inside the frame is aged by the part of the frame after its birth, so a
    // stream stays even at any frame rate.
    if (state_ == State::Playing && emitting_) {
        float remaining = dt;
        // The floor gives each pass some time to consume when duration is zero or negative.
        float cycle = std::max(duration, 1e-3f);
        int guard = 0;
        // Caps the passes in one call. With a cycle of 0.001 s, 64 passes cover 0.064 s, and the
        // rest of a longer frame emits nothing.
        while (remaining > 0 && emitting_ && guard++ < 64) {
            if (cycleTime_ >= cycle) {
                // A script may shorten the cycle under a running effect.
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                cycleTime_ = 0;
                nextBurst_ = 0;
            }
            // Stops at the cycle's end. With a cycle of 1, cycleTime_ 0.9 and dt 0.3, the passes
            // take 0.1 and then 0.2.
            float step = std::min(remaining, cycle - cycleTime_);
            float t0 = cycleTime_, t1 = cycleTime_ + step;
            float frameLeft = remaining;  // seconds of this frame from t0 to its end
            while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= t1) {
                const ParticleBurst& b = bursts[nextBurst_++];
                // A burst whose time has already passed is born at t0. In the same example, one at
                // 0.95 starts with an age of 0.3 - 0.05 = 0.25.
                float born = std::max(b.time, t0);
                for (int k = 0; k < b.count; ++k) spawn(frameLeft - (born - t0));
            }
            // Carries the fraction over to later frames, so low rates still emit. At rate 10, a
            // debt of 0.2 and a step of 0.25 make 2.7: two particles now, 0.7 kept.
            emitDebt_ += std::max(rateOverTime, 0.0f) * step;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            for (int k = 0; k < n; ++k) {
                // Spaces births evenly inside the step, away from both ends: two particles fall at
                // one and two thirds.
                float born = t0 + step * (static_cast<float>(k) + 1) / static_cast<float>(n + 1);
                spawn(frameLeft - (born - t0));
            }
            cycleTime_ = t1;
            remaining -= step;
            if (cycleTime_ >= cycle) {
                if (looping) {
                    cycleTime_ = 0;
                    nextBurst_ = 0;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    // A finished one-shot effect stops once its last particle is gone.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    Color c = p.color;
    if (colorOverLifetimeEnabled) c = modulate(c, colorOverLifetime.evaluate(p.lifeFraction()));
    return c;
}

float ParticleSystem::sizeOf(const Particle& p) const { return p.size * sizeOverLifetime.evaluate(p.lifeFraction()); }

Vec3 ParticleSystem::worldPositionOf(const Particle& p) const {
    if (worldSpace || !gameObject()) return p.position;
    // Local simulation follows the object's position and turn, not its scale.
    return gameObject()->position() + gameObject()->rotation().rotate(p.position);
}

void ParticleSystem::onActivate() {
    // The base class does its own activation work first; the order number then fixes this system's
    // place in the render list.
    Script::onActivate();
    renderWorld().particles.add(this, renderWorld().nextOrder());
}

void ParticleSystem::onDeactivate() { renderWorld().particles.remove(this); }

// Removes the entry here as well, so that the list does not keep a pointer to a destroyed system.
ParticleSystem::~ParticleSystem() { renderWorld().particles.remove(this); }

}  // namespace zorv
