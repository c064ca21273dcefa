// A small subtractive synthesiser for the game's sound content: band-limited oscillators,
// envelopes, a state-variable filter, echo and reverb, a note sequencer with a tempo,
// and the level measurements used to check what it renders.
//
// Everything is mono float samples in [-1, 1] at a caller-chosen rate (the content is
// rendered at 22050 Hz). Rendering is deterministic: noise and unison phases come from
// seeded generators, so the same program writes the same files on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::synth {

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); a fractional note is detuned.
double noteHz(double note);
// MIDI note number of a name such as "A4", "C#5", "Eb3" (C4 = 60). Throws
// std::invalid_argument on anything else.
int noteNumber(std::string_view name);
// Amplitude <-> decibels relative to full scale (1.0 = 0 dBFS); silence is -inf.
double toDb(double amplitude);
double fromDb(double db);

// White noise, uniform in [-1, 1), from a 32-bit xorshift generator.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    float next();
    // Uniform in [0, 1).
    double uniform();

private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// A periodic oscillator. The saw and square are band-limited with PolyBLEP corrections at
// their edges, so notes up to a few kHz stay clean even at 22050 Hz.
class Oscillator {
public:
    // phase in cycles, [0, 1).
    Oscillator(Wave wave, double sampleRate, double phase = 0);
    void setFrequency(double hz);
    // Duty cycle of the square, clamped to [0.05, 0.95]; 0.5 is a plain square.
    void setPulseWidth(double width);
    float next();

private:
    Wave wave_;
    double rate_;
    double phase_;
    double inc_ = 0;
    double width_ = 0.5;
};

// Attack, decay, sustain, release: times in seconds, sustain a level in [0, 1].
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

// Level of the envelope t seconds after the note started, for a note held gate seconds.
// The attack rises linearly; decay and release fall on a cubic curve (close to the
// exponential fall of an analogue envelope, but reaching exactly zero). Releasing during
// the attack or decay starts from the level reached, so the curve never jumps.
double envelopeAt(const Adsr& e, double t, double gate);
// Seconds from the start of a note held gate seconds until its envelope reaches zero.
inline double envelopeLength(const Adsr& e, double gate) { return gate + e.release; }

