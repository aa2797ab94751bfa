// The small set of synthesis pieces every sound of the game is made from: noise, phase-accumulating
// oscillators, filters, envelopes and the finishing steps (DC removal, edge fades, level).
//
// Everything is deterministic: the noise is a seeded generator, so a build always writes the same
// bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace ff::sounds
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------------------------------------------------
// Sources

// White noise in [-1, 1] from a seeded xorshift generator.
class Noise
{
  public:
    explicit Noise(uint32_t a_Seed) : m_State(a_Seed != 0 ? a_Seed : 0x9E3779B9u) {}
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }
    float Uniform(float a_Low, float a_High) { return a_Low + (Next() * 0.5f + 0.5f) * (a_High - a_Low); }

  private:
    uint32_t m_State;
};

// A sine whose frequency may change every sample without jumps.
class Oscillator
{
  public:
    float Sine(double a_Hz, int a_Rate)
    {
        const float v = static_cast<float>(std::sin(m_Phase));
        Advance(a_Hz, a_Rate);
        return v;
    }
    // A soft triangle (the sum of its first three odd partials), for a rounder, woodier tone.
    float SoftTriangle(double a_Hz, int a_Rate)
    {
        const double p = m_Phase;
        const float v = static_cast<float>(std::sin(p) - std::sin(3 * p) / 9.0 + std::sin(5 * p) / 25.0);
        Advance(a_Hz, a_Rate);
        return v;
    }
    double Phase() const { return m_Phase; }

  private:
    void Advance(double a_Hz, int a_Rate)
    {
        m_Phase += kTwoPi * a_Hz / a_Rate;
        if (m_Phase > kTwoPi) m_Phase -= kTwoPi;
    }
    double m_Phase = 0.0;
};

// ---------------------------------------------------------------------------------------------------------
// Filters

class OnePoleLow
{
  public:
    void Set(double a_Cutoff, int a_Rate)
    {
        m_A = static_cast<float>(1.0 - std::exp(-kTwoPi * a_Cutoff / a_Rate));
    }
    float Process(float a_In) { return m_Z += m_A * (a_In - m_Z); }

  private:
    float m_A = 1.0f;
    float m_Z = 0.0f;
};

// A state-variable filter (trapezoidal form, stable under fast cutoff sweeps).
class Svf
{
  public:
    void Set(double a_Cutoff, double a_Q, int a_Rate);
    void Process(float a_In);
    float m_Low = 0.0f, m_Band = 0.0f, m_High = 0.0f;

  private:
    float m_G = 0.0f, m_K = 1.0f, m_A1 = 0.0f, m_A2 = 0.0f, m_A3 = 0.0f;
    float m_Ic1 = 0.0f, m_Ic2 = 0.0f;
};

// ---------------------------------------------------------------------------------------------------------
// Envelopes and curves (t in seconds)

// A smooth rise over a_Attack, then an exponential fall with time constant a_Decay.
inline float AttackDecay(double a_T, double a_Attack, double a_Decay)
{
    if (a_T < 0.0) return 0.0f;
    if (a_T < a_Attack)
    {
        const double s = std::sin(0.5 * kPi * a_T / a_Attack);
        return static_cast<float>(s * s);
    }
    return static_cast<float>(std::exp(-(a_T - a_Attack) / a_Decay));
}

// A raised-cosine hump that is 0 at 0 and at a_Length and 1 in the middle.
inline float Hump(double a_T, double a_Length)
{
    if (a_T <= 0.0 || a_T >= a_Length) return 0.0f;
    return static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * a_T / a_Length));
}

// From a_From to a_To over a_Length seconds, evenly in pitch; held at a_To afterwards.
inline double Glide(double a_From, double a_To, double a_T, double a_Length)
{
    const double u = a_T <= 0.0 ? 0.0 : a_T >= a_Length ? 1.0 : a_T / a_Length;
    return a_From * std::pow(a_To / a_From, u);
}

// The frequency of a note, 69 = A4 = 440 Hz.
inline double MidiHz(double a_Note)
{
    return 440.0 * std::pow(2.0, (a_Note - 69.0) / 12.0);
}

// ---------------------------------------------------------------------------------------------------------
// Finishing

size_t Samples(double a_Seconds, int a_Rate);
// Adds a_Source into a_Into from sample a_At on, scaled by a_Gain; a_Into grows as needed.
void MixInto(Buffer& a_Into, const Buffer& a_Source, size_t a_At, float a_Gain = 1.0f);
// Adds a_Source into a_Into from a_At on, wrapping past the end to the start (for loops).
void MixWrapped(Buffer& a_Into, const Buffer& a_Source, size_t a_At, float a_Gain = 1.0f);
// Gentle high-pass (about 20 Hz) run forward: removes any DC offset a sound has built up.
void RemoveDc(Buffer& a_Sound, int a_Rate);
// Raised-cosine fades at the start and the end.
void FadeEdges(Buffer& a_Sound, int a_Rate, double a_InSeconds, double a_OutSeconds);
// Scales the sound so that its largest magnitude is a_Peak.
void NormalizePeak(Buffer& a_Sound, float a_Peak);
// Drops the quiet tail after the sound has decayed below a_Threshold (keeping a short fade).
void TrimTail(Buffer& a_Sound, int a_Rate, float a_Threshold);

float Peak(const Buffer& a_Sound);
float Rms(const Buffer& a_Sound);
} // namespace ff::sounds
