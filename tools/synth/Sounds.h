#pragma once
// The game's sounds: short mono effects and two stereo music loops, all made from the blocks in Synth.h.
#include <array>
#include <string>
#include <vector>

#include "tools/synth/Synth.h"

namespace synth {

namespace detail {

/// Runs `fn(t)` for every frame of `s`, adding its value.
template <class Fn> void Fill(Sound& s, Fn&& fn) {
    for (size_t i = 0; i < s.Frames(); ++i) {
        s.Add(i, static_cast<float>(fn(static_cast<double>(i) / kSampleRate)));
    }
}

/// A short click: a burst of high-passed noise with a sine ping at `hz`, starting at `at` seconds.
inline void AddClick(Sound& s, Noise& noise, double at, double hz, float gain) {
    Filter f;
    double phase = 0;
    for (size_t i = static_cast<size_t>(at * kSampleRate); i < s.Frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate - at;
        f.Run(noise.Next(), hz, 0.9);
        phase += kTwoPi * hz / kSampleRate;
        double v = f.High() * std::exp(-t / 0.004) * 0.8 + std::sin(phase) * std::exp(-t / 0.01) * 0.5;
        s.Add(i, static_cast<float>(gain * v));
    }
}

enum class Drum : int32_t { Kick = 0, Snare = 1, Hat = 2 };

/// One drum hit into a loop, wrapping past its end.
inline void AddDrum(Sound& s, Noise& noise, double at, Drum drum) {
    const double length = drum == Drum::Kick ? 0.35 : drum == Drum::Snare ? 0.25 : 0.06;
    const auto first = static_cast<size_t>(std::llround(at * kSampleRate));
    Filter f;
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * kSampleRate); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        if (drum == Drum::Kick) {
            phase += kTwoPi * (45 + 75 * std::exp(-t / 0.03)) / kSampleRate;
            v = 0.45 * std::sin(phase) * Pluck(t, 0.002, 0.1);
        } else if (drum == Drum::Snare) {
            f.Run(noise.Next(), 1800, 1.2);
            v = 0.16 * f.Band() * Pluck(t, 0.001, 0.05);
        } else {
            f.Run(noise.Next(), 7000, 0.8);
            v = 0.05 * f.High() * Pluck(t, 0.001, 0.012);
        }
        s.Add((first + i) % s.Frames(), static_cast<float>(v), drum == Drum::Hat ? 0.3f : 0.0f);
    }
}

/// A melody line: (MIDI pitch, beats) pairs; pitch 0 is a rest.
struct Step {
    double pitch;
    double beats;
};

inline void AddMelody(Sound& s, const std::vector<Step>& steps, double beat, Note shape) {
    double at = 0;
    for (const Step& st : steps) {
        if (st.pitch > 0) {
            Note n = shape;
            n.start = at * beat;
            n.length = st.beats * beat * 0.85;
            n.pitch = st.pitch;
            AddNote(s, n, true);
        }
        at += st.beats;
    }
}

} // namespace detail

/// A soft click for every tap.
inline Sound Tap() {
    Sound s("tap.wav", 1, 0.07);
    Noise noise(11);
    Filter f;
    double phase = 0;
    detail::Fill(s, [&](double t) {
        phase += kTwoPi * (900 + 700 * std::exp(-t / 0.008)) / kSampleRate;
        f.Run(noise.Next(), 2500, 1.0);
        return std::sin(phase) * std::exp(-t / 0.015) * 0.6 + f.Low() * std::exp(-t / 0.002) * 0.3;
    });
    Normalize(s, 0.5f);
    FadeEdges(s, 0.0005);
    return s;
}

/// A paper swish: band-passed noise whose centre sweeps up and back.
inline Sound Flippage() {
    const double length = 0.4;
    Sound s("flippage.wav", 1, length);
    Noise noise(23);
    Filter f;
    detail::Fill(s, [&](double t) {
        double sweep = std::sin(kPi * t / length);
        f.Run(noise.Next(), 700 + 3000 * sweep * sweep, 1.1);
        return f.Band() * std::pow(Hump(t, length, 0.3), 1.5);
    });
    Normalize(s, 0.6f);
    return s;
}

