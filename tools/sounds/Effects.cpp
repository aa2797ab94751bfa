// The short effects. Times are in seconds from the start of the sound; levels are relative, the
// catalogue sets the final level of each sound.
#include "Recipes.h"

#include <array>

namespace ff::sounds
{
namespace
{
// Calls a_Sample(t) once per sample for a_Seconds and collects the results.
template <class F> Buffer Render(double a_Seconds, int a_Rate, F&& a_Sample)
{
    // Time comes from the sample index, so rounding does not build up. The samples are made
    // strictly in order, which the recipes rely on: their oscillators, filters and noise are
    // captured by reference and move on one sample per call.
    Buffer out(Samples(a_Seconds, a_Rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a_Sample(static_cast<double>(i) / a_Rate);
    return out;
}

// A struck bell or chime: a few partials, each with its own decay.
struct Bell
{
    double m_Hz;
    double m_Decay; // of the fundamental; higher partials die faster
    std::array<Oscillator, 4> m_Osc{};
    float At(double a_T, int a_Rate)
    {
        // The upper two ratios are not whole numbers, which gives the metallic colour. The decay
        // factors shorten the higher partials: with m_Decay 1.2 the top one falls with a time
        // constant of 0.216 s.
        static constexpr double kRatio[4] = {1.0, 2.0, 2.76, 5.4};
        static constexpr double kLevel[4] = {1.0, 0.28, 0.2, 0.06};
        static constexpr double kDecay[4] = {1.0, 0.6, 0.4, 0.18};
        // Returning before the oscillators are touched means a delayed bell starts at phase 0, so
        // callers can simply pass t minus the strike time.
        if (a_T < 0.0) return 0.0f;
        float sum = 0.0f;
        for (int p = 0; p < 4; ++p)
            sum += static_cast<float>(kLevel[p]) * AttackDecay(a_T, 0.003, m_Decay * kDecay[p]) *
                   m_Osc[p].Sine(m_Hz * kRatio[p], a_Rate);
        return sum;
    }
};

// A tick: a short, falling or rising sine with a breath of noise on its front.
Buffer Tick(double a_From, double a_To, double a_Decay, uint32_t a_Seed, int a_Rate)
{
    Oscillator osc;
    Noise noise(a_Seed);
    Svf band;
    band.Set(2400, 1.2, a_Rate);
    return Render(0.09, a_Rate,
                  [&](double t)
                  {
                      // The filter has to run before m_Band is read below. The noise burst fades
                      // with a 3 ms constant, so it colours just the front, while a_Decay shapes
                      // the sine.
                      band.Process(noise.Next());
                      return AttackDecay(t, 0.0015, a_Decay) *
                                 osc.Sine(Glide(a_From, a_To, t, 0.03), a_Rate) +
                             0.35f * AttackDecay(t, 0.0005, 0.003) * band.m_Band;
                  });
}
} // namespace

// A note that slides up into pitch, with a faint octave above it and a filtered noise tap at the
// front. The variant picks the note and shifts the noise seed; it must not be negative, as it
// indexes kNotes. Variant 5, for example, plays note 74 with seed 22.
Buffer MoveBlip(int a_Variant, int a_Rate)
{
    // C5, D5, E5, G5: any two in a row sound well together.
    static constexpr int kNotes[4] = {72, 74, 76, 79};
    const double hz = MidiHz(kNotes[a_Variant % 4]);
    Oscillator base, second;
    Noise noise(17u + static_cast<uint32_t>(a_Variant));
    OnePoleLow tap;
    tap.Set(1800, a_Rate);
    return Render(0.13, a_Rate,
                  [&](double t)
                  {
                      // Starts about 4.3 semitones under the note and arrives after 28 ms. The
                      // oscillators accumulate phase, so the slide makes no clicks, and the second
                      // one follows at exactly twice the frequency.
                      const double f = Glide(hz * 0.78, hz, t, 0.028);
                      const float tone = base.Sine(f, a_Rate) + 0.15f * second.Sine(2 * f, a_Rate);
                      return AttackDecay(t, 0.004, 0.032) * tone +
                             0.25f * AttackDecay(t, 0.001, 0.004) * tap.Process(noise.Next());
                  });
}

// A low tone dropping from 150 to 62 Hz plus a knock of dulled noise. The knock passes two
// low-passes, 420 Hz by itself and then 1400 Hz together with the tone, which also rounds off the
// tone's upper partials.
Buffer RefusedThud(int a_Variant, int a_Rate)
{
    Oscillator body;
    Noise noise(101u + static_cast<uint32_t>(a_Variant));
    OnePoleLow dull, soft;
    dull.Set(420, a_Rate);
    soft.Set(1400, a_Rate);
    return Render(0.28, a_Rate,
                  [&](double t)
                  {
                      const float tone =
                          AttackDecay(t, 0.003, 0.065) * body.SoftTriangle(Glide(150, 62, t, 0.12), a_Rate);
                      const float knock = 0.9f * AttackDecay(t, 0.001, 0.022) * dull.Process(noise.Next());
                      return soft.Process(tone + knock);
                  });
}

// Five short noise grains in quick succession, each through its own band filter, over a small
// falling sine. The variant changes both seeds, so the noise as well as the grain timing and
// colour differ.
Buffer EatCrunch(int a_Variant, int a_Rate)
{
    Noise noise(211u + 31u * static_cast<uint32_t>(a_Variant));
    // A separate generator for the grain layout keeps these draws from shifting the noise stream.
    // The order of draws matters too: cutoff first, then the gap to the next grain.
    Noise jitter(977u + static_cast<uint32_t>(a_Variant));
    struct Grain
    {
        double m_At, m_Gain;
        Svf m_Band;
    };
    std::array<Grain, 5> grains{};
    double at = 0.0;
    for (size_t g = 0; g < grains.size(); ++g)
    {
        grains[g].m_At = at;
        // The gains step down as 1.0, 0.84, 0.68, 0.52 and 0.36. With gaps of 32 to 55 ms the last
        // grain starts between 0.128 and 0.22 s, well inside the 0.34 s rendered.
        grains[g].m_Gain = 1.0 - 0.16 * static_cast<double>(g);
        grains[g].m_Band.Set(jitter.Uniform(1600, 3400), 1.4, a_Rate);
        at += jitter.Uniform(0.032, 0.055);
    }
    Oscillator nom;
    OnePoleLow soft;
    soft.Set(6000, a_Rate);
    return Render(0.34, a_Rate,
                  [&](double t)
                  {
                      // One noise value is drawn per sample and shared by the grains; their
                      // different cutoffs make them sound apart.
                      const float n = noise.Next();
                      float crunch = 0.0f;
                      for (Grain& g : grains)
                      {
                          // The filters run even before their grain begins, so they are already
                          // ringing when its envelope opens. Until then AttackDecay gets a
                          // negative time and returns 0.
                          g.m_Band.Process(n);
                          crunch += static_cast<float>(g.m_Gain) * AttackDecay(t - g.m_At, 0.0012, 0.011) *
                                    g.m_Band.m_Band;
                      }
                      const float juicy =
                          0.3f * AttackDecay(t, 0.003, 0.035) * nom.Sine(Glide(430, 210, t, 0.06), a_Rate);
                      return soft.Process(2.2f * crunch + juicy);
                  });
}

// Band-filtered noise and a wavering tone under one swell. The filter opens from 380 to 2600 Hz in
// 0.33 s and closes to 650 Hz by the end; both glides meet at 2600, so there is no step in the
// sweep.
Buffer PortalWhoosh(int a_Variant, int a_Rate)
{
    const double length = 0.7;
    Noise noise(307u + static_cast<uint32_t>(a_Variant));
    Svf band;
    Oscillator shimmer, wobble;
    return Render(length, a_Rate,
                  [&](double t)
                  {
                      const double cutoff =
                          t < 0.33 ? Glide(380, 2600, t, 0.33) : Glide(2600, 650, t - 0.33, 0.37);
                      band.Set(cutoff, 1.8, a_Rate);
                      band.Process(noise.Next());
                      // Zero at the start and highest at 0.35 s. The time stays below length, so
                      // the sine is not negative and the fractional power is defined.
                      const float swell = static_cast<float>(std::pow(std::sin(kPi * t / length), 1.5));
                      const double vibrato = 1.0 + 0.02 * wobble.Sine(7.0, a_Rate);
                      const float tone = 0.22f * shimmer.Sine(Glide(480, 1350, t, 0.6) * vibrato, a_Rate);
                      return swell * (1.4f * band.m_Band + tone);
                  });
}

// Three layers: a low-passed wash that darkens as it fades, a falling plop at the front, and six
// rising droplets scattered behind it.
Buffer WaterSplash(int a_Variant, int a_Rate)
{
    Noise noise(401u + static_cast<uint32_t>(a_Variant));
    Noise drops(433u + static_cast<uint32_t>(a_Variant));
    Svf wash;
    Oscillator plop;
    struct Drop
    {
        double m_At, m_Hz;
        Oscillator m_Osc;
    };
    std::array<Drop, 6> droplets{};
    for (Drop& d : droplets)
    {
        // The latest droplet starts at 0.5 s and lasts 0.08 s, so it ends long before the 0.95 s
        // buffer does. Time is drawn before pitch; swapping the two would change the sound for a
        // given seed.
        d.m_At = drops.Uniform(0.07, 0.5);
        d.m_Hz = drops.Uniform(850, 1500);
    }
    return Render(0.95, a_Rate,
                  [&](double t)
                  {
                      wash.Set(Glide(4200, 520, t, 0.6), 0.8, a_Rate);
                      wash.Process(noise.Next());
                      float sum = 0.9f * AttackDecay(t, 0.012, 0.17) * wash.m_Low;
                      sum +=
                          0.55f * AttackDecay(t, 0.002, 0.04) * plop.Sine(Glide(720, 170, t, 0.05), a_Rate);
                      for (Drop& d : droplets)
                      {
                          const double u = t - d.m_At;
                          // Outside its window a droplet's oscillator stands still, so it enters
                          // at phase 0. By 0.08 s the envelope is down to about 1%, which keeps
                          // the cut inaudible.
                          if (u >= 0.0 && u < 0.08)
                              sum += 0.18f * AttackDecay(u, 0.002, 0.018) *
                                     d.m_Osc.Sine(Glide(d.m_Hz, d.m_Hz * 1.8, u, 0.03), a_Rate);
                      }
                      return sum;
                  });
}

// A noise hit of a few milliseconds, then a falling voice-like tone. The tone's attack of 6 ms
// against 0.5 ms for the noise lets the hit come through first.
Buffer SpikedHit(int a_Variant, int a_Rate)
{
    Noise noise(503u + static_cast<uint32_t>(a_Variant));
    Svf band;
    band.Set(2800, 1.0, a_Rate);
    Oscillator voice, wobble;
    OnePoleLow soft;
    soft.Set(4500, a_Rate);
    return Render(0.45, a_Rate,
                  [&](double t)
                  {
                      band.Process(noise.Next());
                      const float pok = 0.7f * AttackDecay(t, 0.0005, 0.006) * band.m_Band;
                      // The glide sets the falling pitch and the wobble bends it by up to 2.5%
                      // either way, 11 times a second.
                      const double f = Glide(680, 250, t, 0.26) * (1.0 + 0.025 * wobble.Sine(11.0, a_Rate));
                      const float oof = AttackDecay(t, 0.006, 0.1) * voice.SoftTriangle(f, a_Rate);
                      return soft.Process(pok + oof);
                  });
}

Buffer LandingThump(int a_Variant, int a_Rate)
{
    Noise noise(601u + static_cast<uint32_t>(a_Variant));
    OnePoleLow dull;
    dull.Set(320, a_Rate);
    Oscillator body;
    // The variant raises the starting pitch, 96, 108, 120 Hz and so on, while the fall ends at 52
    // Hz for each.
    const double from = 96.0 + 12.0 * a_Variant;
    return Render(0.22, a_Rate,
                  [&](double t)
                  {
                      return AttackDecay(t, 0.0025, 0.045) * body.Sine(Glide(from, 52, t, 0.08), a_Rate) +
                             0.8f * AttackDecay(t, 0.001, 0.016) * dull.Process(noise.Next());
                  });
}

Buffer WakeUpChirp(int a_Variant, int a_Rate)
{
    // Two quick rising chirps; the second variant answers a little higher.
    const double lift = a_Variant == 0 ? 1.0 : 1.12;
    Oscillator first, second, flutter;
    // Both chirps share flutter, yet the gate returns before advancing it. The first chirp ends at
    // 0.08 s and the second starts at 0.095 s, so they do not both step it in one sample. Moving
    // them closer would speed up the flutter where they overlap.
    auto chirp = [&](Oscillator& a_Osc, double a_U, double a_From, double a_To)
    {
        if (a_U < 0.0 || a_U > 0.08) return 0.0f;
        const double f = Glide(a_From, a_To, a_U, 0.05) * (1.0 + 0.03 * flutter.Sine(38.0, a_Rate));
        return AttackDecay(a_U, 0.006, 0.022) * a_Osc.Sine(f, a_Rate);
    };
    return Render(
        0.24, a_Rate,
        [&](double t)
        { return chirp(first, t, 1350, 2200) + 0.85f * chirp(second, t - 0.095, 1500 * lift, 2500 * lift); });
}

// Tone and narrow noise band climb together for 0.9 s, while the loudness peaks at 0.35 s and then
// falls away, so the highest part is also the quietest of the climb.
Buffer GoalSwirl(int a_Variant, int a_Rate)
{
    const double length = 1.0;
    Noise noise(701u + static_cast<uint32_t>(a_Variant));
    Svf band;
    Oscillator tone, spin;
    return Render(length, a_Rate,
                  [&](double t)
                  {
                      band.Set(Glide(300, 2400, t, 0.9), 3.0, a_Rate);
                      band.Process(noise.Next());
                      const float env = AttackDecay(t, 0.35, 0.22);
                      // Swings between 0.2 and 1.0, so the sound pulses without dropping out; the
                      // pulsing speeds up from 5 to 15 per second.
                      const float tremolo = 0.6f + 0.4f * spin.Sine(Glide(5, 15, t, 0.9), a_Rate);
                      return env * tremolo *
                             (tone.Sine(Glide(240, 1150, t, 0.9), a_Rate) + 1.6f * band.m_Band);
                  });
}

Buffer LevelChime(int, int a_Rate)
{
    // C5 E5 G5, then C6 held longer.
    Bell bells[4] = {{MidiHz(72), 0.7}, {MidiHz(76), 0.7}, {MidiHz(79), 0.75}, {MidiHz(84), 1.2}};
    const double at[4] = {0.0, 0.12, 0.24, 0.4};
    const float level[4] = {0.8f, 0.8f, 0.85f, 1.0f};
    return Render(2.3, a_Rate,
                  [&](double t)
                  {
                      float sum = 0.0f;
                      for (int i = 0; i < 4; ++i)
                          sum += level[i] * bells[i].At(t - at[i], a_Rate);
                      return sum;
                  });
}

Buffer SlotFilledPing(int, int a_Rate)
{
    // The same two pitches that end LevelChime, with shorter decays and 90 ms apart.
    Bell low{MidiHz(79), 0.35}, high{MidiHz(84), 0.5};
    return Render(0.9, a_Rate,
                  [&](double t) { return 0.8f * low.At(t, a_Rate) + high.At(t - 0.09, a_Rate); });
}

// Undo falls in pitch and redo rises, which tells them apart by ear; the decay is the same for
// both.
Buffer UndoClick(int, int a_Rate)
{
    return Tick(1100, 720, 0.012, 801u, a_Rate);
}
Buffer RedoClick(int, int a_Rate)
{
    return Tick(780, 1150, 0.012, 803u, a_Rate);
}

Buffer RestartClick(int, int a_Rate)
{
    // Three ticks running down, like a little rewind.
    Buffer out;
    const double hz[3] = {1250, 980, 760};
    // Each tick lasts 90 ms but the next starts after 55 ms, so MixInto adds the overlap and
    // lengthens out as it goes, to 200 ms in total. The starts step down, each tick falls to three
    // quarters of its own start, and the gains go 1.0, 0.85, 0.7.
    for (int i = 0; i < 3; ++i)
        MixInto(out, Tick(hz[i], hz[i] * 0.75, 0.012, 811u + static_cast<uint32_t>(i), a_Rate),
                Samples(0.055 * i, a_Rate), 1.0f - 0.15f * static_cast<float>(i));
    return out;
}

namespace
{
// A soft, airy swish of wind between clouds: filtered noise whose brightness follows a_Cutoff(t).
template <class C, class E>
Buffer Airy(double a_Length, uint32_t a_Seed, int a_Rate, C&& a_Cutoff, E&& a_Envelope)
{
    Noise noise(a_Seed);
    Svf low, band;
    return Render(a_Length, a_Rate,
                  [&](double t)
                  {
                      const double cutoff = a_Cutoff(t);
                      low.Set(cutoff, 0.9, a_Rate);
                      // The resonant band sits below the low-pass cutoff and moves with it, adding
                      // a hint of whistle. Both filters take the same noise sample, so they blend
                      // as one sound.
                      band.Set(cutoff * 0.7, 2.5, a_Rate);
                      const float n = noise.Next();
                      low.Process(n);
                      band.Process(n);
                      return a_Envelope(t) * (low.m_Low + 0.5f * band.m_Band);
                  });
}
} // namespace

// The swish swells and brightens together: the envelope peaks at 0.95 s, shortly before the cutoff
// reaches top at 1.05 s, then drops quickly.
Buffer CloudIn(int a_Variant, int a_Rate)
{
    const double top = a_Variant == 0 ? 3200 : 2700;
    return Airy(
        1.3, 901u + static_cast<uint32_t>(a_Variant), a_Rate,
        [&](double t) { return Glide(280, top, t, 1.05); },
        [](double t) { return AttackDecay(t, 0.95, 0.12); });
}

// The reverse of CloudIn: loudest after 0.12 s, then fading slowly while the cutoff sinks to 280
// Hz. The top values match CloudIn's, so equal variants sound like a pair.
Buffer CloudOut(int a_Variant, int a_Rate)
{
    const double top = a_Variant == 0 ? 3200 : 2700;
    return Airy(
        1.3, 951u + static_cast<uint32_t>(a_Variant), a_Rate,
        [&](double t) { return Glide(top, 280, t, 1.1); },
        [](double t) { return AttackDecay(t, 0.12, 0.38); });
}

Buffer MenuTick(int, int a_Rate)
{
    Oscillator base, second;
    const double hz = MidiHz(84);
    return Render(0.08, a_Rate,
                  [&](double t)
                  {
                      // Starts about 2.2 semitones low and reaches the note in 12 ms, short enough
                      // to be heard as an attack rather than a slide.
                      const double f = Glide(hz * 0.88, hz, t, 0.012);
                      return AttackDecay(t, 0.002, 0.017) *
                             (base.Sine(f, a_Rate) + 0.2f * second.Sine(2 * f, a_Rate));
                  });
}

Buffer BoxKnock(int a_Variant, int a_Rate)
{
    // The body modes of a small wooden crate.
    const double shift = a_Variant == 0 ? 1.0 : 1.07;
    const double hz[3] = {205 * shift, 515 * shift, 870 * shift};
    const float level[3] = {1.0f, 0.5f, 0.28f};
    // Higher modes die sooner, leaving the lowest to carry the end of the knock.
    const double decay[3] = {0.05, 0.03, 0.018};
    Oscillator modes[3];
    Noise noise(1001u + static_cast<uint32_t>(a_Variant));
    Svf band;
    band.Set(700, 1.2, a_Rate);
    return Render(0.22, a_Rate,
                  [&](double t)
                  {
                      band.Process(noise.Next());
                      float sum = 0.6f * AttackDecay(t, 0.0006, 0.008) * band.m_Band;
                      for (int m = 0; m < 3; ++m)
                          sum += level[m] * AttackDecay(t, 0.0015, decay[m]) * modes[m].Sine(hz[m], a_Rate);
                      return sum;
                  });
}

// A pop that jumps up an octave in 40 ms, with a quiet bell entering at 30 ms so that it seems to
// grow out of the pop.
Buffer FruitSparkle(int, int a_Rate)
{
    Oscillator pop;
    Bell glint{MidiHz(88), 0.18};
    return Render(0.4, a_Rate,
                  [&](double t)
                  {
                      return 0.6f * AttackDecay(t, 0.003, 0.035) *
                                 pop.Sine(Glide(620, 1240, t, 0.04), a_Rate) +
                             0.5f * glint.At(t - 0.03, a_Rate);
                  });
}

Buffer PartPuff(int a_Variant, int a_Rate)
{
    Noise noise(1101u + static_cast<uint32_t>(a_Variant));
    Svf low;
    Oscillator pop;
    return Render(0.24, a_Rate,
                  [&](double t)
                  {
                      // The cutoff closes over the first 0.1 s while the tone drops from 540 to
                      // 180 Hz, so noise and tone darken together. Set comes before Process so
                      // that each sample is filtered with its own cutoff.
                      low.Set(Glide(3000, 380, t, 0.1), 0.8, a_Rate);
                      low.Process(noise.Next());
                      return 0.8f * AttackDecay(t, 0.002, 0.04) * low.m_Low +
                             0.55f * AttackDecay(t, 0.002, 0.05) * pop.Sine(Glide(540, 180, t, 0.08), a_Rate);
                  });
}
} // namespace ff::sounds
