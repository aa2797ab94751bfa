/*
 * Turns simple shapes into vertex-coloured triangles appended to a Mesh. The point-list functions
 * produce outlines, Polygon and Fan turn outlines into triangles that share vertices, and the
 * other shapes are built on these or on Quad. Each vertex passes through Vertex, which stamps it
 * with the builder's current depth, so a change of depth affects just the shapes added after it.
 * Vertices already in the mesh are left alone, so several shapes can pile up in one sub-mesh.
 */
#include "art/ArtMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
// ---------------------------------------------------------------------------------------------------------
// Colours

Color Rgb(unsigned a_Hex, float a_Alpha)
{
    // Each channel is one byte of the number brought to 0..1: 0xf7941d gives 247, 148 and 29, so r
    // is about 0.97. Bits above the lowest 24 are masked away, so alpha has to come through
    // a_Alpha.
    return {static_cast<float>((a_Hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((a_Hex >> 8) & 0xff) / 255.0f, static_cast<float>(a_Hex & 0xff) / 255.0f,
            a_Alpha};
}

Color Mix(const Color& a_From, const Color& a_To, float a_T)
{
    // The clamp stops t from running past either colour: 1.4 counts as 1 and gives a_To. Alpha is
    // blended along with rgb.
    const float t = std::clamp(a_T, 0.0f, 1.0f);
    return {a_From.r + (a_To.r - a_From.r) * t, a_From.g + (a_To.g - a_From.g) * t,
            a_From.b + (a_To.b - a_From.b) * t, a_From.a + (a_To.a - a_From.a) * t};
}

Color Scale(const Color& a_Color, float a_Factor)
{
    // Only the upper end is capped, so a factor above 1 can flatten the bright channels to 1 while
    // the others still grow, which shifts the hue.
    return {std::min(1.0f, a_Color.r * a_Factor), std::min(1.0f, a_Color.g * a_Factor),
            std::min(1.0f, a_Color.b * a_Factor), a_Color.a};
}

Color WithAlpha(const Color& a_Color, float a_Alpha)
{
    return {a_Color.r, a_Color.g, a_Color.b, a_Alpha};
}

// ---------------------------------------------------------------------------------------------------------
// Point lists

std::vector<glm::vec2> ArcPoints(glm::vec2 a_Centre, float a_Radius, float a_From, float a_To, int a_Segments)
{
    std::vector<glm::vec2> points;
    // n steps give n + 1 points because both ends are included. Over a full turn the last point
    // therefore falls on the first, and a caller that closes the rim itself can drop it, as Disc
    // does.
    const int n = std::max(1, a_Segments);
    points.reserve(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
    {
        const float a = a_From + (a_To - a_From) * static_cast<float>(i) / static_cast<float>(n);
        points.push_back(a_Centre + a_Radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

std::vector<glm::vec2> RoundedRectPoints(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius, int a_Segments)
{
    // Half the shorter side is the largest radius at which neighbouring arcs don't overlap: a box
    // of 0.9 by 0.17 allows 0.085.
    const float r = std::clamp(a_Radius, 0.0f, 0.5f * std::min(a_Max.x - a_Min.x, a_Max.y - a_Min.y));
    if (r <= 0.0f) return {a_Min, {a_Max.x, a_Min.y}, a_Max, {a_Min.x, a_Max.y}};
    constexpr float kHalfPi = 1.5707963f;
    // The order bottom right, top right, top left, bottom left matches the arcs' start angles of
    // -90, 0, 90 and 180 degrees in the loop; changing one without the other would twist the
    // outline.
    const glm::vec2 centres[4] = {{a_Max.x - r, a_Min.y + r},
                                  {a_Max.x - r, a_Max.y - r},
                                  {a_Min.x + r, a_Max.y - r},
                                  {a_Min.x + r, a_Min.y + r}};
    std::vector<glm::vec2> points;
    for (int corner = 0; corner < 4; ++corner)
    {
        const float from = -kHalfPi + kHalfPi * static_cast<float>(corner);
        auto arc = ArcPoints(centres[corner], r, from, from + kHalfPi, a_Segments);
        points.insert(points.end(), arc.begin(), arc.end());
    }
    return points;
}

std::vector<glm::vec2> ClipConvex(const std::vector<glm::vec2>& a_Polygon, glm::vec2 a_Point,
                                  glm::vec2 a_Normal)
{
    std::vector<glm::vec2> out;
    const size_t n = a_Polygon.size();
    for (size_t i = 0; i < n; ++i)
    {
        const glm::vec2 p = a_Polygon[i], q = a_Polygon[(i + 1) % n];
        const float dp = glm::dot(p - a_Point, a_Normal), dq = glm::dot(q - a_Point, a_Normal);
        // A corner exactly on the line counts as inside. The cut point is added after p, which
        // keeps the outline in order; when all corners lie outside, the result is empty.
        if (dp >= 0.0f) out.push_back(p);
        if ((dp >= 0.0f) != (dq >= 0.0f))
        {
            // The two signs differ here, so dp - dq can't be zero. With dp = 3 and dq = -1, t is
            // 0.75: the cut lies three quarters of the way from p to q.
            const float t = dp / (dp - dq);
            out.push_back(p + (q - p) * t);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// MeshBuilder

MeshBuilder::MeshBuilder(Mesh& a_Mesh, float a_Depth) : m_Mesh(a_Mesh), m_Z(a_Depth)
{
    if (m_Mesh.m_SubMeshes.empty()) m_Mesh.m_SubMeshes.emplace_back();
    // The sub-mesh is picked once, so one appended to the mesh later is not used by this builder.
    m_Sub = &m_Mesh.m_SubMeshes.back();
}

uint32_t MeshBuilder::Vertex(glm::vec2 a_Point, Color a_Color)
{
    // Positions and colours grow in step so that one index serves both; a mesh handed in must
    // already have as many colours as positions. The index counts over the whole mesh, not over
    // the sub-mesh.
    m_Mesh.m_Positions.emplace_back(a_Point.x, a_Point.y, m_Z);
    m_Mesh.m_Colors.emplace_back(a_Color.r, a_Color.g, a_Color.b, a_Color.a);
    return static_cast<uint32_t>(m_Mesh.m_Positions.size() - 1);
}

void MeshBuilder::Triangle(glm::vec2 a_A, glm::vec2 a_B, glm::vec2 a_C, Color a_Color)
{
    m_Sub->m_Indices.push_back(Vertex(a_A, a_Color));
    m_Sub->m_Indices.push_back(Vertex(a_B, a_Color));
    m_Sub->m_Indices.push_back(Vertex(a_C, a_Color));
}

void MeshBuilder::Polygon(const std::vector<glm::vec2>& a_Points, Color a_Color)
{
    Polygon(a_Points, [a_Color](glm::vec2) { return a_Color; });
}

void MeshBuilder::Polygon(const std::vector<glm::vec2>& a_Points, const Shade& a_Shade)
{
    if (a_Points.size() < 3) return;
    const uint32_t first = Vertex(a_Points[0], a_Shade(a_Points[0]));
    uint32_t prev = Vertex(a_Points[1], a_Shade(a_Points[1]));
    for (size_t i = 2; i < a_Points.size(); ++i)
    {
        const uint32_t next = Vertex(a_Points[i], a_Shade(a_Points[i]));
        m_Sub->m_Indices.insert(m_Sub->m_Indices.end(), {first, prev, next});
        prev = next;
    }
}

void MeshBuilder::Fan(glm::vec2 a_Centre, const std::vector<glm::vec2>& a_Rim, Color a_CentreColor,
                      Color a_RimColor)
{
    if (a_Rim.size() < 2) return;
    const uint32_t centre = Vertex(a_Centre, a_CentreColor);
    const uint32_t start = Vertex(a_Rim[0], a_RimColor);
    uint32_t prev = start;
    for (size_t i = 1; i < a_Rim.size(); ++i)
    {
        const uint32_t next = Vertex(a_Rim[i], a_RimColor);
        m_Sub->m_Indices.insert(m_Sub->m_Indices.end(), {centre, prev, next});
        prev = next;
    }
    // Closes the rim from its last point to its first. A rim that already repeats its start just
    // gains a triangle without area here.
    m_Sub->m_Indices.insert(m_Sub->m_Indices.end(), {centre, prev, start});
}

void MeshBuilder::Disc(glm::vec2 a_Centre, float a_Radius, Color a_Color, int a_Segments)
{
    auto rim = ArcPoints(a_Centre, a_Radius, 0.0f, 6.2831853f, a_Segments);
    rim.pop_back();
    Fan(a_Centre, rim, a_Color, a_Color);
}

void MeshBuilder::Ellipse(glm::vec2 a_Centre, glm::vec2 a_Radii, float a_Angle, Color a_Color, int a_Segments)
{
    std::vector<glm::vec2> rim;
    const float c = std::cos(a_Angle), s = std::sin(a_Angle);
    for (int i = 0; i < a_Segments; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(a_Segments);
        const glm::vec2 p{a_Radii.x * std::cos(a), a_Radii.y * std::sin(a)};
        rim.push_back(a_Centre + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y));
    }
    Fan(a_Centre, rim, a_Color, a_Color);
}

void MeshBuilder::Ring(glm::vec2 a_Centre, float a_Inner, float a_Outer, Color a_Color, float a_From,
                       float a_To, int a_Segments)
{
    Ring(a_Centre, a_Inner, a_Outer, a_Color, a_Color, a_From, a_To, a_Segments);
}

void MeshBuilder::Ring(glm::vec2 a_Centre, float a_Inner, float a_Outer, Color a_InnerColor,
                       Color a_OuterColor, float a_From, float a_To, int a_Segments)
{
    const auto inner = ArcPoints(a_Centre, a_Inner, a_From, a_To, a_Segments);
    const auto outer = ArcPoints(a_Centre, a_Outer, a_From, a_To, a_Segments);
    // Both arcs use the same angles, so points with the same index lie on one ray. No extra quad
    // closes the band: a full ring closes because its last angle lands on its first.
    for (size_t i = 0; i + 1 < inner.size(); ++i)
        Quad(inner[i], outer[i], outer[i + 1], inner[i + 1], a_InnerColor, a_OuterColor, a_OuterColor,
             a_InnerColor);
}

void MeshBuilder::RoundedRect(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius, Color a_Color)
{
    Polygon(RoundedRectPoints(a_Min, a_Max, a_Radius), a_Color);
}

void MeshBuilder::RoundedRect(glm::vec2 a_Min, glm::vec2 a_Max, float a_Radius, const Shade& a_Shade)
{
    Polygon(RoundedRectPoints(a_Min, a_Max, a_Radius), a_Shade);
}

void MeshBuilder::Quad(glm::vec2 a_A, glm::vec2 a_B, glm::vec2 a_C, glm::vec2 a_D, Color a_CA, Color a_CB,
                       Color a_CC, Color a_CD)
{
    const uint32_t a = Vertex(a_A, a_CA), b = Vertex(a_B, a_CB), c = Vertex(a_C, a_CC), d = Vertex(a_D, a_CD);
    m_Sub->m_Indices.insert(m_Sub->m_Indices.end(), {a, b, c, a, c, d});
}

void MeshBuilder::Line(glm::vec2 a_From, glm::vec2 a_To, float a_Width, Color a_Color, bool a_Round)
{
    const glm::vec2 d = a_To - a_From;
    const float len = glm::length(d);
    // A stroke without length has no direction and would divide by zero below, so it becomes a
    // dot, or nothing when its ends aren't round.
    if (len <= 1e-6f)
    {
        if (a_Round) Disc(a_From, a_Width * 0.5f, a_Color, 12);
        return;
    }
    // n points to the left of the stroke and is half the width long, which puts the corners of the
    // quad in counter-clockwise order.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (a_Width * 0.5f);
    Quad(a_From - n, a_To - n, a_To + n, a_From + n, a_Color, a_Color, a_Color, a_Color);
    if (a_Round)
    {
        Disc(a_From, a_Width * 0.5f, a_Color, 12);
        Disc(a_To, a_Width * 0.5f, a_Color, 12);
    }
}

void MeshBuilder::Polyline(const std::vector<glm::vec2>& a_Points, float a_Width, Color a_Color)
{
    // The strokes go without round ends because the dots below cover the bends and both ends. A
    // single point gives no stroke, just its dot.
    for (size_t i = 0; i + 1 < a_Points.size(); ++i)
        Line(a_Points[i], a_Points[i + 1], a_Width, a_Color, false);
    for (const glm::vec2& p : a_Points)
        Disc(p, a_Width * 0.5f, a_Color, 10);
}
} // namespace ff
