// The synthesiser's building blocks: pitch, oscillators, envelopes, filters, effects,
// sequencing, the loop fold, and WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"
#include "support/engine_fixture.h"

namespace zorv::synth {
namespace {

// Being a double, it keeps products such as seconds * kRate in floating point. The tests below
// also rely on its value through literals: 2205 samples for 0.1 s, 11025 for half a second and
// 22050 for one second, so changing it means changing those too.
constexpr double kRate = 22050;

std::vector<float> sine(double hz, double seconds) {
    Oscillator o(Wave::Sine, kRate);
    o.setFrequency(hz);
    // The cast drops a fraction of a sample: 0.75 s gives 16537.5, so 16537 samples are made.
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (float& x : s) x = o.next();
    return s;
}

// Gain of a filter at one frequency, measured on a steady sine after the filter settles.
template <class F>
double gainAt(F filter, double hz) {
    auto in = sine(hz, 0.5);
    // The filter was taken by value, so this run leaves the caller's object as it was, and one
    // filter can be measured at several frequencies in turn.
    auto out = processed(in, filter);
    // Half a second is 11025 samples. Dropping the first 5000 from both signals leaves 6025 that
    // cover the same stretch of time, so the start-up transient does not colour the ratio.
    std::vector<float> a(in.begin() + 5000, in.end()), b(out.begin() + 5000, out.end());
    return measure(b).rms / measure(a).rms;
}

TEST(SynthPitch, NoteNamesAndFrequencies) {
    // The numbering is MIDI's: C4 is 60 and each octave adds 12, so Eb3 is 48 + 3 = 51 and G9 is
    // 120 + 7 = 127, the top of the range. Pitch follows from A4 = 440 Hz, so C#5, four semitones
    // up, is 440 * 2^(4/12) = 554.365 Hz.
    struct Case {
        const char* name;
        int note;
        double hz;
    } cases[] = {{"A4", 69, 440.0}, {"C4", 60, 261.626}, {"C#5", 73, 554.365},
                 {"Eb3", 51, 155.563}, {"A0", 21, 27.5}, {"G9", 127, 12543.85}};
    for (const Case& c : cases) {
        EXPECT_EQ(noteNumber(c.name), c.note) << c.name;
        EXPECT_NEAR(noteHz(c.note), c.hz, 0.01) << c.name;
    }
    // In turn: nothing at all, an unknown letter, a missing octave, an accidental without an
    // octave, a stray character before the octave and one after it. The last case means the whole
    // string has to be consumed, not just a valid prefix.
    for (const char* bad : {"", "H4", "A", "A#", "Cx4", "C4x"}) EXPECT_THROW(noteNumber(bad), std::invalid_argument) << bad;
}

TEST(SynthOscillator, EveryWaveRunsAtItsFrequencyWithinFullScale) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        for (double hz : {110.0, 440.0, 3000.0}) {
            Oscillator o(w, kRate);
            o.setFrequency(hz);
            int rising = 0;
            // This first sample is taken outside the loop, which therefore starts at 1. Together
            // they cover exactly one second, so the number of rising crossings can be compared
            // directly with the frequency in Hz.
            float prev = o.next(), peak = std::abs(prev);
            double sum = 0;
            for (int i = 1; i < kRate; ++i) {
                float x = o.next();
                // Count upward crossings of zero; the saw's only crossing per cycle is rising.
                if (prev < 0 && x >= 0) ++rising;
                peak = std::max(peak, std::abs(x));
                sum += x;
                prev = x;
            }
            // The one-second window may open or close next to a crossing, so the count may be off
            // by up to two.
            EXPECT_NEAR(rising, hz, 2) << int(w) << " at " << hz;
            EXPECT_LT(peak, 1.2f) << int(w) << " at " << hz;  // PolyBLEP overshoot stays small
            EXPECT_NEAR(sum / kRate, 0.0, 0.02) << int(w) << " at " << hz;
        }
    }
}

TEST(SynthOscillator, NarrowPulsesHaveNoDcOffset) {
    Oscillator o(Wave::Square, kRate);
    o.setFrequency(220);
    // A plain pulse between -1 and 1 that spends a fifth of its cycle on one side averages 0.6
    // away from zero (0.2 - 0.8 = -0.6), so the mean checked below can only pass if that offset is
    // taken out.
    o.setPulseWidth(0.2);
    double sum = 0;
    for (int i = 0; i < kRate; ++i) sum += o.next();
    EXPECT_NEAR(sum / kRate, 0.0, 0.02);
}