/// A sparkly chime; `index` 1..3 picks the pitch.
inline Sound Blink(int index) {
    static constexpr std::array<double, 3> kRoots = {88, 91, 96}; // E6, G6, C7
    const double root = kRoots[static_cast<size_t>(index - 1) % kRoots.size()];
    Sound s("blink" + std::to_string(index) + ".wav", 1, 0.9);
    Note n{.start = 0,
           .length = 0.05,
           .pitch = root,
           .gain = 0.5f,
           .timbre = Timbre::Bell,
           .attack = 0.002,
           .decay = 0.25,
           .release = 0.5};
    AddNote(s, n, false);
    n.start = 0.07, n.pitch = root + 7, n.gain = 0.35f;
    AddNote(s, n, false);
    n.start = 0.14, n.pitch = root + 12, n.gain = 0.2f, n.decay = 0.2;
    AddNote(s, n, false);
    // Glints: tiny high blips at seeded times.
    Noise noise(100 + static_cast<uint32_t>(index));
    for (int i = 0; i < 5; ++i) {
        Note g{.start = 0.05 + 0.3 * (noise.Next() + 1),
               .length = 0.01,
               .pitch = root + 24 + 3 * noise.Next(),
               .gain = 0.06f,
               .attack = 0.001,
               .decay = 0.03,
               .release = 0.05};
        AddNote(s, g, false);
    }
    Normalize(s, 0.6f);
    FadeEdges(s, 0.002);
    return s;
}

/// A brush stroke: low-passed noise that opens and closes.
inline Sound Brush() {
    const double length = 0.5;
    Sound s("brush1.wav", 1, length);
    Noise noise(37);
    Filter f;
    detail::Fill(s, [&](double t) {
        f.Run(noise.Next(), 500 + 2000 * std::sin(kPi * t / length), 0.9);
        return (0.7 * f.Low() + 0.5 * f.Band()) * Hump(t, length, 0.45);
    });
    Normalize(s, 0.5f);
    return s;
}

/// A camera shutter: a sharp open click and a lower close click.
inline Sound Flash() {
    Sound s("flash.wav", 1, 0.3);
    Noise noise(41);
    detail::AddClick(s, noise, 0.0, 4200, 1.0f);
    detail::AddClick(s, noise, 0.085, 2600, 0.8f);
    Normalize(s, 0.6f);
    FadeEdges(s, 0.0005);
    return s;
}

/// One tick of a spinning wheel.
inline Sound Spin() {
    Sound s("spin.wav", 1, 0.06);
    Noise noise(53);
    Filter f;
    detail::Fill(s, [&](double t) {
        f.Run(noise.Next(), 3200, 0.7);
        return f.Band() * std::exp(-t / 0.005) * 0.7 + std::sin(kTwoPi * 2300 * t) * std::exp(-t / 0.008) * 0.4;
    });
    Normalize(s, 0.5f);
    FadeEdges(s, 0.0005);
    return s;
}

/// A rising score blip.
inline Sound Score() {
    Sound s("score.wav", 1, 0.2);
    double phase = 0;
    detail::Fill(s, [&](double t) {
        phase += kTwoPi * 660 * std::pow(1.5, std::min(t / 0.12, 1.0)) / kSampleRate;
        return Wave(Timbre::Bright, phase, t) * Pluck(t, 0.005, 0.07);
    });
    Normalize(s, 0.55f);
    FadeEdges(s, 0.002);
    return s;
}

/// A reward chime: a bell arpeggio up a major chord.
inline Sound Chime() {
    Sound s("chime.wav", 1, 1.6);
    const std::array<double, 4> pitches = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (size_t i = 0; i < pitches.size(); ++i) {
        AddNote(s,
                Note{.start = 0.09 * static_cast<double>(i),
                     .length = 0.1,
                     .pitch = pitches[i],
                     .gain = 0.4f - 0.03f * static_cast<float>(i),
                     .timbre = Timbre::Bell,
                     .attack = 0.002,
                     .decay = 0.6,
                     .release = 0.8},
                false);
    }
    Normalize(s, 0.65f);
    FadeEdges(s, 0.002);
    return s;
}

