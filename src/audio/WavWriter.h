// WavWriter: 16-bit PCM WAV files from float samples, the form every sound of the game ships in.
//
// Samples are in [-1, 1] (anything beyond is clamped), one float per channel per frame, interleaved.
// The file is a 44-byte RIFF / WAVE header (a 16-byte "fmt " chunk, PCM, then the "data" chunk) followed
// by the samples as little-endian signed 16-bit values, rounded to the nearest step.
#pragma once

#include <cstdint>
#include <vector>

namespace ff
{
// The whole file as bytes.
std::vector<uint8_t> EncodeWav16(const std::vector<float>& a_Samples, int a_SampleRate, int a_Channels = 1);

// One sample as the file stores it: clamped to [-1, 1], scaled by 32767 and rounded.
int16_t ToPcm16(float a_Sample);
} // namespace ff