TEST(SynthEnvelope, ShapeAndContinuity) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.3 s. With the gate held for 1 s the
    // level is 0.5 halfway up the attack, 1 at 0.1 s, 0.5 from 0.3 s until the gate ends, and 0 at
    // 1.0 + 0.3 = 1.3 s.
    Adsr e{0.1, 0.2, 0.5, 0.3};
    EXPECT_EQ(envelopeAt(e, -0.01, 1.0), 0.0);
    EXPECT_NEAR(envelopeAt(e, 0.05, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(envelopeAt(e, 0.1, 1.0), 1.0, 1e-9);
    EXPECT_NEAR(envelopeAt(e, 0.3, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(envelopeAt(e, 0.9, 1.0), 0.5, 1e-9);
    EXPECT_EQ(envelopeAt(e, 1.3, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(envelopeLength(e, 1.0), 1.3);
    // Released in the attack, in the decay, and in the sustain: never a jump at the release.
    for (double gate : {0.05, 0.15, 0.6}) {
        // The two readings lie a microsecond either side of the release. The attack climbs 10 per
        // second, so it moves only 1e-5 in that time; the tolerance of 1e-4 lets the slope through
        // but not a jump.
        double before = envelopeAt(e, gate - 1e-6, gate), after = envelopeAt(e, gate + 1e-6, gate);
        EXPECT_NEAR(before, after, 1e-4) << gate;
        double prev = envelopeAt(e, gate, gate);
        for (double t = gate + 0.001; t < gate + 0.3; t += 0.001) {
            double v = envelopeAt(e, t, gate);
            EXPECT_LE(v, prev + 1e-12) << "release must only fall, gate " << gate << " t " << t;
            prev = v;
        }
    }
}

TEST(SynthFilter, PassAndStopBands) {
    struct Case {
        Svf::Mode mode;
        double pass, stop;
    } cases[] = {{Svf::Mode::LowPass, 100, 5000}, {Svf::Mode::HighPass, 5000, 100}};
    for (const Case& c : cases) {
        Svf f(kRate, c.mode);
        // A q of 0.707 gives no resonant bump, so the pass band stays near 1. The stop frequencies
        // are about seven times away from the cutoff, where a second-order slope leaves roughly
        // 1/49 = 0.02, under the 0.05 limit.
        f.set(700, 0.707);
        EXPECT_NEAR(gainAt(f, c.pass), 1.0, 0.05);
        EXPECT_LT(gainAt(f, c.stop), 0.05);
    }
    // The band-pass output peaks at q times the input, at the cutoff.
    Svf band(kRate, Svf::Mode::BandPass);
    band.set(1000, 2.0);
    const double peak = gainAt(band, 1000);
    EXPECT_NEAR(peak, 2.0, 0.1);
    EXPECT_LT(gainAt(band, 150), 0.1 * peak);
    EXPECT_LT(gainAt(band, 7000), 0.1 * peak);
    // A cutoff at or past Nyquist is clamped, not unstable.
    Svf high(kRate, Svf::Mode::LowPass);
    // Nyquist is 11025 Hz at this rate. The high q makes the filter ring, hence the loose bound of
    // 50 below: the test is for runaway output, not for an exact gain.
    high.set(50000, 10);
    auto out = processed(sine(9000, 0.5), high);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x) && std::abs(x) < 50; }));

    // A constant input is the lowest frequency there is, so this filter has to remove it. At 30 Hz
    // the time constant is about 5 ms, and one second leaves ample time for the step at the start
    // to die out.
    OnePole dcBlock(kRate, 30, true);
    std::vector<float> dc(22050, 0.5f);
    auto blocked = processed(dc, dcBlock);
    EXPECT_LT(std::abs(blocked.back()), 1e-3);
}

TEST(SynthEffects, EchoRepeatsAtItsDelayAndFades) {
    // A delay of 0.1 s is 2205 samples, the d used below. The impulse at sample 0 must therefore
    // come back at index 2205 and not one sample sooner.
    Echo echo(kRate, 0.1, 0.5, 20000);
    std::vector<float> in(22050, 0.0f);
    in[0] = 1.0f;
    auto out = processed(in, echo);
    const size_t d = 2205;
    EXPECT_EQ(out[d - 1], 0.0f);
    EXPECT_NEAR(out[d], 1.0f, 1e-6);
    // Summing over a whole delay period catches a repeat even if it is spread over several
    // samples. The caller must keep from + d within the output; the furthest window ends at 4 *
    // 2205 = 8820 of 22050.
    auto energy = [&](size_t from) {
        double e = 0;
        for (size_t i = from; i < from + d; ++i) e += out[i] * out[i];
        return e;
    };
    EXPECT_GT(energy(d), energy(2 * d));
    EXPECT_GT(energy(2 * d), energy(3 * d));
    EXPECT_GT(energy(2 * d), 0.0);
}

TEST(SynthEffects, ReverbRingsAndDiesAway) {
    Reverb reverb(kRate, 0.8, 0.4);
    // Six seconds, because the last window measured below ends at exactly 6.0 s, the end of the
    // buffer.
    std::vector<float> in(static_cast<size_t>(kRate * 6), 0.0f);
    in[0] = 1.0f;
    auto out = processed(in, reverb);
    auto rms = [&](double from, double to) {
        std::vector<float> part(out.begin() + static_cast<long>(from * kRate), out.begin() + static_cast<long>(to * kRate));
        return measure(part).rms;
    };
    EXPECT_GT(rms(0, 0.5), 0.0f);
    EXPECT_LT(rms(5.5, 6.0), rms(0, 0.5) * 0.01f);  // more than 40 dB down after 5.5 s
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }));
}

