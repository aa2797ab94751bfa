// One point-cache animation: the stored vertex positions of a model, sample after sample.
//
// The snakes' parts are animated by replaying whole vertex lists rather than by bones. Each animation is
// one Point Cache 2 file, decoded here from its bytes (little-endian throughout):
//
//   offset  size       field
//   0       12         signature "POINTCACHE2" and a zero byte (read and ignored)
//   12      4          file version, int32 (read, not used)
//   16      4          number of points P, int32
//   20      4          start frame, float (read, not used)
//   24      4          sample rate, float
//   28      4          number of samples S, int32
//   32      S*P*12     sample 0 points 0..P-1, then sample 1, ...; each point x, y, z as floats
//
// Anything after the last sample is ignored. Point k of every sample belongs to vertex k of the mesh the
// animation drives. The animations are shared, read-only, by every vertex animator once loaded.
#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class PointCacheFile
{
  public:
    // ---- data
    float m_InverseFps = 1.0f / 30.0f; // seconds per frame; always 1/30 whatever the file says
    float m_SampleRate = 0.0f;         // the file's sample rate; the animation lasts S x this frames
    bool m_IsIdle = false;             // an idle animation never holds up the grid's step
    std::vector<std::vector<glm::vec3>> m_VertexCoords; // one list of points per sample, in file order

    // ---- construction and loading
    PointCacheFile() = default; // an empty animation: no samples, not idle

    // Loads the animation stored under the packed path a_Name from a_Bytes (nothing: the file could not
    // be read). The name decides m_IsIdle. A missing or damaged file passes
    // "Fail: <reason> @ file: <name>" to the diagnostic log, keeps the samples that were complete
    // (often none) and returns false; the game goes on with what was read.
    bool Load(std::string_view a_Name, const std::optional<std::vector<std::uint8_t>>& a_Bytes);

    // True when the path names an idle animation: it contains "Idle" (case-sensitive) anywhere.
    static bool IsIdlePath(std::string_view a_Path);

    // ---- queries
    std::size_t SampleCount() const { return m_VertexCoords.size(); }
    std::size_t PointCount() const { return m_VertexCoords.empty() ? 0 : m_VertexCoords.front().size(); }
};
} // namespace ff
