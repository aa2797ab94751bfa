#include "animation/PointCacheFile.h"

#include "platform/scene/Log.h"

#include <bit>
#include <cstring>

namespace ff
{
namespace
{
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kPointSize = 12;

// Little-endian reads at a fixed offset; the caller has checked the length.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& a_Bytes, std::size_t a_At)
{
    return static_cast<std::uint32_t>(a_Bytes[a_At]) | static_cast<std::uint32_t>(a_Bytes[a_At + 1]) << 8 |
           static_cast<std::uint32_t>(a_Bytes[a_At + 2]) << 16 |
           static_cast<std::uint32_t>(a_Bytes[a_At + 3]) << 24;
}

std::int32_t ReadI32(const std::vector<std::uint8_t>& a_Bytes, std::size_t a_At)
{
    return std::bit_cast<std::int32_t>(ReadU32(a_Bytes, a_At));
}

float ReadF32(const std::vector<std::uint8_t>& a_Bytes, std::size_t a_At)
{
    return std::bit_cast<float>(ReadU32(a_Bytes, a_At));
}

void LogFail(std::string_view a_Reason, std::string_view a_Name)
{
    std::string line = "Fail: ";
    line.append(a_Reason).append(" @ file: ").append(a_Name);
    DiagnosticLog(line);
}
} // namespace

bool PointCacheFile::IsIdlePath(std::string_view a_Path)
{
    return a_Path.find("Idle") != std::string_view::npos;
}

bool PointCacheFile::Load(std::string_view a_Name, const std::optional<std::vector<std::uint8_t>>& a_Bytes)
{
    m_IsIdle = IsIdlePath(a_Name);
    if (!a_Bytes)
    {
        LogFail("the file could not be read", a_Name);
        return false;
    }
    const std::vector<std::uint8_t>& bytes = *a_Bytes;
    if (bytes.size() < kHeaderSize)
    {
        // The sample rate is the last field that a short header may still hold.
        if (bytes.size() >= 28) m_SampleRate = ReadF32(bytes, 24);
        LogFail("the file ends inside its header (" + std::to_string(bytes.size()) + " of 32 bytes)", a_Name);
        return false;
    }

    // Signature (0..11), version (12) and start frame (20) are read past: tools disagree on them.
    const std::int32_t points = ReadI32(bytes, 16);
    m_InverseFps = 1.0f / 30.0f;
    m_SampleRate = ReadF32(bytes, 24);
    const std::int32_t samples = ReadI32(bytes, 28);

    if (points < 0 || samples < 0)
    {
        LogFail("the header gives a negative count (points " + std::to_string(points) + ", samples " +
                    std::to_string(samples) + ")",
                a_Name);
        return false;
    }
    if (points == 0 && samples > 0)
    {
        // Samples of no points carry no data, so their count is unchecked by the file's length; a damaged
        // count would otherwise fill memory with empty lists.
        LogFail("the header gives " + std::to_string(samples) + " samples of no points", a_Name);
        return false;
    }

    // Each sample is checked against the bytes left before anything is allocated for it, so a count that
    // overruns the data costs nothing and keeps the samples that are complete.
    const std::size_t sampleBytes = static_cast<std::size_t>(points) * kPointSize;
    std::size_t at = kHeaderSize;
    for (std::int32_t s = 0; s < samples; ++s)
    {
        if (bytes.size() - at < sampleBytes)
        {
            LogFail("the file ends inside sample " + std::to_string(s) + " of " + std::to_string(samples),
                    a_Name);
            return false;
        }
        std::vector<glm::vec3> sample(static_cast<std::size_t>(points));
        for (glm::vec3& p : sample)
        {
            p = glm::vec3(ReadF32(bytes, at), ReadF32(bytes, at + 4), ReadF32(bytes, at + 8));
            at += kPointSize;
        }
        m_VertexCoords.push_back(std::move(sample));
    }
    return true;
}
} // namespace ff