TEST(SynthNotes, ANoteStartsFromSilenceAndEndsAfterItsRelease) {
    Patch p;
    p.oscs = {OscLayer{Wave::Saw}};
    p.unison = 3;
    p.unisonCents = 10;
    p.amp = {0.01, 0.1, 0.6, 0.2};
    p.cutoffHz = 2000;
    std::vector<float> out;
    // The buffer starts empty and is grown by the call. The note begins at sample 100 and lasts
    // its 0.5 s gate plus the 0.2 s release, which is where the 0.7 s in the size check comes
    // from.
    renderNote(p, 60, 0.5, 1.0f, kRate, out, 100, 7);
    EXPECT_EQ(out.size(), 100 + static_cast<size_t>(std::ceil(0.7 * kRate)));
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 100, [](float x) { return x == 0.0f; }));
    EXPECT_LT(std::abs(out[100]), 1e-3f);
    EXPECT_LT(std::abs(out.back()), 1e-3f);
    EXPECT_GT(measure(out).rms, 0.05f);
    // Deterministic per seed; another seed changes the unison phases.
    std::vector<float> same, other;
    renderNote(p, 60, 0.5, 1.0f, kRate, same, 100, 7);
    renderNote(p, 60, 0.5, 1.0f, kRate, other, 100, 8);
    EXPECT_EQ(out, same);
    EXPECT_NE(out, other);
}

TEST(SynthSequence, StepsAndMelodies) {
    Sequence s;
    // Starting at beat 4, each character takes a quarter beat and a dot is a rest. The x at
    // position 2 lands on 4 + 2 * 0.25 = 4.5, and the letter sets the velocity: X 1.0, x 0.75, o
    // 0.45.
    s.steps(4, 0.25, "X.x.o...", 36, 0.1);
    ASSERT_EQ(s.events().size(), 3u);
    EXPECT_DOUBLE_EQ(s.events()[1].beat, 4.5);
    EXPECT_FLOAT_EQ(s.events()[0].velocity, 1.0f);
    EXPECT_FLOAT_EQ(s.events()[1].velocity, 0.75f);
    EXPECT_FLOAT_EQ(s.events()[2].velocity, 0.45f);

    Sequence m;
    // The E5 runs from beat 8 to 9.5, the rest moves on to 10 without adding an event, and the G5
    // fills 10 to 12. The returned value is the beat where the melody ends.
    double end = m.melody(8, "E5/1.5 r/0.5 G5/2", 0.9f, 1.0);
    EXPECT_DOUBLE_EQ(end, 12);
    ASSERT_EQ(m.events().size(), 2u);
    EXPECT_EQ(m.events()[1].note, 79);
    EXPECT_DOUBLE_EQ(m.events()[1].beat, 10);
    EXPECT_DOUBLE_EQ(m.events()[1].beats, 2);
    // A missing length, a zero length, a length that is not a number and an unknown note name are
    // all refused.
    for (const char* bad : {"E5", "E5/0", "E5/x", "Q5/1"}) EXPECT_THROW(Sequence().melody(0, bad), std::invalid_argument) << bad;
}

TEST(SynthSong, LoopLengthIsWholeBarsAndTheTailFoldsOntoTheStart) {
    // At 120 beats a minute, two bars of four beats last 4 s. The final argument adds a 1 s tail
    // to the bus beyond the loop, room for notes that ring past its end.
    Song song(120, 4, 2, kRate, 1.0);
    EXPECT_EQ(song.loopSamples(), 88200u);  // 8 beats of 0.5 s
    EXPECT_EQ(song.bus().size(), 88200u + 22050u);
    EXPECT_EQ(song.sampleAt(1), 11025u);

    std::vector<float> s = {1, 2, 3, 4, 10, 20, 30, 40, 100};
    // Each sample past the loop length is added at its index modulo 4, and the buffer is cut to 4.
    // The tail here is longer than the loop, so it wraps twice: 1 + 10 + 100 = 111.
    foldLoop(s, 4);
    EXPECT_EQ(s, (std::vector<float>{111, 22, 33, 44}));

    // A note held over the loop's end continues, after the fold, at the start: what a
    // listener hears when the loop repeats. Folded, the seam is as smooth as the note.
    Patch p;
    p.oscs = {OscLayer{Wave::Sine}};
    p.amp = {0.01, 0, 1, 0.3};
    Sequence late;
    // Held from beat 7 to beat 9, the note passes the 8-beat loop end by 0.5 s. With its 0.3 s
    // release it still fits in the 1 s tail.
    late.add(7, 2, 57);
    std::vector<float> bus = song.bus();
    song.render(late, p, bus, 1);
    foldLoop(bus, song.loopSamples());
    // Nothing is played before beat 7, so sound this early can only have come from the fold.
    EXPECT_GT(std::abs(bus[100]), 0.0f);
    EXPECT_LT(std::abs(bus.front() - bus.back()), 3 * typicalStep(bus) + 1e-6f);
}