/// Calm, sweet story music: 80 bpm, twelve bars in three phrases (C - Am - F - G twice, then Am - Em - F - G);
/// 36 seconds that loop seamlessly back into the first phrase.
inline Sound StoryLoop() {
    const double beat = 60.0 / 80;
    constexpr size_t kBars = 12;
    Sound s("bg_story.wav", 2, 4 * beat * kBars);
    using Chord = std::array<double, 3>;
    const Chord C{60, 64, 67}, Am{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62}, Em{52, 55, 59};
    const std::array<Chord, kBars> chords = {C, Am, F, G, C, Am, F, G, Am, Em, F, G};
    const std::array<int, 8> arp = {0, 1, 2, 3, 2, 1, 0, 1}; // chord tones, 3 = root an octave up
    for (size_t bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[bar];
        double at = 4 * beat * static_cast<double>(bar);
        for (size_t k = 0; k < 3; ++k) {
            AddNote(s,
                    Note{.start = at,
                         .length = 4 * beat - 0.2,
                         .pitch = chord[k],
                         .gain = 0.07f,
                         .pan = -0.3f + 0.3f * static_cast<float>(k),
                         .timbre = Timbre::Soft,
                         .attack = 0.5,
                         .decay = 6,
                         .release = 0.8},
                    true);
        }
        // The bass walks root, fifth in the last phrase, root an octave down otherwise.
        const double root = chord[0] - 12 >= 48 ? chord[0] - 24 : chord[0] - 12;
        for (int b = 0; b < 4; b += 2) {
            AddNote(s,
                    Note{.start = at + b * beat,
                         .length = 1.4 * beat,
                         .pitch = bar >= 8 && b == 2 ? root + 7 : root,
                         .gain = 0.22f,
                         .attack = 0.02,
                         .decay = 1.5,
                         .release = 0.3},
                    true);
        }
        for (size_t e = 0; e < arp.size(); ++e) {
            double pitch = (arp[e] == 3 ? chord[0] + 12 : chord[arp[e]]) + 12;
            AddNote(s,
                    Note{.start = at + 0.5 * beat * static_cast<double>(e),
                         .length = 0.3 * beat,
                         .pitch = pitch,
                         .gain = 0.05f,
                         .pan = e % 2 ? 0.4f : -0.4f,
                         .timbre = Timbre::Bell,
                         .attack = 0.003,
                         .decay = 0.35,
                         .release = 0.2},
                    true);
        }
    }
    detail::AddMelody(s,
                      {// First phrase.
                       {76, 1},
                       {79, 1},
                       {84, 1.5},
                       {83, 0.5}, // C: E G C' B
                       {81, 2},
                       {79, 1},
                       {76, 1}, // Am: A G E
                       {77, 1},
                       {81, 1},
                       {84, 1},
                       {81, 1}, // F: F A C' A
                       {79, 1},
                       {77, 1},
                       {74, 2}, // G: G F D
                                // The answer, a little higher.
                       {79, 1},
                       {84, 1},
                       {88, 1.5},
                       {86, 0.5}, // C: G C' E' D'
                       {84, 2},
                       {81, 1},
                       {79, 1}, // Am: C' A G
                       {77, 0.5},
                       {79, 0.5},
                       {81, 1},
                       {84, 1},
                       {86, 1}, // F
                       {83, 3},
                       {0, 1}, // G: B, breath
                               // The bridge, then down towards the start.
                       {81, 1.5},
                       {79, 0.5},
                       {76, 2}, // Am
                       {79, 1.5},
                       {76, 0.5},
                       {71, 2}, // Em
                       {72, 1},
                       {74, 1},
                       {76, 1},
                       {77, 1}, // F
                       {79, 2},
                       {74, 1},
                       {71, 1}}, // G, leading home
                      beat, Note{.gain = 0.16f, .timbre = Timbre::Soft, .attack = 0.04, .decay = 3, .release = 0.25});
    Normalize(s, 0.6f);
    return s;
}

