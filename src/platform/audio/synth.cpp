/*
 * Builds sound from arithmetic alone: notes are rendered into float buffers, which are then mixed
 * and finished. A Sequence collects notes in beats, and Song::render() turns each into seconds and
 * samples and passes it to renderNote(), which runs oscillators and noise through a filter,
 * optional drive and an envelope and adds the result to the buffer. Notes may ring past the loop's
 * end, and foldLoop() later wraps that tail onto the beginning. Random values come from seeded
 * generators, so the same seed and input repeat the same sound. Oscillators, filters and effects
 * keep state between samples, so each signal needs its own instance.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace zorv::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// PolyBLEP residual for a unit step at phase 0 of a cycle advancing dt per sample.
double polyBlep(double t, double dt) {
    // Within one sample of the jump the residual climbs from 0 to 1 before it and from -1 back to
    // 0 after it, which rounds off a jump of height 2 and reduces aliasing. With dt = 0 neither
    // branch is taken, so there is no division by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// The envelope before any release: attack, decay, then sustain.
double heldLevel(const Adsr& e, double t) {
    if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.0;
    t -= e.attack;
    if (t < e.decay) {
        // The cubic falls fast and then flattens: with sustain 0.5, halfway through the decay the
        // level is 0.5 + 0.5 * 0.125 = 0.5625.
        double x = 1.0 - t / e.decay;
        return e.sustain + (1.0 - e.sustain) * x * x * x;
    }
    return e.sustain;
}

}  // namespace

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz. Fractions are allowed, which
// vibrato and pitch envelopes rely on.
double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Reads a letter, an optional # or b, and an octave that may be negative; anything else throws. C4
// is (4 + 1) * 12 + 0 = 60, and Bb3 is 4 * 12 + 11 - 1 = 58.
int noteNumber(std::string_view name) {
    auto bad = [&] { return std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.size() < 2) throw bad();
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int n = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++n, ++i;
    else if (name[i] == 'b') --n, ++i;
    if (i >= name.size()) throw bad();
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) throw bad();
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) throw bad();
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    return (octave + 1) * 12 + n;
}

double toDb(double amplitude) {
    // Silence has no finite level in decibels, so 0 gives minus infinity instead of reaching the
    // logarithm.
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -std::numeric_limits<double>::infinity();
}
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

// ---- Noise ----

float Noise::next() { return static_cast<float>(uniform() * 2.0 - 1.0); }

// One xorshift step; its top 24 bits scaled by 2^-24 give a value from 0 up to but not including
// 1.
double Noise::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ >> 8) * (1.0 / 16777216.0);
}

// ---- Oscillator ----

Oscillator::Oscillator(Wave wave, double sampleRate, double phase)
    : wave_(wave), rate_(sampleRate), phase_(phase - std::floor(phase)) {}

// Half a cycle per sample is the highest pitch the sample rate can carry. The cap also means that
// one subtraction in next() is enough to wrap the phase.
void Oscillator::setFrequency(double hz) { inc_ = std::clamp(hz / rate_, 0.0, 0.5); }

void Oscillator::setPulseWidth(double width) { width_ = std::clamp(width, 0.05, 0.95); }

float Oscillator::next() {
    double v = 0;
    switch (wave_) {
        case Wave::Sine: v = std::sin(2.0 * kPi * phase_); break;
        case Wave::Triangle: v = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;  // harmonics fall as 1/n^2
        // The saw drops by 2 where the phase wraps, so the residual is subtracted; the square adds
        // it at its rising edge and subtracts it at the falling one.
        case Wave::Saw: v = 2.0 * phase_ - 1.0 - polyBlep(phase_, inc_); break;
        case Wave::Square: {
            v = phase_ < width_ ? 1.0 : -1.0;
            v += polyBlep(phase_, inc_);
            // Phase measured from the falling edge, wrapped into 0 to 1 so that the residual also
            // works just before that edge.
            double t = phase_ - width_;
            if (t < 0) t += 1.0;
            v -= polyBlep(t, inc_);
            // Remove the DC of an uneven duty cycle so that narrow pulses sit around zero.
            v -= 2.0 * width_ - 1.0;
            break;
        }
    }
    phase_ += inc_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}

// ---- Envelope ----

double envelopeAt(const Adsr& e, double t, double gate) {
    if (t < 0) return 0;
    if (t < gate) return heldLevel(e, t);
    if (e.release <= 0) return 0;
    double y = (t - gate) / e.release;
    if (y >= 1.0) return 0;
    double x = 1.0 - y;
    // Release starts from the level reached when the gate closed, so a note let go during its
    // attack does not jump. Halfway through the release an eighth of that level is left.
    return heldLevel(e, gate) * x * x * x;
}

// ---- Filters ----

Svf::Svf(double sampleRate, Mode mode) : rate_(sampleRate), mode_(mode) { set(1000, 0.707); }

// Recomputes the coefficients but leaves the filter's memory alone, so the cutoff can move during
// a note. The cutoff stays below half the sample rate, where the tangent would blow up, and the
// floor on q avoids a division by zero.
void Svf::set(double cutoffHz, double q) {
    double fc = std::clamp(cutoffHz, 10.0, 0.45 * rate_);
    g_ = std::tan(kPi * fc / rate_);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Svf::process(float x) {
    // v1 is the band-pass and v2 the low-pass output; the high-pass is what remains of the input.
    // The two ic values carry the state to the next sample, so the order of these updates matters.
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case Mode::LowPass: return static_cast<float>(v2);
        case Mode::BandPass: return static_cast<float>(v1);
        case Mode::HighPass: return static_cast<float>(x - k_ * v1 - v2);
    }
    return 0;
}

OnePole::OnePole(double sampleRate, double cutoffHz, bool highPass)
    : a_(std::exp(-2.0 * kPi * std::clamp(cutoffHz, 1.0, 0.45 * sampleRate) / sampleRate)), high_(highPass) {}

float OnePole::process(float x) {
    // z_ is the running low-pass value, and the high-pass output is the input minus it.
    z_ = (1.0 - a_) * x + a_ * z_;
    return static_cast<float>(high_ ? x - z_ : z_);
}

// ---- Effects ----

Echo::Echo(double sampleRate, double delaySeconds, double feedback, double toneHz)
    : line_(std::max<size_t>(1, static_cast<size_t>(std::lround(delaySeconds * sampleRate))), 0.0f),
      feedback_(std::clamp(feedback, 0.0, 0.95)),
      tone_(sampleRate, toneHz) {}

// Returns the delayed signal alone, without the dry input. The old sample is read before its slot
// is overwritten, which makes the delay exactly one line long: 0.25 s at 48000 Hz is 12000
// samples. Feedback is capped at 0.95 so that repeats die away.
float Echo::process(float x) {
    float out = line_[pos_];
    line_[pos_] = x + static_cast<float>(feedback_) * tone_.process(out);
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
}

Reverb::Reverb(double sampleRate, double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * clamp01(size))), damp_(static_cast<float>(0.4 * clamp01(damping))) {
    // Delay lengths in samples at 44.1 kHz: mutually prime-ish so the echoes never line up.
    static constexpr int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpass[4] = {556, 441, 341, 225};
    // Scaling keeps the delay times the same at other rates: 1116 samples become 1215 at 48000 Hz.
    double scale = sampleRate / 44100.0;
    for (int n : kComb) combs_.push_back(Comb{std::vector<float>(std::max<size_t>(1, std::lround(n * scale)), 0.0f)});
    for (int n : kAllpass)
        allpasses_.push_back(Allpass{std::vector<float>(std::max<size_t>(1, std::lround(n * scale)), 0.0f)});
}

// Eight combs run side by side on the same input and their sum passes through four all-passes in
// turn, which smear the echoes into a dense tail. The result is the wet signal alone.
float Reverb::process(float x) {
    // The input gain and output scale keep the wet level near the dry level for a send of 1.
    float in = x * 0.015f;
    float sum = 0;
    for (Comb& c : combs_) {
        float out = c.line[c.pos];
        // A low-pass inside the feedback loop, so high frequencies fade sooner on each trip round
        // the comb.
        c.store = out * (1.0f - damp_) + c.store * damp_;
        c.line[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.line.size()) c.pos = 0;
        sum += out;
    }
    for (Allpass& a : allpasses_) {
        float buf = a.line[a.pos];
        float out = buf - sum;
        a.line[a.pos] = sum + buf * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        sum = out;
    }
    return sum * 3.0f;
}

// ---- Notes ----

void renderNote(const Patch& p, double note, double gateSeconds, float velocity, double sampleRate,
                std::vector<float>& out, size_t start, uint32_t seed) {
    // A copy, so that the release can be lengthened without touching the caller's patch.
    Adsr amp = p.amp;
    amp.release = std::max(amp.release, 0.003);  // an instant stop clicks
    const double length = envelopeLength(amp, gateSeconds);
    const size_t n = static_cast<size_t>(std::ceil(length * sampleRate));
    // The buffer grows when the note needs it and never shrinks; samples are added below, so notes
    // can overlap.
    if (out.size() < start + n) out.resize(start + n, 0.0f);

    Noise rng(seed * 2654435761u + 12345u);
    struct Voice {
        Oscillator osc;
        double ratio;  // frequency relative to the played note
        float level;
    };
    std::vector<Voice> voices;
    const int unison = std::max(1, p.unison);
    // Copies at random phases add up in power rather than amplitude, so dividing by the square
    // root keeps the loudness about even: 4 copies play at half level each.
    const float unisonNorm = 1.0f / std::sqrt(static_cast<float>(unison));
    for (const OscLayer& layer : p.oscs) {
        for (int u = 0; u < unison; ++u) {
            // Spreads the copies evenly around the pitch: 3 copies with unisonCents 10 sit at -10,
            // 0 and +10 cents.
            double spread = unison > 1 ? (2.0 * u / (unison - 1) - 1.0) * p.unisonCents : 0.0;
            // A single oscillator starts at phase 0 so that basses and kicks start from silence;
            // unison copies start at random phases so that they do not all peak together.
            double phase = unison > 1 ? rng.uniform() : 0.0;
            Oscillator osc(layer.wave, sampleRate, phase);
            osc.setPulseWidth(layer.pulseWidth);
            double ratio = std::pow(2.0, (layer.semitones + (layer.cents + spread) / 100.0) / 12.0);
            voices.push_back(Voice{osc, ratio, layer.level * unisonNorm});
        }
    }
    Noise noise(seed + 0x51ed27u);
    Svf filter(sampleRate, p.filterMode);
    // With keyTrack 1 the cutoff doubles for each octave above note 60; with 0 it is the same for
    // every note.
    const double trackedCutoff = p.cutoffHz * std::pow(2.0, p.keyTrack * (note - 60.0) / 12.0);
    // Scales the drive curve so that an input of 1 still comes out as 1.
    const double driveNorm = p.drive > 0 ? 1.0 / std::tanh(1.0 + p.drive) : 1.0;

    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double pitch = note;
        // The offset is full at the start and has fallen to about 37 percent after
        // pitchEnvSeconds.
        if (p.pitchEnvSemitones != 0) pitch += p.pitchEnvSemitones * std::exp(-t / p.pitchEnvSeconds);
        if (p.vibratoCents != 0) {
            // Vibrato stays at zero until vibratoDelay, then grows to full depth over 0.3 s.
            double fadeIn = clamp01((t - p.vibratoDelay) / 0.3);
            pitch += p.vibratoCents / 100.0 * fadeIn * std::sin(2.0 * kPi * p.vibratoHz * t);
        }
        const double hz = noteHz(pitch);
        double sum = 0;
        for (Voice& v : voices) {
            v.osc.setFrequency(hz * v.ratio);
            sum += v.osc.next() * v.level;
        }
        if (p.noise != 0) sum += noise.next() * p.noise;
        // The cutoff follows its envelope; recomputing every 4 samples is smooth to the ear.
        if ((i & 3) == 0) {
            double cutoff = trackedCutoff + p.filterEnvHz * envelopeAt(p.filterEnv, t, gateSeconds);
            filter.set(cutoff, p.resonance);
        }
        double y = filter.process(static_cast<float>(sum));
        if (p.drive > 0) y = std::tanh(y * (1.0 + p.drive)) * driveNorm;
        out[start + i] += static_cast<float>(y * envelopeAt(amp, t, gateSeconds) * velocity * p.gain);
    }
}

// ---- Sequencing ----

void Sequence::add(double beat, double beats, double note, float velocity) {
    events_.push_back(NoteEvent{beat, beats, note, velocity});
}

// Each character takes one step, and those other than X, x and o are rests. With a step of 0.25,
// "X.x." adds a note at beat 0 with velocity 1 and one at beat 0.5 with 0.75.
void Sequence::steps(double startBeat, double stepBeats, std::string_view row, double note, double gateBeats) {
    for (size_t i = 0; i < row.size(); ++i) {
        float v = row[i] == 'X' ? 1.0f : row[i] == 'x' ? 0.75f : row[i] == 'o' ? 0.45f : 0.0f;
        if (v > 0) add(startBeat + static_cast<double>(i) * stepBeats, gateBeats, note, v);
    }
}

// Reads tokens such as "C4/1 r/0.5 E4/2", where r is a rest, and returns the beat after the last
// one so that phrases can be chained. From beat 0 this example puts notes at 0 and 1.5 and returns
// 3.5. A bad token throws, but notes added before it stay.
double Sequence::melody(double startBeat, std::string_view notes, float velocity, double legato) {
    double beat = startBeat;
    size_t i = 0;
    while (i < notes.size()) {
        while (i < notes.size() && std::isspace(static_cast<unsigned char>(notes[i]))) ++i;
        size_t j = i;
        while (j < notes.size() && !std::isspace(static_cast<unsigned char>(notes[j]))) ++j;
        if (j == i) break;
        std::string_view token = notes.substr(i, j - i);
        i = j;
        size_t slash = token.find('/');
        if (slash == std::string_view::npos) throw std::invalid_argument("note without length: \"" + std::string(token) + "\"");
        std::string len(token.substr(slash + 1));
        size_t used = 0;
        double beats = 0;
        try {
            beats = std::stod(len, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Comparing used with the whole length rejects trailing text such as "1x". An empty length
        // passes that comparison at 0 and is caught by beats still being 0.
        if (used != len.size() || beats <= 0) throw std::invalid_argument("bad note length: \"" + std::string(token) + "\"");
        std::string_view name = token.substr(0, slash);
        // legato changes how long the note is held, not when the next one starts.
        if (name != "r") add(beat, beats * legato, noteNumber(name), velocity);
        beat += beats;
    }
    return beat;
}

Song::Song(double bpm, int beatsPerBar, int bars, double sampleRate, double tailSeconds)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rate_(sampleRate) {
    // Rounded once for the whole loop: 4 bars of 4 beats at half a second each are 8 s, or 352800
    // samples at 44100 Hz.
    loop_ = static_cast<size_t>(std::llround(bars * beatsPerBar * beatSeconds() * sampleRate));
    tail_ = static_cast<size_t>(std::llround(tailSeconds * sampleRate));
}

std::vector<float> Song::bus() const { return std::vector<float>(loop_ + tail_, 0.0f); }

// Computed from beat 0 each time, so rounding errors do not add up along the song.
size_t Song::sampleAt(double beat) const { return static_cast<size_t>(std::llround(beat * beatSeconds() * rate_)); }

void Song::render(const Sequence& seq, const Patch& patch, std::vector<float>& bus, uint32_t seed) const {
    // Gives each note a seed of its own, which depends on its place in the sequence; inserting a
    // note changes the seeds of those after it.
    uint32_t k = 0;
    for (const NoteEvent& e : seq.events())
        renderNote(patch, e.note, e.beats * beatSeconds(), e.velocity, rate_, bus, sampleAt(e.beat), seed + 7919u * ++k);
}

// ---- Buffers ----

void mixInto(std::vector<float>& dst, const std::vector<float>& src, float gain) {
    if (dst.size() < src.size()) dst.resize(src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[i] += src[i] * gain;
}

void duck(std::vector<float>& bus, double sampleRate, double beatSeconds, double depth, double recoverSeconds) {
    const double attack = 0.004;  // a gain step in one sample would click
    for (size_t i = 0; i < bus.size(); ++i) {
        double phase = std::fmod(static_cast<double>(i) / sampleRate, beatSeconds);
        double amount;
        if (phase < attack) {
            amount = phase / attack;
        } else {
            double x = clamp01((phase - attack) / recoverSeconds);
            // A smooth S-curve back to full volume: halfway through the recovery amount is 0.5, so
            // a depth of 0.6 lowers the gain to 0.7.
            amount = 1.0 - x * x * (3.0 - 2.0 * x);
        }
        // The ramp down at the start of a beat is the end of the previous beat's recovery,
        // so the curve is continuous from beat to beat.
        bus[i] *= static_cast<float>(1.0 - depth * amount);
    }
}

// Makes the buffer exactly loopSamples long. A shorter one is padded with silence, and a loop of 0
// empties it before the modulo below could divide by zero.
void foldLoop(std::vector<float>& s, size_t loopSamples) {
    if (loopSamples == 0 || s.size() <= loopSamples) {
        s.resize(loopSamples, 0.0f);
        return;
    }
    // Adds the tail to the start, so a repeat sounds as if the last notes rang on. With a loop of
    // 4 and 6 samples, s[4] goes to s[0] and s[5] to s[1]; a longer tail wraps again.
    for (size_t i = loopSamples; i < s.size(); ++i) s[i % loopSamples] += s[i];
    s.resize(loopSamples);
}

void normalize(std::vector<float>& s, double peakDb) {
    Levels l = measure(s);
    // A silent or empty buffer has no peak to scale from and stays as it is.
    if (l.peak <= 0) return;
    float g = static_cast<float>(fromDb(peakDb) / l.peak);
    for (float& x : s) x *= g;
}

void fadeIn(std::vector<float>& s, size_t samples) {
    samples = std::min(samples, s.size());
    // The first sample becomes 0 and full gain comes just after the ramp: 4 samples get 0, 0.25,
    // 0.5 and 0.75.
    for (size_t i = 0; i < samples; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(samples);
}

void fadeOut(std::vector<float>& s, size_t samples) {
    samples = std::min(samples, s.size());
    // The mirror image of fadeIn(), counted from the end, so the last sample becomes 0.
    for (size_t i = 0; i < samples; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(samples);
}

Levels measure(const std::vector<float>& s) {
    Levels l;
    double sq = 0;
    for (float x : s) {
        float a = std::abs(x);
        l.peak = std::max(l.peak, a);
        // Full scale itself already counts as clipped.
        if (a >= 1.0f) ++l.clipped;
        sq += static_cast<double>(x) * x;
    }
    if (!s.empty()) l.rms = static_cast<float>(std::sqrt(sq / static_cast<double>(s.size())));
    return l;
}

// The root mean square of the differences between neighbouring samples: 0, 1, 0 gives 1. Fewer
// than two samples have no difference, hence 0.
float typicalStep(const std::vector<float>& s) {
    if (s.size() < 2) return 0;
    double sq = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        double d = s[i] - s[i - 1];
        sq += d * d;
    }
    return static_cast<float>(std::sqrt(sq / static_cast<double>(s.size() - 1)));
}

}  // namespace zorv::synth