// Topology-preserving state-variable filter: 12 dB per octave, stable for any cutoff below
// Nyquist and for cutoffs that change every sample (filter sweeps).
class Svf {
public:
    enum class Mode { LowPass, BandPass, HighPass };
    explicit Svf(double sampleRate, Mode mode = Mode::LowPass);
    // cutoff in Hz (clamped to [10, 0.45 x rate]); q 0.5 is soft, 0.707 flat, 5+ a sharp peak.
    // The low- and high-pass outputs have unit gain in their pass band; the band-pass output
    // peaks at q times the input at the cutoff (a narrower band rings louder).
    void set(double cutoffHz, double q);
    float process(float x);

private:
    double rate_;
    Mode mode_;
    double g_ = 0, k_ = 1.414, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// First-order filter, 6 dB per octave: tone shaping and DC removal.
class OnePole {
public:
    OnePole(double sampleRate, double cutoffHz, bool highPass = false);
    float process(float x);

private:
    double a_;
    double z_ = 0;
    bool high_;
};

// Feedback echo. Returns the wet signal only; the repeats darken through a low-pass in the
// loop, as on a tape echo. feedback in [0, 0.95].
class Echo {
public:
    Echo(double sampleRate, double delaySeconds, double feedback, double toneHz = 3500);
    float process(float x);

private:
    std::vector<float> line_;
    size_t pos_ = 0;
    double feedback_;
    OnePole tone_;
};

// Mono room reverb: eight damped comb filters in parallel into four allpasses in series
// (the classic Schroeder-Moorer layout, delay lengths scaled to the sample rate). Returns
// the wet signal only. size and damping in [0, 1]; a larger size rings longer.
class Reverb {
public:
    Reverb(double sampleRate, double size, double damping);
    float process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_, damp_;
};

// One oscillator of a patch, tuned relative to the played note.
struct OscLayer {
    Wave wave = Wave::Saw;
    double semitones = 0;
    double cents = 0;
    float level = 1;
    double pulseWidth = 0.5;
};

// A sound: oscillators (optionally stacked in detuned unison) and noise, through a filter
// with its own envelope, shaped by the amplitude envelope.
struct Patch {
    std::vector<OscLayer> oscs = std::vector<OscLayer>(1);  // one plain saw
    int unison = 1;            // copies of every layer, spread evenly over +-unisonCents
    double unisonCents = 0;
    float noise = 0;           // white-noise level beside the oscillators
    Adsr amp;
    Svf::Mode filterMode = Svf::Mode::LowPass;
    double cutoffHz = 18000;   // filter cutoff with the envelope at zero
    double resonance = 0.707;  // filter q
    double filterEnvHz = 0;    // added to the cutoff at the filter envelope's peak
    Adsr filterEnv;
    double keyTrack = 0;       // 1: the cutoff moves an octave for every octave of the note
    double pitchEnvSemitones = 0;  // the note starts this far above its pitch...
    double pitchEnvSeconds = 0.05; // ...and falls back with this time constant (drums, zaps)
    double vibratoHz = 0;
    double vibratoCents = 0;
    double vibratoDelay = 0.2;     // seconds before the vibrato fades in
    double drive = 0;          // tanh saturation after the filter; 0 is clean
    float gain = 1;
};

// Adds one note of the patch to out, starting at sample start; the sound runs to the end of
// its release (out is grown if needed). note is a MIDI number, gate in seconds, velocity in
// [0, 1]. seed fixes the noise and the unison phases.
void renderNote(const Patch& patch, double note, double gateSeconds, float velocity, double sampleRate,
                std::vector<float>& out, size_t start, uint32_t seed);

// A note of a sequence: start and length in beats.
struct NoteEvent {
    double beat;
    double beats;
    double note;
    float velocity = 1;
};

// The notes of one instrument part.
class Sequence {
public:
    void add(double beat, double beats, double note, float velocity = 1);
    // One note per step of a step-sequencer row: 'X' accent (velocity 1), 'x' normal (0.75),
    // 'o' ghost (0.45), anything else a rest. stepBeats is the grid (0.25 = sixteenths),
    // gateBeats how long each note is held.
    void steps(double startBeat, double stepBeats, std::string_view row, double note, double gateBeats);
    // Notes written as "E5/1 r/0.5 G5/0.5 ..." (name / beats, "r" a rest), played legato.
    // Returns the beat after the last note. Throws std::invalid_argument on bad tokens.
    double melody(double startBeat, std::string_view notes, float velocity = 0.9f, double legato = 0.95);
    const std::vector<NoteEvent>& events() const { return events_; }

private:
    std::vector<NoteEvent> events_;
};

// Tempo and length of a piece of music and the buffers its parts are rendered into. A bus is
// the loop's length plus a tail for ringing notes and effects; foldLoop puts the tail back
// over the start, which is what the listener hears when the loop repeats.
class Song {
public:
    Song(double bpm, int beatsPerBar, int bars, double sampleRate, double tailSeconds);
    double beatSeconds() const { return 60.0 / bpm_; }
    double sampleRate() const { return rate_; }
    int beatsPerBar() const { return beatsPerBar_; }
    int bars() const { return bars_; }
    size_t loopSamples() const { return loop_; }
    // A silent buffer of loop + tail samples.
    std::vector<float> bus() const;
    size_t sampleAt(double beat) const;
    // Renders every note of seq with the patch into bus (adding).
    void render(const Sequence& seq, const Patch& patch, std::vector<float>& bus, uint32_t seed) const;

private:
    double bpm_;
    int beatsPerBar_;
    int bars_;
    double rate_;
    size_t loop_;
    size_t tail_;
};

// ---- buffer helpers ----
// dst += src * gain, over the shorter length.
void mixInto(std::vector<float>& dst, const std::vector<float>& src, float gain = 1);
// Runs each sample through fx (an Echo, Reverb, Svf, ...) and returns the output.
template <class Fx>
std::vector<float> processed(const std::vector<float>& in, Fx& fx) {
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = fx.process(in[i]);
    return out;
}
// The "pumping" of dance music: the gain dips by depth on every beat and recovers over
// recoverSeconds. It depends only on the position in the beat, so it repeats with the loop.
void duck(std::vector<float>& bus, double sampleRate, double beatSeconds, double depth, double recoverSeconds);
// Adds every sample at or after loopSamples onto position (i mod loopSamples) and cuts the
// buffer to loopSamples, so that the tail of the last bar sounds over the first bar.
void foldLoop(std::vector<float>& s, size_t loopSamples);
// Scales so that the peak is peakDb dBFS (no change to silence).
void normalize(std::vector<float>& s, double peakDb);
// Linear fades over the first and last samples (effects that must start and end at zero).
void fadeIn(std::vector<float>& s, size_t samples);
void fadeOut(std::vector<float>& s, size_t samples);

// Level measurements over a whole buffer.
struct Levels {
    float peak = 0;        // largest |sample|
    float rms = 0;
    size_t clipped = 0;    // samples at or beyond full scale
    double peakDb() const { return toDb(peak); }
    double rmsDb() const { return toDb(rms); }
};
Levels measure(const std::vector<float>& s);
// Root mean square of the sample-to-sample steps: the typical "slope" of the signal, used
// to judge whether the step across a loop's seam (last sample to first) stands out.
float typicalStep(const std::vector<float>& s);

}  // namespace zorv::synth
