/*
 * Writes float samples as the bytes of a complete WAV file in memory. EncodeWav16 works out the
 * sizes first, because the header states them ahead of the data, then appends header and samples
 * through the small Put helpers, which fix the byte order whatever the machine's own is.
 */
#include "audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
void PutU32(std::vector<uint8_t>& a_Out, uint32_t a_Value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        a_Out.push_back(static_cast<uint8_t>(a_Value >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& a_Out, uint16_t a_Value)
{
    a_Out.push_back(static_cast<uint8_t>(a_Value));
    a_Out.push_back(static_cast<uint8_t>(a_Value >> 8));
}
void PutTag(std::vector<uint8_t>& a_Out, const char* a_Tag)
{
    for (int i = 0; i < 4; ++i)
        a_Out.push_back(static_cast<uint8_t>(a_Tag[i]));
}
} // namespace

int16_t ToPcm16(float a_Sample)
{
    // NaN would pass through the clamp and has no integer value. Infinities also become silence
    // here, not full scale.
    if (!std::isfinite(a_Sample)) return 0;
    const float clamped = std::clamp(a_Sample, -1.0f, 1.0f);
    // 0.5 gives 16383.5 and is stored as 16384. Full scale is symmetric, so -1 gives -32767 and
    // -32768 is never written.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<uint8_t> EncodeWav16(const std::vector<float>& a_Samples, int a_SampleRate, int a_Channels)
{
    // At least one channel, as the frame count below divides by it.
    const uint16_t channels = static_cast<uint16_t>(std::max(a_Channels, 1));
    const uint32_t rate = static_cast<uint32_t>(std::max(a_SampleRate, 1));
    const size_t frames = a_Samples.size() / channels; // a partial last frame is dropped
    // Five samples in two channels make 2 frames and 8 data bytes, hence a file of 52 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, so it is the 44-byte header less
    // 8, plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);                 // bytes per second
    PutU16(out, static_cast<uint16_t>(channels * 2)); // bytes per frame
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // Runs over whole frames only, so the bytes written match dataBytes in the header.
    for (size_t i = 0; i < frames * channels; ++i)
        PutU16(out, static_cast<uint16_t>(ToPcm16(a_Samples[i])));
    return out;
}
} // namespace ff
