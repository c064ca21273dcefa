// Writes the game's sound content into content/audio/: four effects and three music loops,
// all rendered by our synthesiser (src/platform/audio/synth.h), mono 16-bit at 22050 Hz.
//
//   make_sounds [OUTPUT_DIR]      (default: the source tree's content/audio)
//
// The output is deterministic: running it again writes the same bytes. For every file it
// prints the length, peak and RMS level, and for the loops the step across the loop seam
// against the signal's typical sample-to-sample step (a seam click shows as a large ratio).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"

using namespace zorv::synth;

namespace {

constexpr int kRate = 22050;

std::vector<int> notes(const std::string& names) {
    std::vector<int> out;
    std::istringstream in(names);
    std::string n;
    while (in >> n) out.push_back(noteNumber(n));
    return out;
}

// ---------------------------------------------------------------------------------------
// Instruments shared by the three loops.

Patch kickPatch() {
    Patch p;
    p.oscs = {OscLayer{Wave::Sine}};
    p.amp = {0.001, 0.42, 0.0, 0.04};
    p.pitchEnvSemitones = 30;  // the thump: starts ~5.6x higher and falls in a few ms
    p.pitchEnvSeconds = 0.03;
    p.drive = 0.8;
    p.gain = 0.6f;
    return p;
}

Patch kickClickPatch() {
    Patch p;
    p.oscs = {};
    p.noise = 1;
    p.filterMode = Svf::Mode::HighPass;
    p.cutoffHz = 2500;
    p.amp = {0.0005, 0.012, 0.0, 0.005};
    p.gain = 0.35f;
    return p;
}

Patch snareBodyPatch() {
    Patch p;
    p.oscs = {OscLayer{Wave::Triangle}};
    p.amp = {0.001, 0.11, 0.0, 0.03};
    p.pitchEnvSemitones = 7;
    p.pitchEnvSeconds = 0.02;
    p.gain = 1.2f;
    return p;
}

Patch snareNoisePatch() {
    Patch p;
    p.oscs = {};
    p.noise = 1;
    p.filterMode = Svf::Mode::BandPass;
    p.cutoffHz = 2400;
    p.resonance = 0.6;
    p.amp = {0.001, 0.2, 0.0, 0.05};
    p.gain = 1.8f;
    return p;
}

Patch hatPatch(double decay) {
    Patch p;
    p.oscs = {};
    p.noise = 1;
    p.filterMode = Svf::Mode::HighPass;
    p.cutoffHz = 7000;
    p.resonance = 0.8;
    p.amp = {0.0008, decay, 0.0, 0.02};
    p.gain = 0.8f;
    return p;
}

Patch crashPatch() {
    Patch p;
    p.oscs = {};
    p.noise = 1;
    p.filterMode = Svf::Mode::HighPass;
    p.cutoffHz = 4500;
    p.amp = {0.002, 1.8, 0.0, 0.3};
    p.gain = 0.22f;
    return p;
}

// A slow noise swell into the next downbeat.
Patch riserPatch() {
    Patch p;
    p.oscs = {};
    p.noise = 1;
    p.filterMode = Svf::Mode::BandPass;
    p.cutoffHz = 400;
    p.resonance = 2.5;
    p.filterEnvHz = 6000;
    p.filterEnv = {1.9, 0.1, 1.0, 0.1};
    p.amp = {1.9, 0.1, 1.0, 0.08};
    p.gain = 0.3f;
    return p;
}

Patch bassPatch(double cutoff, double envHz) {
    Patch p;
    p.oscs = {OscLayer{Wave::Saw, 0, 0, 0.8f}, OscLayer{Wave::Square, -12, 0, 0.6f}};
    p.amp = {0.003, 0.18, 0.7, 0.06};
    p.cutoffHz = cutoff;
    p.resonance = 1.1;
    p.filterEnvHz = envHz;
    p.filterEnv = {0.002, 0.14, 0.0, 0.05};
    p.drive = 0.6;
    p.gain = 0.6f;
    return p;
}

Patch padPatch(double cutoff) {
    Patch p;
    p.oscs = {OscLayer{Wave::Saw, 0, 0, 0.7f}, OscLayer{Wave::Saw, 12, 4, 0.3f}};
    p.unison = 5;
    p.unisonCents = 14;
    p.amp = {0.6, 1.2, 0.8, 1.4};
    p.cutoffHz = cutoff;
    p.resonance = 0.9;
    p.filterEnvHz = cutoff * 0.8;
    p.filterEnv = {1.2, 1.5, 0.4, 1.2};
    p.gain = 0.25f;
    return p;
}

Patch pluckPatch(double cutoff, double envHz, double decay) {
    Patch p;
    p.oscs = {OscLayer{Wave::Square, 0, 0, 0.6f, 0.3}, OscLayer{Wave::Saw, 12, -5, 0.25f}};
    p.amp = {0.002, decay, 0.0, 0.08};
    p.cutoffHz = cutoff;
    p.resonance = 1.6;
    p.filterEnvHz = envHz;
    p.filterEnv = {0.001, decay * 0.5, 0.0, 0.05};
    p.keyTrack = 0.5;
    p.gain = 0.65f;
    return p;
}

Patch bellPatch() {
    Patch p;
    p.oscs = {OscLayer{Wave::Sine, 0, 0, 0.7f}, OscLayer{Wave::Sine, 19, 3, 0.25f}, OscLayer{Wave::Triangle, 12, 0, 0.25f}};
    p.amp = {0.002, 0.7, 0.0, 0.3};
    p.gain = 0.55f;
    return p;
}

Patch leadPatch(double cutoff) {
    Patch p;
    p.oscs = {OscLayer{Wave::Saw, 0, 0, 0.7f}, OscLayer{Wave::Square, -12, 0, 0.25f, 0.45}};
    p.unison = 3;
    p.unisonCents = 9;
    p.amp = {0.02, 0.3, 0.85, 0.25};
    p.cutoffHz = cutoff;
    p.resonance = 1.0;
    p.filterEnvHz = cutoff * 0.6;
    p.filterEnv = {0.01, 0.4, 0.3, 0.3};
    p.vibratoHz = 5.2;
    p.vibratoCents = 16;
    p.vibratoDelay = 0.25;
    p.gain = 0.45f;
    return p;
}

// ---------------------------------------------------------------------------------------
// Parts.

struct Chord {
    int bass;               // root for the bass line
    std::vector<int> pad;   // pad voicing
    std::vector<int> arp;   // tones the arpeggio cycles through
};

// Arpeggio over a chord: order indexes the chord's arp tones; the first step of every beat
// is accented so the pattern grooves rather than drones.
void arpeggio(Sequence& s, double startBeat, double beats, double stepBeats, const std::vector<int>& tones,
              const std::vector<int>& order, double gateBeats, float velocity) {
    int steps = static_cast<int>(std::lround(beats / stepBeats));
    for (int i = 0; i < steps; ++i) {
        double beat = startBeat + i * stepBeats;
        bool onBeat = std::fmod(beat, 1.0) < 1e-6;
        int tone = tones[static_cast<size_t>(order[static_cast<size_t>(i) % order.size()]) % tones.size()];
        s.add(beat, gateBeats, tone, onBeat ? velocity : velocity * 0.72f);
    }
}

struct Mix {
    std::vector<float> dry;     // straight to the master
    std::vector<float> reverb;  // send to the reverb
    std::vector<float> echo;    // send to the echo (which feeds the reverb a little)
};

void send(Mix& m, const std::vector<float>& part, float dry, float reverb, float echo) {
    mixInto(m.dry, part, dry);
    if (reverb > 0) mixInto(m.reverb, part, reverb);
    if (echo > 0) mixInto(m.echo, part, echo);
}

// Effects, the fold of the tail onto the start, and the master stage. Every filter and
// effect runs before the fold: they are linear, so the folded result is exactly what the
// repeating loop sounds like, the state carried across the seam included. The master stage
// (a gentle saturation, then a peak of -1 dBFS) has no memory, so it may follow the fold.
std::vector<float> master(const Song& song, Mix& m, double reverbSize, double echoBeats, double echoFeedback) {
    std::vector<float> out = song.bus();
    mixInto(out, m.dry);
    Echo echo(kRate, echoBeats * song.beatSeconds(), echoFeedback, 3000);
    std::vector<float> echoed = processed(m.echo, echo);
    mixInto(out, echoed, 0.55f);
    mixInto(m.reverb, echoed, 0.3f);
    Reverb reverb(kRate, reverbSize, 0.45);
    std::vector<float> wet = processed(m.reverb, reverb);
    // Keep the low end out of the reverb: a booming tail muddies the bass line.
    OnePole lowCut(kRate, 180, true);
    wet = processed(wet, lowCut);
    mixInto(out, wet, 0.6f);
    // Sub-sonic rumble (the sub-octave of the lowest bass notes) only eats headroom.
    OnePole rumble1(kRate, 35, true), rumble2(kRate, 35, true);
    out = processed(out, rumble1);
    out = processed(out, rumble2);
    // Whatever still rings at the very end of the tail fades rather than stops.
    fadeOut(out, static_cast<size_t>(kRate * 1.5));
    foldLoop(out, song.loopSamples());
    normalize(out, 0.0);
    const double k = 1.4;
    for (float& x : out) x = static_cast<float>(std::tanh(k * x) / std::tanh(k));
    normalize(out, -1.0);
    return out;
}

void drums(const Song& song, Mix& m, const std::vector<std::pair<int, std::string>>& kicks,
           const std::vector<std::pair<int, std::string>>& snares, const std::vector<std::pair<int, std::string>>& hats,
           const std::vector<std::pair<int, std::string>>& openHats, float snareVerb) {
    // Each entry: bar number (from 0) and a 16-step row for that bar.
    Sequence kick, snare, hat, open;
    const double bar = song.beatsPerBar();
    for (auto& [b, row] : kicks) kick.steps(b * bar, 0.25, row, 31, 0.2);
    for (auto& [b, row] : snares) snare.steps(b * bar, 0.25, row, 55, 0.1);
    for (auto& [b, row] : hats) hat.steps(b * bar, 0.25, row, 60, 0.05);
    for (auto& [b, row] : openHats) open.steps(b * bar, 0.25, row, 60, 0.1);
    std::vector<float> k = song.bus(), s = song.bus(), h = song.bus();
    song.render(kick, kickPatch(), k, 11);
    song.render(kick, kickClickPatch(), k, 12);
    song.render(snare, snareBodyPatch(), s, 13);
    song.render(snare, snareNoisePatch(), s, 14);
    song.render(hat, hatPatch(0.035), h, 15);
    song.render(open, hatPatch(0.22), h, 16);
    send(m, k, 1.0f, 0.0f, 0.0f);
    send(m, s, 0.8f, snareVerb, 0.0f);
    send(m, h, 0.7f, 0.08f, 0.0f);
}

std::vector<std::pair<int, std::string>> everyBar(int from, int to, const std::string& row) {
    std::vector<std::pair<int, std::string>> v;
    for (int b = from; b < to; ++b) v.emplace_back(b, row);
    return v;
}

void append(std::vector<std::pair<int, std::string>>& a, const std::vector<std::pair<int, std::string>>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

// ---------------------------------------------------------------------------------------
// The menu loop: A minor, 100 BPM, 16 bars, two bars per chord. Dreamy: slow pads, an
// eighth-note arpeggio through a dotted-eighth echo, a soft pulsing bass; drums light in
// the first half, a lead melody in the second.

std::vector<float> musicMenu() {
    Song song(100, 4, 16, kRate, 8.0);
    const std::vector<Chord> prog = {
        {noteNumber("A1"), notes("A3 C4 E4 G4"), notes("A4 C5 E5 G5")},
        {noteNumber("F1"), notes("F3 A3 C4 E4"), notes("F4 A4 C5 E5")},
        {noteNumber("C2"), notes("G3 C4 E4 G4"), notes("G4 C5 E5 G5")},
        {noteNumber("G1"), notes("G3 B3 D4 G4"), notes("G4 B4 D5 G5")},
    };
    Sequence pad, bass, arp, lead;
    for (int b = 0; b < 16; b += 2) {
        const Chord& c = prog[static_cast<size_t>((b / 2) % 4)];
        double beat = b * 4.0;
        for (int n : c.pad) pad.add(beat, 7.6, n, 0.8f);
        // Eighth-note pulse on the root, the octave on the last eighth of each bar.
        for (int e = 0; e < 16; ++e) bass.add(beat + e * 0.5, 0.4, c.bass + 12 * (e % 8 == 7 ? 2 : 1), e % 2 ? 0.6f : 0.85f);
        arpeggio(arp, beat, 8, 0.5, c.arp, {0, 1, 2, 3, 2, 1, 2, 1}, 0.3, b >= 8 ? 0.9f : 0.7f);
    }
    double at = 8 * 4.0;
    at = lead.melody(at, "E5/1.5 D5/0.5 C5/1 D5/1 E5/2 G5/1 E5/1");
    at = lead.melody(at, "A5/1.5 G5/0.5 F5/1 E5/1 C5/3 r/1");
    at = lead.melody(at, "E5/1.5 D5/0.5 C5/1 G4/1 C5/2 E5/1 G5/1");
    at = lead.melody(at, "D5/1.5 B4/0.5 G4/1 B4/1 D5/3 r/1");

    Mix m{song.bus(), song.bus(), song.bus()};
    std::vector<float> p = song.bus(), bs = song.bus(), a = song.bus(), l = song.bus();
    song.render(pad, padPatch(1400), p, 21);
    song.render(bass, bassPatch(220, 900), bs, 22);
    song.render(arp, pluckPatch(900, 2600, 0.28), a, 23);
    song.render(lead, leadPatch(2200), l, 24);
    duck(p, kRate, song.beatSeconds(), 0.25, 0.35);
    duck(bs, kRate, song.beatSeconds(), 0.3, 0.3);
    send(m, p, 0.8f, 0.6f, 0.0f);
    send(m, bs, 0.75f, 0.0f, 0.0f);
    send(m, a, 0.55f, 0.25f, 0.5f);
    send(m, l, 0.6f, 0.45f, 0.3f);

    auto kicks = everyBar(0, 8, "X.......X.......");
    append(kicks, everyBar(8, 16, "X.......X.....x."));
    auto snares = everyBar(8, 16, "....X.......X...");
    auto hats = everyBar(0, 8, "..o...o...o...o.");
    append(hats, everyBar(8, 16, "o.x.o.x.o.x.o.xo"));
    drums(song, m, kicks, snares, hats, {}, 0.7f);
    return master(song, m, 0.85, 0.75, 0.45);
}

// ---------------------------------------------------------------------------------------
// The level loop: F minor, 120 BPM, 24 bars, one bar per chord (Fm Db Ab Eb). Driving:
// four-on-the-floor, an octave-jumping eighth bass, sixteenth arpeggio, pumping pads; a lead
// in bars 9-16, long counter notes in 17-24, a riser into the top of the loop.

std::vector<float> musicLevel() {
    Song song(120, 4, 24, kRate, 8.0);
    const std::vector<Chord> prog = {
        {noteNumber("F2"), notes("F3 Ab3 C4 F4"), notes("F4 Ab4 C5 F5")},
        {noteNumber("Db2"), notes("F3 Ab3 Db4 F4"), notes("F4 Ab4 Db5 F5")},
        {noteNumber("Ab1"), notes("Eb3 Ab3 C4 Eb4"), notes("Eb4 Ab4 C5 Eb5")},
        {noteNumber("Eb2"), notes("Eb3 G3 Bb3 Eb4"), notes("Eb4 G4 Bb4 Eb5")},
    };
    Sequence pad, bass, arp, lead, counter;
    for (int b = 0; b < 24; ++b) {
        const Chord& c = prog[static_cast<size_t>(b % 4)];
        double beat = b * 4.0;
        if (b >= 4) for (int n : c.pad) pad.add(beat, 3.8, n, b >= 16 ? 0.95f : 0.7f);
        for (int e = 0; e < 8; ++e) bass.add(beat + e * 0.5, 0.38, c.bass + (e % 2 ? 12 : 0), e % 2 ? 0.7f : 1.0f);
        std::vector<int> order = b >= 16 ? std::vector<int>{0, 2, 1, 3, 2, 1, 3, 0} : std::vector<int>{0, 1, 2, 3};
        arpeggio(arp, beat, 4, 0.25, c.arp, order, 0.18, 0.8f);
    }
    double at = 8 * 4.0;
    at = lead.melody(at, "C5/1 Ab4/0.5 C5/0.5 F5/1 Eb5/1");
    at = lead.melody(at, "F5/1.5 Eb5/0.5 Db5/1 C5/1");
    at = lead.melody(at, "Eb5/1 C5/0.5 Eb5/0.5 Ab5/1 G5/1");
    at = lead.melody(at, "G5/1.5 F5/0.5 Eb5/1 Bb4/1");
    at = lead.melody(at, "C5/1 Ab4/0.5 C5/0.5 F5/1 G5/1");
    at = lead.melody(at, "Ab5/1.5 G5/0.5 F5/1 Db5/1");
    at = lead.melody(at, "C6/1 Bb5/0.5 Ab5/0.5 Eb5/2");
    at = lead.melody(at, "G5/3 r/1");
    counter.melody(16 * 4.0, "C5/4 Db5/4 Eb5/4 G5/2 Bb5/2 Ab5/4 F5/4 Eb5/4 G5/2 F5/2", 0.8f, 0.98);

    Mix m{song.bus(), song.bus(), song.bus()};
    std::vector<float> p = song.bus(), bs = song.bus(), a = song.bus(), l = song.bus();
    song.render(pad, padPatch(1800), p, 31);
    song.render(bass, bassPatch(260, 1400), bs, 32);
    song.render(arp, pluckPatch(1200, 3200, 0.16), a, 33);
    song.render(lead, leadPatch(2600), l, 34);
    song.render(counter, leadPatch(1800), l, 35);
    duck(p, kRate, song.beatSeconds(), 0.5, 0.3);
    duck(bs, kRate, song.beatSeconds(), 0.45, 0.22);
    duck(a, kRate, song.beatSeconds(), 0.3, 0.25);
    send(m, p, 0.75f, 0.5f, 0.0f);
    send(m, bs, 0.7f, 0.0f, 0.0f);
    send(m, a, 0.5f, 0.2f, 0.4f);
    send(m, l, 0.6f, 0.4f, 0.35f);

    const std::string fill = "....X.......X.xX";
    auto kicks = everyBar(0, 24, "X...X...X...X...");
    std::vector<std::pair<int, std::string>> snares;
    for (int b = 0; b < 24; ++b) snares.emplace_back(b, b % 8 == 7 ? fill : "....X.......X...");
    auto hats = everyBar(0, 8, "x.o.x.o.x.o.x.o.");
    append(hats, everyBar(8, 24, "xoXoxoXoxoXoxoXo"));
    auto openHats = everyBar(8, 24, "..x...x...x...x.");
    drums(song, m, kicks, snares, hats, openHats, 0.9f);

    // A crash on the first downbeat (also the downbeat after every pass of the loop) and a
    // riser through the last bar into it.
    Sequence crash, riser;
    crash.add(0, 0.5, 60, 1.0f);
    crash.add(8 * 4.0, 0.5, 60, 0.8f);
    crash.add(16 * 4.0, 0.5, 60, 0.8f);
    riser.add(23 * 4.0, 3.9, 60, 1.0f);
    std::vector<float> fx = song.bus();
    song.render(crash, crashPatch(), fx, 36);
    song.render(riser, riserPatch(), fx, 37);
    send(m, fx, 0.7f, 0.4f, 0.0f);
    return master(song, m, 0.8, 0.75, 0.35);
}

// ---------------------------------------------------------------------------------------
// The ending loop: C major, 90 BPM, 16 bars (F G Em Am F G C C, twice). Warm and wide:
// long pads, bell arpeggio, half-time drums from bar 9 and a singing lead over them.

std::vector<float> musicEnding() {
    Song song(90, 4, 16, kRate, 8.0);
    const std::vector<Chord> prog = {
        {noteNumber("F1"), notes("F3 A3 C4 E4"), notes("F5 A5 C6 E6")},
        {noteNumber("G1"), notes("G3 B3 D4 G4"), notes("G5 B5 D6 G6")},
        {noteNumber("E1"), notes("E3 G3 B3 D4"), notes("E5 G5 B5 D6")},
        {noteNumber("A1"), notes("A3 C4 E4 G4"), notes("A5 C6 E6 G6")},
        {noteNumber("F1"), notes("F3 A3 C4 E4"), notes("F5 A5 C6 E6")},
        {noteNumber("G1"), notes("G3 B3 D4 F4"), notes("G5 B5 D6 F6")},
        {noteNumber("C2"), notes("G3 C4 E4 G4"), notes("G5 C6 E6 G6")},
        {noteNumber("C2"), notes("G3 C4 E4 G4"), notes("E5 G5 C6 E6")},
    };
    Sequence pad, bass, arp, lead;
    for (int b = 0; b < 16; ++b) {
        const Chord& c = prog[static_cast<size_t>(b % 8)];
        double beat = b * 4.0;
        for (int n : c.pad) pad.add(beat, 3.85, n, 0.85f);
        bass.add(beat, 2.8, c.bass + 12, 0.9f);
        bass.add(beat + 3, 0.45, c.bass + 12, 0.6f);
        bass.add(beat + 3.5, 0.45, c.bass + 24, 0.6f);
        arpeggio(arp, beat, 4, 0.5, c.arp, {0, 1, 2, 3, 1, 2, 3, 2}, 0.4, b >= 8 ? 0.85f : 0.7f);
    }
    double at = 8 * 4.0;
    at = lead.melody(at, "A4/1 C5/1 F5/1.5 E5/0.5");
    at = lead.melody(at, "D5/2 E5/1 D5/1");
    at = lead.melody(at, "B4/1.5 G4/0.5 B4/1 E5/1");
    at = lead.melody(at, "C5/3 B4/0.5 A4/0.5");
    at = lead.melody(at, "A4/1 C5/1 F5/1 A5/1");
    at = lead.melody(at, "G5/1.5 F5/0.5 E5/1 D5/1");
    at = lead.melody(at, "E5/3 D5/1");
    at = lead.melody(at, "C5/4");

    Mix m{song.bus(), song.bus(), song.bus()};
    std::vector<float> p = song.bus(), bs = song.bus(), a = song.bus(), l = song.bus();
    song.render(pad, padPatch(1500), p, 41);
    song.render(bass, bassPatch(300, 600), bs, 42);
    song.render(arp, bellPatch(), a, 43);
    song.render(lead, leadPatch(2000), l, 44);
    duck(p, kRate, song.beatSeconds() * 2, 0.2, 0.5);
    send(m, p, 0.8f, 0.7f, 0.0f);
    send(m, bs, 0.7f, 0.05f, 0.0f);
    send(m, a, 0.45f, 0.4f, 0.45f);
    send(m, l, 0.6f, 0.55f, 0.3f);

    auto kicks = everyBar(0, 8, "X...............");
    append(kicks, everyBar(8, 16, "X.........X.....")); 
    auto snares = everyBar(8, 16, "........X.......");
    auto hats = everyBar(0, 8, "....o.......o...");
    append(hats, everyBar(8, 16, "o.x.o.x.o.x.o.x."));
    drums(song, m, kicks, snares, hats, {}, 1.0f);
    return master(song, m, 0.9, 0.75, 0.4);
}

// ---------------------------------------------------------------------------------------
// Effects. Each starts from silence (attack from zero) and ends in silence (a short fade),
// so the shared effect source can cut from one to another without a click.

std::vector<float> finishEffect(std::vector<float> s, double reverbSize, float reverbMix, double echoSeconds,
                                float echoMix, double tailSeconds) {
    s.resize(s.size() + static_cast<size_t>(tailSeconds * kRate), 0.0f);
    std::vector<float> out = s;
    if (echoMix > 0) {
        Echo echo(kRate, echoSeconds, 0.35, 4000);
        mixInto(out, processed(s, echo), echoMix);
    }
    if (reverbMix > 0) {
        Reverb reverb(kRate, reverbSize, 0.4);
        mixInto(out, processed(s, reverb), reverbMix);
    }
    OnePole dc(kRate, 25, true);
    out = processed(out, dc);
    fadeOut(out, static_cast<size_t>(0.08 * kRate));
    normalize(out, -1.0);
    return out;
}

// The ball's jump: a short rising blip.
std::vector<float> jump() {
    std::vector<float> s;
    Patch p;
    p.oscs = {OscLayer{Wave::Square, 0, 0, 0.6f, 0.25}, OscLayer{Wave::Triangle, 12, 0, 0.4f}};
    p.pitchEnvSemitones = -12;  // starts an octave low and slides up to the note
    p.pitchEnvSeconds = 0.035;
    p.amp = {0.002, 0.12, 0.0, 0.04};
    p.cutoffHz = 1500;
    p.filterEnvHz = 4000;
    p.filterEnv = {0.002, 0.08, 0.0, 0.04};
    renderNote(p, noteNumber("E5"), 0.12, 1.0f, kRate, s, 0, 51);
    return finishEffect(s, 0.3, 0.12f, 0, 0, 0.12);
}

// A button press: a short, soft two-layer tick, high and bright, so that it reads as "yes"
// over any music without tiring on the hundredth click.
std::vector<float> uiClick() {
    std::vector<float> s;
    Patch p;
    p.oscs = {OscLayer{Wave::Triangle, 0, 0, 0.7f}, OscLayer{Wave::Square, 19, 0, 0.15f, 0.3}};
    p.amp = {0.001, 0.045, 0.0, 0.02};
    p.cutoffHz = 3000;
    p.filterEnvHz = 3000;
    p.filterEnv = {0.001, 0.03, 0.0, 0.02};
    renderNote(p, noteNumber("A5"), 0.05, 0.8f, kRate, s, 0, 61);
    return finishEffect(s, 0.2, 0.08f, 0, 0, 0.06);
}

// Going back: the same tick, lower and sliding down, so that leaving sounds unlike entering.
std::vector<float> uiBack() {
    std::vector<float> s;
    Patch p;
    p.oscs = {OscLayer{Wave::Triangle, 0, 0, 0.7f}, OscLayer{Wave::Square, 12, 0, 0.12f, 0.3}};
    p.pitchEnvSemitones = 5;  // starts a fourth high and falls to the note
    p.pitchEnvSeconds = 0.05;
    p.amp = {0.001, 0.06, 0.0, 0.03};
    p.cutoffHz = 2200;
    p.filterEnvHz = 1500;
    p.filterEnv = {0.001, 0.04, 0.0, 0.02};
    renderNote(p, noteNumber("D5"), 0.07, 0.8f, kRate, s, 0, 62);
    return finishEffect(s, 0.2, 0.08f, 0, 0, 0.08);
}

// The launch-pad jump: wider, brighter and longer, a detuned saw sweep over a noise whoosh.
std::vector<float> jump2() {
    std::vector<float> s;
    Patch tone;
    tone.oscs = {OscLayer{Wave::Saw, 0, 0, 0.6f}, OscLayer{Wave::Square, 7, 0, 0.3f, 0.4}};
    tone.unison = 3;
    tone.unisonCents = 14;
    tone.pitchEnvSemitones = -19;
    tone.pitchEnvSeconds = 0.07;
    tone.amp = {0.003, 0.3, 0.0, 0.08};
    tone.cutoffHz = 2000;
    tone.resonance = 2;
    tone.filterEnvHz = 6000;
    tone.filterEnv = {0.01, 0.25, 0.0, 0.05};
    renderNote(tone, noteNumber("G5"), 0.3, 1.0f, kRate, s, 0, 52);
    Patch whoosh;
    whoosh.oscs = {};
    whoosh.noise = 1;
    whoosh.filterMode = Svf::Mode::BandPass;
    whoosh.cutoffHz = 600;
    whoosh.resonance = 1.5;
    whoosh.filterEnvHz = 5000;
    whoosh.filterEnv = {0.12, 0.2, 0.0, 0.05};
    whoosh.amp = {0.01, 0.3, 0.0, 0.05};
    whoosh.gain = 0.5f;
    renderNote(whoosh, 60, 0.3, 1.0f, kRate, s, 0, 53);
    return finishEffect(s, 0.5, 0.25f, 0.09, 0.35f, 0.35);
}

// The boost pad: a quick rising major arpeggio over a filtered noise swell.
std::vector<float> boost() {
    std::vector<float> s;
    Patch tone = pluckPatch(1500, 5000, 0.35);
    tone.pitchEnvSemitones = -2;
    tone.pitchEnvSeconds = 0.05;
    tone.gain = 0.8f;
    const std::vector<int> steps = notes("C5 E5 G5 C6 E6 G6");
    for (size_t i = 0; i < steps.size(); ++i)
        renderNote(tone, steps[i], 0.08, 1.0f - 0.06f * static_cast<float>(i), kRate, s,
                   static_cast<size_t>(i * 0.055 * kRate), 54 + static_cast<uint32_t>(i));
    Patch swell;
    swell.oscs = {};
    swell.noise = 1;
    swell.filterMode = Svf::Mode::BandPass;
    swell.cutoffHz = 800;
    swell.resonance = 2.5;
    swell.filterEnvHz = 7000;
    swell.filterEnv = {0.35, 0.2, 0.0, 0.1};
    swell.amp = {0.2, 0.25, 0.0, 0.1};
    swell.gain = 0.35f;
    renderNote(swell, 60, 0.45, 1.0f, kRate, s, 0, 60);
    return finishEffect(s, 0.6, 0.3f, 0.11, 0.4f, 0.5);
}

// The ball bursting: a low thump with a falling pitch under a noise blast whose filter
// closes, driven hard, in a large room.
std::vector<float> death() {
    std::vector<float> s;
    Patch thump;
    thump.oscs = {OscLayer{Wave::Sine, 0, 0, 1.0f}, OscLayer{Wave::Triangle, 12, 0, 0.3f}};
    thump.pitchEnvSemitones = 36;
    thump.pitchEnvSeconds = 0.06;
    thump.amp = {0.001, 0.7, 0.0, 0.1};
    thump.drive = 1.5;
    thump.gain = 0.9f;
    renderNote(thump, noteNumber("E1"), 0.6, 1.0f, kRate, s, 0, 61);
    Patch blast;
    blast.oscs = {};
    blast.noise = 1;
    blast.cutoffHz = 150;
    blast.resonance = 0.9;
    blast.filterEnvHz = 7500;
    blast.filterEnv = {0.002, 0.55, 0.0, 0.3};
    blast.amp = {0.002, 1.1, 0.0, 0.3};
    blast.drive = 2.5;
    blast.gain = 0.8f;
    renderNote(blast, 60, 1.1, 1.0f, kRate, s, 0, 62);
    // Debris: a few short crackles in the first half second.
    Patch crackle;
    crackle.oscs = {};
    crackle.noise = 1;
    crackle.filterMode = Svf::Mode::BandPass;
    crackle.cutoffHz = 3000;
    crackle.resonance = 1.5;
    crackle.amp = {0.001, 0.03, 0.0, 0.01};
    crackle.gain = 0.5f;
    Noise when(63);
    for (int i = 0; i < 14; ++i)
        renderNote(crackle, 60, 0.02, 0.5f + 0.5f * static_cast<float>(when.uniform()), kRate, s,
                   static_cast<size_t>((0.03 + 0.5 * when.uniform()) * kRate), 64 + static_cast<uint32_t>(i));
    return finishEffect(s, 0.85, 0.4f, 0, 0, 0.6);
}

// ---------------------------------------------------------------------------------------

bool write(const std::filesystem::path& dir, const std::string& name, const std::vector<float>& s, bool loop) {
    std::string error;
    if (!zorv::writeWav(dir / (name + ".wav"), s, kRate, &error)) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return false;
    }
    Levels l = measure(s);
    std::printf("%-14s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  clipped %zu", (name + ".wav").c_str(),
                static_cast<double>(s.size()) / kRate, l.peakDb(), l.rmsDb(), l.clipped);
    if (loop && s.size() > 1) {
        float seam = std::abs(s.front() - s.back());
        std::printf("  seam step %.4f (typical %.4f)", static_cast<double>(seam), static_cast<double>(typicalStep(s)));
    }
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ZORV_SOURCE_DIR
    std::filesystem::path dir = std::filesystem::path(ZORV_SOURCE_DIR) / "content" / "audio";
#else
    std::filesystem::path dir = "content/audio";
#endif
    if (argc > 2 || (argc == 2 && std::string(argv[1]).rfind("-", 0) == 0)) {
        std::fprintf(stderr, "usage: make_sounds [OUTPUT_DIR]\n");
        return 2;
    }
    if (argc == 2) dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Item {
        const char* name;
        std::function<std::vector<float>()> make;
        bool loop;
    };
    const Item items[] = {
        {"jump", jump, false},           {"jump2", jump2, false},
        {"boost", boost, false},         {"death", death, false},
        {"music_menu", musicMenu, true}, {"music_level", musicLevel, true},
        {"music_ending", musicEnding, true},
        {"ui_click", uiClick, false},    {"ui_back", uiBack, false},
    };
    bool ok = true;
    for (const Item& it : items) ok = write(dir, it.name, it.make(), it.loop) && ok;
    return ok ? 0 : 1;
}