TEST(SynthSong, DuckingDipsOnTheBeatAndRecoversWithoutSteps) {
    std::vector<float> s(22050, 1.0f);
    // The input is all ones, so the buffer afterwards holds the gain itself. A depth of 0.6 leaves
    // 0.4 at the bottom of each dip, and beats are 0.5 s, or 11025 samples, apart.
    duck(s, kRate, 0.5, 0.6, 0.2);
    EXPECT_NEAR(s[0], 1.0f, 1e-6);
    EXPECT_NEAR(s[static_cast<size_t>(0.004 * kRate)], 0.4f, 0.01);
    EXPECT_NEAR(s[static_cast<size_t>(0.3 * kRate)], 1.0f, 1e-6);
    EXPECT_NEAR(s[11025 + static_cast<size_t>(0.004 * kRate)], 0.4f, 0.01);  // every beat
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    // A fall of 0.6 spread over the 88 samples of 4 ms averages about 0.007 a sample, within the
    // limit; an instant drop would show up as 0.6.
    EXPECT_LT(maxStep, 0.01f);
}

TEST(SynthLevels, MeasureNormalizeAndFades) {
    std::vector<float> s = sine(440, 1.0);
    Levels l = measure(s);
    EXPECT_NEAR(l.peak, 1.0f, 1e-3);
    // A full-scale sine has an RMS of 1/sqrt(2), which is -3.01 dB.
    EXPECT_NEAR(l.rmsDb(), -3.01, 0.05);
    Levels over = measure({0.5f, -1.0f, 1.2f, 0.1f});
    // Both -1.0 and 1.2 count: a sample exactly at full scale is already taken as clipped,
    // whatever its sign.
    EXPECT_EQ(over.clipped, 2u);
    EXPECT_FLOAT_EQ(over.peak, 1.2f);
    normalize(s, -6.0);
    EXPECT_NEAR(measure(s).peakDb(), -6.0, 1e-3);
    fadeIn(s, 1000);
    fadeOut(s, 1000);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    std::vector<float> silent(100, 0.0f);
    // Silence has no peak to scale up to the target, so it has to stay silent.
    normalize(silent, 0);
    EXPECT_EQ(measure(silent).peak, 0.0f);
}

TEST(WavFile, RoundTripAndHeaderLength) {
    zorv::test::TempContent dir;
    auto path = dir.root() / "audio" / "t.wav";
    std::vector<float> s = sine(300, 0.75);
    normalize(s, -1);
    s[10] = 3.0f;  // out of range: clamped, not wrapped
    std::string error;
    ASSERT_TRUE(zorv::writeWav(path, s, 22050, &error)) << error;
    zorv::WavData w;
    ASSERT_TRUE(zorv::readWav(path, w, &error)) << error;
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    ASSERT_EQ(w.samples.size(), s.size());
    // The largest 16-bit value is 32767 and reading divides by 32768, so a clamped sample comes
    // back just below 1.
    EXPECT_NEAR(w.samples[10], 32767.0f / 32768.0f, 1e-6);
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 10) continue;
        // The tolerance is about two 16-bit steps, which covers the rounding of the round trip.
        ASSERT_NEAR(w.samples[i], s[i], 1.0 / 16000) << i;
    }
    // 16537 samples at 22050 Hz are 0.74998 s, so the tolerance has to allow for the half sample
    // lost to truncation.
    EXPECT_NEAR(zorv::audioFileLength(path), 0.75, 1e-4);

    EXPECT_FALSE(zorv::writeWav(dir.root() / "no" / "such" / "dir.wav", s, 22050, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(zorv::readWav(dir.root() / "missing.wav", w, &error));
    // The RIFF and WAVE marks are in their places but no valid chunk follows, so checking the
    // marks alone would not be enough. The temporary stream closes at the end of the statement, so
    // the text is on disk before the read.
    std::ofstream(dir.root() / "text.wav") << "RIFF....WAVEjunk";
    EXPECT_FALSE(zorv::readWav(dir.root() / "text.wav", w, &error));
}

}  // namespace
}  // namespace zorv::synth
