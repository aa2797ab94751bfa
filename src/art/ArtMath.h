// Small numeric helpers the code-made art shares: the texture painters and the mesh builders.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace ff::art
{
inline constexpr float kPi = 3.14159265359f;

// The fractional part, always in [0, 1).
inline float Fract(float a_X)
{
    return a_X - std::floor(a_X);
}

// The distance from a_P to the segment a_A-a_B.
inline float SegmentDistance(glm::vec2 a_P, glm::vec2 a_A, glm::vec2 a_B)
{
    const glm::vec2 ab = a_B - a_A;
    const float t = std::clamp(glm::dot(a_P - a_A, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(a_P - (a_A + ab * t));
}
} // namespace ff::art
