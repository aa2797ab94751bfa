/*
 * Implements the resonant filter and the buffer steps that place, clean, shorten and level a
 * sound. The filter splits its work: Set turns cutoff and resonance into coefficients, and Process
 * advances two stored states and leaves its results in public fields. The buffer steps work in
 * place, so their order matters: trimming after a fade cuts the fade off, and fading after
 * normalising can lower the peak.
 */
#include "Dsp.h"

#include <algorithm>

namespace ff::sounds
{
void Svf::Set(double a_Cutoff, double a_Q, int a_Rate)
{
    // Near half the sample rate the tangent below runs off to infinity, so the cutoff stops at
    // 0.45 of the rate.
    const double cutoff = std::clamp(a_Cutoff, 10.0, 0.45 * a_Rate);
    m_G = static_cast<float>(std::tan(kPi * cutoff / a_Rate));
    m_K = static_cast<float>(1.0 / std::max(a_Q, 0.1));
    m_A1 = 1.0f / (1.0f + m_G * (m_G + m_K));
    m_A2 = m_G * m_A1;
    m_A3 = m_G * m_A2;
}

void Svf::Process(float a_In)
{
    const float v3 = a_In - m_Ic2;
    const float v1 = m_A1 * m_Ic1 + m_A2 * v3;
    const float v2 = m_Ic2 + m_A2 * m_Ic1 + m_A3 * v3;
    // The states carry over to the next sample; Set leaves them alone, so a sweep causes no
    // restart.
    m_Ic1 = 2.0f * v1 - m_Ic1;
    m_Ic2 = 2.0f * v2 - m_Ic2;
    m_Low = v2;
    m_Band = v1;
    m_High = a_In - m_K * v1 - v2;
}

size_t Samples(double a_Seconds, int a_Rate)
{
    return static_cast<size_t>(std::lround(a_Seconds * a_Rate));
}

void MixInto(Buffer& a_Into, const Buffer& a_Source, size_t a_At, float a_Gain)
{
    if (a_Into.size() < a_At + a_Source.size()) a_Into.resize(a_At + a_Source.size(), 0.0f);
    for (size_t i = 0; i < a_Source.size(); ++i)
        a_Into[a_At + i] += a_Source[i] * a_Gain;
}

void MixWrapped(Buffer& a_Into, const Buffer& a_Source, size_t a_At, float a_Gain)
{
    // Guards the modulo below. In a loop of 10, source sample 3 placed at 8 lands on 11 % 10 = 1.
    if (a_Into.empty()) return;
    for (size_t i = 0; i < a_Source.size(); ++i)
        a_Into[(a_At + i) % a_Into.size()] += a_Source[i] * a_Gain;
}

void RemoveDc(Buffer& a_Sound, int a_Rate)
{
    // y[n] = x[n] - x[n-1] + R y[n-1]
    const float r = static_cast<float>(std::exp(-kTwoPi * 20.0 / a_Rate));
    float prevIn = 0.0f, prevOut = 0.0f;
    for (float& s : a_Sound)
    {
        const float out = s - prevIn + r * prevOut;
        // The input must be kept before s is overwritten, since the next step needs the unfiltered
        // value.
        prevIn = s;
        prevOut = out;
        s = out;
    }
}

void FadeEdges(Buffer& a_Sound, int a_Rate, double a_InSeconds, double a_OutSeconds)
{
    const size_t n = a_Sound.size();
    const size_t in = std::min(n, Samples(a_InSeconds, a_Rate));
    const size_t out = std::min(n, Samples(a_OutSeconds, a_Rate));
    for (size_t i = 0; i < in; ++i)
        a_Sound[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / in));
    for (size_t i = 0; i < out; ++i)
        a_Sound[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / out));
}

void NormalizePeak(Buffer& a_Sound, float a_Peak)
{
    const float peak = Peak(a_Sound);
    // Silence has no gain that reaches a_Peak, so it stays as it is.
    if (peak <= 0.0f) return;
    const float gain = a_Peak / peak;
    for (float& s : a_Sound)
        s *= gain;
}

void TrimTail(Buffer& a_Sound, int a_Rate, float a_Threshold)
{
    const float limit = a_Threshold * Peak(a_Sound);
    // The comparison is strict, so a silent buffer, whose limit is 0, keeps its full length.
    size_t last = a_Sound.size();
    while (last > 0 && std::fabs(a_Sound[last - 1]) < limit)
        --last;
    const size_t keep = std::min(a_Sound.size(), last + Samples(0.02, a_Rate));
    a_Sound.resize(keep);
}

float Peak(const Buffer& a_Sound)
{
    float peak = 0.0f;
    for (float s : a_Sound)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const Buffer& a_Sound)
{
    if (a_Sound.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : a_Sound)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / a_Sound.size()));
}
} // namespace ff::sounds
