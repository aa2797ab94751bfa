// The two loops behind every scene: a gentle music loop and an outdoor ambience.
//
// Seamless by construction. Notes are rendered on a circle: a note ringing past the end of the loop
// goes on at its start, so the loop's end flows into its start as any two bars do. The ambience's
// noise cannot wrap that way; it is rendered a little longer than the loop and its tail is faded into
// its head with equal power. Every slow modulation has a period that divides the loop length. Filters
// of the whole mix run twice around the circle, so their state at the seam is the state they have
// there anyway.
#include "Recipes.h"

#include <algorithm>
#include <array>

namespace ff::sounds
{
namespace
{
// Runs a stateful per-sample process over a loop: once to settle, once to write.
template <class F> void Circular(Buffer& a_Loop, F&& a_Process)
{
    for (float s : a_Loop)
        a_Process(s);
    for (float& s : a_Loop)
        s = a_Process(s);
}

void CircularLowPass(Buffer& a_Loop, double a_Cutoff, int a_Rate)
{
    OnePoleLow low;
    low.Set(a_Cutoff, a_Rate);
    Circular(a_Loop, [&](float s) { return low.Process(s); });
}

void CircularRemoveDc(Buffer& a_Loop, int a_Rate)
{
    const float r = static_cast<float>(std::exp(-kTwoPi * 20.0 / a_Rate));
    float prevIn = 0.0f, prevOut = 0.0f;
    Circular(a_Loop,
             [&](float s)
             {
                 const float out = s - prevIn + r * prevOut;
                 prevIn = s;
                 prevOut = out;
                 return out;
             });
}

// ---- instruments of the music

Buffer Pluck(double a_Hz, int a_Rate)
{
    Buffer out(Samples(2.2, a_Rate));
    Oscillator base, second, tine;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / a_Rate;
        out[i] =
            AttackDecay(t, 0.003, 0.5) * (base.Sine(a_Hz, a_Rate) + 0.06f * second.Sine(2 * a_Hz, a_Rate)) +
            0.1f * AttackDecay(t, 0.002, 0.06) * tine.Sine(4.02 * a_Hz, a_Rate);
    }
    return out;
}

Buffer PadNote(double a_Hz, double a_Hold, int a_Rate)
{
    const double release = 0.7;
    Buffer out(Samples(a_Hold + 5 * release, a_Rate));
    Oscillator a, b, sub;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / a_Rate;
        const double rise = std::min(1.0, t / 0.6);
        float env = static_cast<float>(std::sin(0.5 * kPi * rise) * std::sin(0.5 * kPi * rise));
        if (t > a_Hold) env *= static_cast<float>(std::exp(-(t - a_Hold) / release));
        out[i] = env * (a.Sine(a_Hz * 0.9985, a_Rate) + b.Sine(a_Hz * 1.0015, a_Rate) +
                        0.3f * sub.Sine(a_Hz * 0.5, a_Rate));
    }
    return out;
}

Buffer BassNote(double a_Hz, int a_Rate)
{
    Buffer out(Samples(2.0, a_Rate));
    Oscillator base, second;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / a_Rate;
        out[i] =
            AttackDecay(t, 0.02, 0.55) * (base.Sine(a_Hz, a_Rate) + 0.2f * second.Sine(2 * a_Hz, a_Rate));
    }
    return out;
}

Buffer Shaker(uint32_t a_Seed, int a_Rate)
{
    Buffer out(Samples(0.12, a_Rate));
    Noise noise(a_Seed);
    Svf high;
    high.Set(6500, 0.8, a_Rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        high.Process(noise.Next());
        out[i] = AttackDecay(static_cast<double>(i) / a_Rate, 0.003, 0.022) * high.m_High;
    }
    return out;
}

// A small far-away bird: a few quick chirps, falling or rising.
Buffer BirdCall(Noise& a_Random, int a_Rate)
{
    const int chirps = 2 + static_cast<int>(a_Random.Uniform(0.0f, 3.0f));
    const double gap = a_Random.Uniform(0.1f, 0.16f);
    const double start = a_Random.Uniform(2200, 3200);
    const double step = a_Random.Next() < 0.0f ? 0.93 : 1.06;
    Buffer out;
    for (int c = 0; c < chirps; ++c)
    {
        const double from = start * std::pow(step, c);
        Buffer chirp(Samples(0.09, a_Rate));
        Oscillator osc;
        for (size_t i = 0; i < chirp.size(); ++i)
        {
            const double t = static_cast<double>(i) / a_Rate;
            chirp[i] = AttackDecay(t, 0.008, 0.02) * osc.Sine(Glide(from, from * 1.25, t, 0.05), a_Rate);
        }
        MixInto(out, chirp, Samples(gap * c, a_Rate));
    }
    OnePoleLow distance; // far away: the top is gone
    distance.Set(3000, a_Rate);
    for (float& s : out)
        s = distance.Process(s);
    return out;
}
} // namespace