/// Brighter, faster contest music: 144 bpm, twenty bars with drums (D - A - Bm - G twice, Bm - G - D - A
/// twice, then G - A - Bm - A); about 33 seconds that loop seamlessly.
inline Sound BattleLoop() {
    const double beat = 60.0 / 144;
    constexpr size_t kBars = 20;
    Sound s("bg_battle.wav", 2, 4 * beat * kBars);
    using Chord = std::array<double, 3>;
    const Chord D{62, 66, 69}, A{57, 61, 64}, Bm{59, 62, 66}, G{55, 59, 62};
    const std::array<Chord, kBars> chords = {D, A, Bm, G, D, A, Bm, G, Bm, G, D, A, Bm, G, D, A, G, A, Bm, A};
    Noise noise(71);
    for (size_t bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[bar];
        const double bass = chord[0] - 12;
        double at = 4 * beat * static_cast<double>(bar);
        for (int e = 0; e < 8; ++e) {
            AddNote(s,
                    Note{.start = at + 0.5 * beat * e,
                         .length = 0.4 * beat,
                         .pitch = bass + (e % 2 ? 12 : 0),
                         .gain = 0.16f,
                         .timbre = Timbre::Soft,
                         .attack = 0.005,
                         .decay = 0.15,
                         .release = 0.05},
                    true);
        }
        for (int b = 0; b < 4; ++b) {
            for (size_t k = 0; k < 3; ++k) {
                AddNote(s,
                        Note{.start = at + (b + 0.5) * beat,
                             .length = 0.3 * beat,
                             .pitch = chord[k],
                             .gain = 0.04f,
                             .pan = -0.4f + 0.4f * static_cast<float>(k),
                             .timbre = Timbre::Bright,
                             .attack = 0.004,
                             .decay = 0.2,
                             .release = 0.06},
                        true);
            }
            detail::AddDrum(s, noise, at + b * beat, b % 2 ? detail::Drum::Snare : detail::Drum::Kick);
            detail::AddDrum(s, noise, at + (b + 0.5) * beat, detail::Drum::Hat);
        }
    }
    const std::vector<detail::Step> verse = {{78, .5}, {81, .5}, {86, 1},  {81, .5}, {78, .5}, {81, 1}, // D
                                             {76, .5}, {81, .5}, {85, 1},  {83, .5}, {81, .5}, {76, 1}, // A
                                             {78, .5}, {83, .5}, {86, 1},  {85, .5}, {83, .5}, {78, 1}, // Bm
                                             {79, .5}, {83, .5}, {86, .5}, {83, .5}, {81, 2},           // G
                                             {86, 1},  {85, .5}, {83, .5}, {81, 1},  {78, 1},           // D
                                             {76, 1},  {81, .5}, {83, .5}, {85, 1},  {88, 1},           // A
                                             {86, .5}, {85, .5}, {83, 1},  {78, 1},  {83, 1},           // Bm
                                             {81, .5}, {79, .5}, {78, .5}, {79, .5}, {81, 2}};          // G
    const std::vector<detail::Step> chorus = {{83, 1.5}, {86, .5}, {90, 1}, {88, 1},                    // Bm
                                              {86, 1.5}, {83, .5}, {79, 2},                             // G
                                              {81, .5},  {86, .5}, {90, 1}, {86, 1}, {81, 1},           // D
                                              {85, 1},   {88, 1},  {85, 1}, {81, 1}};                   // A
    const std::vector<detail::Step> turn = {{79, .5}, {83, .5}, {86, .5}, {91, .5}, {90, 1}, {86, 1},   // G
                                            {88, .5}, {85, .5}, {81, .5}, {85, .5}, {88, 2},            // A
                                            {86, .5}, {83, .5}, {78, .5}, {83, .5}, {86, 2},            // Bm
                                            {85, 1},  {81, 1},  {76, 1},  {73, 1}};                     // A, back to D
    std::vector<detail::Step> melody = verse;
    melody.insert(melody.end(), chorus.begin(), chorus.end());
    melody.insert(melody.end(), chorus.begin(), chorus.end());
    melody.insert(melody.end(), turn.begin(), turn.end());
    detail::AddMelody(s, melody, beat,
                      Note{.gain = 0.12f, .timbre = Timbre::Bright, .attack = 0.01, .decay = 0.8, .release = 0.08});
    Normalize(s, 0.6f);
    return s;
}

/// Every sound the game ships, in a fixed order.
inline std::vector<Sound> GameSounds() {
    std::vector<Sound> out;
    out.push_back(Tap());
    out.push_back(Flippage());
    for (int i = 1; i <= 3; ++i) {
        out.push_back(Blink(i));
    }
    out.push_back(Brush());
    out.push_back(Flash());
    out.push_back(Spin());
    out.push_back(Score());
    out.push_back(Chime());
    out.push_back(StoryLoop());
    out.push_back(BattleLoop());
    return out;
}

} // namespace synth
