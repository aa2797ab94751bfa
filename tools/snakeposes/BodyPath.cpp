/*
 * Chains two cell curves, each a straight line or a quarter circle, into one path in the new
 * cell's frame. The constructor places and turns the old cell from the new bend alone. Point and
 * Tangent clamp the parameter, choose a cell by it, evaluate that cell's curve locally and carry
 * old-cell results across with FromOldCell.
 */
#include "BodyPath.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace snakeposes
{
namespace
{
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
} // namespace

BodyPath::BodyPath(Bend a_From, Bend a_To)
    : m_From(a_From), m_To(a_To), m_OldCentre(CellBehind(a_To)), m_OldFacing(-CellBehind(a_To))
{
}

glm::vec2 BodyPath::CellBehind(Bend a_To)
{
    switch (a_To)
    {
    case Bend::Left:
        return {0.0f, 1.0f};
    case Bend::Right:
        return {0.0f, -1.0f};
    case Bend::Straight:
        break;
    }
    return {-1.0f, 0.0f};
}

glm::vec2 BodyPath::CellPoint(Bend a_Bend, float a_T)
{
    switch (a_Bend)
    {
    case Bend::Left:
    {
        // About the corner (0.5, 0.5), from (0, 0.5) down and round to (0.5, 0).
        const float angle = kPi + a_T * kHalfPi;
        return glm::vec2(0.5f, 0.5f) + 0.5f * glm::vec2(std::cos(angle), std::sin(angle));
    }
    case Bend::Right:
    {
        const float angle = kPi - a_T * kHalfPi;
        return glm::vec2(0.5f, -0.5f) + 0.5f * glm::vec2(std::cos(angle), std::sin(angle));
    }
    case Bend::Straight:
        break;
    }
    return {a_T - 0.5f, 0.0f};
}

glm::vec2 BodyPath::CellTangent(Bend a_Bend, float a_T)
{
    switch (a_Bend)
    {
    case Bend::Left:
    {
        const float angle = kPi + a_T * kHalfPi;
        return {-std::sin(angle), std::cos(angle)};
    }
    case Bend::Right:
    {
        const float angle = kPi - a_T * kHalfPi;
        // The angle falls as a_T grows here, so both signs are opposite to the left bend's;
        // otherwise the tangent would point backwards.
        return {std::sin(angle), -std::cos(angle)};
    }
    case Bend::Straight:
        break;
    }
    return {1.0f, 0.0f};
}

glm::vec2 BodyPath::FromOldCell(glm::vec2 a_V, bool a_IsPoint) const
{
    const glm::vec2 side(-m_OldFacing.y, m_OldFacing.x);
    const glm::vec2 turned = a_V.x * m_OldFacing + a_V.y * side;
    // Directions are only turned; adding the centre would spoil them.
    return a_IsPoint ? m_OldCentre + turned : turned;
}

glm::vec2 BodyPath::Point(float a_Q) const
{
    const float q = a_Q < 0.0f ? 0.0f : a_Q > 2.0f ? 2.0f : a_Q;
    // Exactly 1 belongs to the new cell, and the curves meet there: for a left bend the old front
    // edge (0.5, 0) maps to (0, 0.5), where CellPoint starts.
    if (q < 1.0f) return FromOldCell(CellPoint(m_From, q), true);
    return CellPoint(m_To, q - 1.0f);
}

glm::vec2 BodyPath::Tangent(float a_Q) const
{
    const float q = a_Q < 0.0f ? 0.0f : a_Q > 2.0f ? 2.0f : a_Q;
    if (q < 1.0f) return glm::normalize(FromOldCell(CellTangent(m_From, q), false));
    return glm::normalize(CellTangent(m_To, q - 1.0f));
}
} // namespace snakeposes
