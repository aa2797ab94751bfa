#include "PartShape.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace snakeposes
{
namespace
{
constexpr float kPi = 3.14159265359f;
constexpr int kAround = 12;          // segments around the tube
constexpr float kBodyRadius = 0.28f; // thickness of the body where parts meet
constexpr float kHeadRadius = 0.44f; // the head's ball
constexpr float kHeadCentre = 0.04f; // axial place of the ball's centre
constexpr float kTailTip = -0.44f;   // axial place of the tail's point
constexpr float kEyeRadius = 0.16f;
constexpr float kEyeX = 0.18f;

// The larger of the two, rounded off where they are within a_K of each other and exact elsewhere, so
// that the neck keeps the body's thickness where it meets the part behind.
float SmoothMax(float a_A, float a_B, float a_K)
{
    const float h = std::clamp(0.5f + 0.5f * (a_B - a_A) / a_K, 0.0f, 1.0f);
    return a_A + (a_B - a_A) * h + a_K * h * (1.0f - h);
}

float SmoothStep(float a_Lo, float a_Hi, float a_X)
{
    const float t = std::clamp((a_X - a_Lo) / (a_Hi - a_Lo), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float BallRadius(float a_X)
{
    const float d = a_X - kHeadCentre;
    return std::sqrt(std::max(0.0f, kHeadRadius * kHeadRadius - d * d));
}
} // namespace

const char* PartShape::GroupName(PartKind a_Kind)
{
    switch (a_Kind)
    {
    case PartKind::Head:
        return "Head";
    case PartKind::Tail:
        return "Tail";
    case PartKind::Body:
        break;
    }
    return "Body";
}

const char* PartShape::MeshName(PartKind a_Kind)
{
    switch (a_Kind)
    {
    case PartKind::Head:
        return "SnakeHead";
    case PartKind::Tail:
        return "SnakeTail";
    case PartKind::Body:
        break;
    }
    return "SnakeBody";
}

PartShape::PartShape(PartKind a_Kind)
{
    m_SubMeshes.push_back({"SnakeBodyMat", {}});
    std::vector<float> xs, radii;
    switch (a_Kind)
    {
    case PartKind::Body:
        // A slight swell in the middle lets each part read as one segment of the chain.
        for (int i = 0; i <= 12; ++i)
        {
            const float u = static_cast<float>(i) / 12.0f;
            xs.push_back(u - 0.5f);
            radii.push_back(kBodyRadius * (1.0f + 0.05f * std::sin(kPi * u)));
        }
        break;
    case PartKind::Tail:
        // From the point at the back to the full thickness where it meets the part ahead.
        for (int i = 0; i <= 12; ++i)
        {
            const float t = static_cast<float>(i) / 12.0f;
            xs.push_back(kTailTip + t * (0.5f - kTailTip));
            radii.push_back(kBodyRadius * std::pow(t, 0.6f));
        }
        break;
    case PartKind::Head:
    {
        // The neck widens smoothly into the ball; the front is a half ball closing in a point.
        for (int i = 0; i <= 9; ++i)
        {
            const float x = -0.5f + (kHeadCentre + 0.5f) * static_cast<float>(i) / 9.0f;
            xs.push_back(x);
            radii.push_back(SmoothMax(kBodyRadius, BallRadius(x), 0.15f));
        }
        const float front = radii.back();
        for (int i = 1; i <= 9; ++i)
        {
            const float a = 0.5f * kPi * static_cast<float>(i) / 9.0f;
            xs.push_back(kHeadCentre + kHeadRadius * std::sin(a));
            radii.push_back(i == 9 ? 0.0f : front * std::cos(a));
        }
        break;
    }
    }
    AddTube(xs, radii);
    if (a_Kind == PartKind::Head) AddEye();
}

void PartShape::AddTube(const std::vector<float>& a_X, const std::vector<float>& a_Radius)
{
    const std::size_t rings = a_X.size();
    const auto base = static_cast<std::uint32_t>(m_Vertices.size());
    for (std::size_t i = 0; i < rings; ++i)
    {
        // The surface's slope along the axis tilts the normal forward or back.
        const std::size_t lo = i == 0 ? 0 : i - 1, hi = i + 1 == rings ? i : i + 1;
        const float slope = (a_Radius[hi] - a_Radius[lo]) / (a_X[hi] - a_X[lo]);
        for (int j = 0; j <= kAround; ++j)
        {
            // The seam is doubled so that v can run 0..1 around the tube.
            const float v = static_cast<float>(j) / kAround;
            const float phi = 2.0f * kPi * v;
            const glm::vec3 around(0.0f, std::cos(phi), std::sin(phi));
            RestVertex vert;
            vert.m_Position = glm::vec3(a_X[i], 0.0f, 0.0f) + a_Radius[i] * around;
            vert.m_Normal = glm::normalize(around + glm::vec3(-slope, 0.0f, 0.0f));
            vert.m_Uv = glm::vec2(a_X[i] + 0.5f, v);
            vert.m_Colour = glm::vec4(1.0f);
            m_Vertices.push_back(vert);
        }
    }
    std::vector<std::uint32_t>& tris = m_SubMeshes[0].m_Indices;
    const std::uint32_t stride = kAround + 1;
    for (std::uint32_t i = 0; i + 1 < rings; ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kAround); ++j)
        {
            const std::uint32_t a = base + i * stride + j, b = a + stride;
            tris.insert(tris.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

void PartShape::AddEye()
{
    // A disc laid on the ball where the camera sees it (-z), on the axis so that it stays in the middle
    // of the head whichever way the head is turned. Its uvs span the disc for the eye texture.
    SubMesh eye{"SnakeEyeMat", {}};
    const auto centre = static_cast<std::uint32_t>(m_Vertices.size());
    auto onBall = [](float a_X, float a_Y)
    {
        const float dx = a_X - kHeadCentre;
        const float depth = std::sqrt(std::max(0.0f, kHeadRadius * kHeadRadius - dx * dx - a_Y * a_Y));
        return glm::vec3(a_X, a_Y, -(depth + 0.012f));
    };
    for (int j = -1; j < kAround; ++j)
    {
        const float psi = 2.0f * kPi * static_cast<float>(j) / kAround;
        const glm::vec2 d = j < 0 ? glm::vec2(0.0f) : kEyeRadius * glm::vec2(std::cos(psi), std::sin(psi));
        RestVertex vert;
        vert.m_Position = onBall(kEyeX + d.x, d.y);
        vert.m_Normal = glm::normalize(vert.m_Position - glm::vec3(kHeadCentre, 0.0f, 0.0f));
        vert.m_Uv = glm::vec2(0.5f) + d / (2.0f * kEyeRadius);
        vert.m_Colour = glm::vec4(1.0f);
        m_Vertices.push_back(vert);
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kAround); ++j)
    {
        const std::uint32_t a = centre + 1 + j, b = centre + 1 + (j + 1) % kAround;
        eye.m_Indices.insert(eye.m_Indices.end(), {centre, b, a});
    }
    m_SubMeshes.push_back(std::move(eye));
}

std::vector<glm::vec3> PartShape::Pose(const BodyPath& a_Path, float a_Window, float a_Length,
                                       float a_Swell) const
{
    std::vector<glm::vec3> out;
    out.reserve(m_Vertices.size());
    for (const RestVertex& vert : m_Vertices)
    {
        const glm::vec3& rest = vert.m_Position;
        const float u = rest.x + 0.5f;
        const float q = a_Window + 0.5f + (u - 0.5f) * a_Length;
        const glm::vec2 at = a_Path.Point(q);
        const glm::vec2 along = a_Path.Tangent(q);
        const glm::vec2 side(-along.y, along.x);
        const float scale = a_Length * (1.0f + a_Swell * SmoothStep(-0.3f, 0.0f, rest.x));
        const glm::vec2 flat = at + scale * rest.y * side;
        out.emplace_back(flat.x, flat.y, scale * rest.z);
    }
    return out;
}
} // namespace snakeposes