Buffer MusicLoop(double a_Seconds, int a_Rate)
{
    // 8 bars of 4 beats in F major; the melody keeps to the pentatonic scale, in eighth notes.
    const double beat = a_Seconds / 32.0;
    const double eighth = beat / 2.0;
    const double bar = beat * 4.0;
    Buffer loop(Samples(a_Seconds, a_Rate), 0.0f);

    // Chords, a half bar each (root for the bass, three notes for the pad).
    struct Chord
    {
        int m_Root;
        std::array<int, 3> m_Pad;
    };
    const Chord F{41, {65, 69, 72}}, Dm{38, {62, 65, 69}}, Bb{34, {62, 65, 70}}, C{36, {64, 67, 72}},
        Am{45, {64, 69, 72}};
    const Chord halves[16] = {F, F, Dm, Dm, Bb, Bb, C, C, F, F, Am, Am, Bb, C, F, F};
    for (int h = 0; h < 16; ++h)
    {
        const size_t at = Samples(h * bar / 2, a_Rate);
        const bool changes = h == 0 || halves[h].m_Root != halves[h - 1].m_Root;
        if (changes)
        {
            int length = 1;
            while (h + length < 16 && halves[h + length].m_Root == halves[h].m_Root)
                ++length;
            for (int note : halves[h].m_Pad)
                MixWrapped(loop, PadNote(MidiHz(note), length * bar / 2, a_Rate), at, 0.032f);
        }
        MixWrapped(loop, BassNote(MidiHz(halves[h].m_Root), a_Rate), at, 0.16f);
    }

    // The melody, 0 a rest.
    static constexpr int kMelody[64] = {69, 0, 72, 0,  74, 72, 69, 0,  74, 0, 0,  77, 74, 0,  72, 0,
                                        74, 0, 72, 0,  69, 0,  65, 0,  67, 0, 69, 72, 0,  0,  67, 0,
                                        69, 0, 72, 0,  77, 0,  74, 72, 72, 0, 69, 0,  72, 74, 0,  0,
                                        74, 0, 72, 69, 67, 0,  69, 72, 69, 0, 0,  0,  65, 0,  0,  0};
    Buffer melody(loop.size(), 0.0f);
    for (int i = 0; i < 64; ++i)
        if (kMelody[i] != 0)
            MixWrapped(melody, Pluck(MidiHz(kMelody[i]), a_Rate), Samples(i * eighth, a_Rate),
                       i % 2 == 0 ? 0.42f : 0.34f);
    // A soft echo a dotted eighth behind, twice.
    MixWrapped(loop, melody, 0);
    MixWrapped(loop, melody, Samples(3 * eighth, a_Rate), 0.28f);
    MixWrapped(loop, melody, Samples(6 * eighth, a_Rate), 0.1f);

    // A light shaker on the off-beats of the second half of every bar.
    for (int i = 0; i < 64; ++i)
        if (i % 8 == 5 || i % 8 == 7)
            MixWrapped(loop, Shaker(1201u + static_cast<uint32_t>(i), a_Rate), Samples(i * eighth, a_Rate),
                       0.1f);

    CircularLowPass(loop, 6000, a_Rate);
    CircularRemoveDc(loop, a_Rate);
    return loop;
}

Buffer AmbienceLoop(double a_Seconds, int a_Rate)
{
    const size_t n = Samples(a_Seconds, a_Rate);
    const size_t overlap = Samples(1.5, a_Rate);
    const double period =
        static_cast<double>(n) / a_Rate; // every slow movement fits it a whole number of times

    // Wind in the open and water lapping far below, as noise rendered past the loop's end.
    Buffer air(n + overlap);
    Noise windNoise(1301u), waterNoise(1303u);
    Svf wind, water;
    for (size_t i = 0; i < air.size(); ++i)
    {
        const double t = static_cast<double>(i) / a_Rate;
        const double u = kTwoPi * t / period;
        wind.Set(430 + 210 * std::sin(2 * u) + 90 * std::sin(5 * u + 1.0), 0.6, a_Rate);
        wind.Process(windNoise.Next());
        const double gust = 0.55 + 0.3 * std::sin(3 * u) + 0.15 * std::sin(7 * u + 2.0);
        water.Set(210, 0.7, a_Rate);
        water.Process(waterNoise.Next());
        const double lap = 0.5 + 0.5 * std::sin(8 * u + 0.5);
        air[i] = static_cast<float>(gust) * wind.m_Band + 0.5f * static_cast<float>(lap * lap) * water.m_Low;
    }
    Buffer loop(air.begin(), air.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < overlap; ++i)
    {
        const double w = 0.5 * kPi * static_cast<double>(i) / overlap;
        loop[i] = static_cast<float>(std::sin(w)) * air[i] + static_cast<float>(std::cos(w)) * air[n + i];
    }

    // Now and then a bird, somewhere off to the side.
    Noise random(1307u);
    const double calls[] = {2.4, 7.9, 12.6, 18.3, 23.1, 27.7};
    for (double at : calls)
        if (at < a_Seconds) MixWrapped(loop, BirdCall(random, a_Rate), Samples(at, a_Rate), 0.09f);

    CircularRemoveDc(loop, a_Rate);
    return loop;
}

void StartAtZeroCrossing(Buffer& a_Loop)
{
    const size_t n = a_Loop.size();
    if (n < 2) return;
    size_t best = 0;
    float bestSize = 1e9f;
    for (size_t k = 0; k < n; ++k)
    {
        const float before = a_Loop[(k + n - 1) % n];
        const float at = a_Loop[k];
        if (before < 0.0f && at >= 0.0f && std::fabs(before) + std::fabs(at) < bestSize)
        {
            bestSize = std::fabs(before) + std::fabs(at);
            best = k;
        }
    }
    std::rotate(a_Loop.begin(), a_Loop.begin() + static_cast<std::ptrdiff_t>(best), a_Loop.end());
}
} // namespace ff::sounds
