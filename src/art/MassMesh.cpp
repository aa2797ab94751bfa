/*
 * Turns a set of grid cells into one flat drawing with rounded outer corners and filleted inner
 * ones. The cells go into a Mass, whose neighbour tests decide the shape of each quarter cell on
 * its own; touching quarters end on the same lines, so the outline need not be traced. BuildMass
 * paints from back to front with layer breaks between: the grown outline, the fill, then specks
 * and cap if the style asks for them. CountCorners runs the same tests without painting.
 */
#include "art/MassMesh.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace ff
{
namespace
{
using CellSet = std::set<std::pair<int, int>>;

struct Mass
{
    CellSet m_Cells;
    // Held by reference, so the style must outlive the Mass.
    const MassStyle& m_Style;

    bool Has(int a_X, int a_Y) const { return m_Cells.count({a_X, a_Y}) != 0; }
    // Reaches down into the water: treated as closed below.
    bool Extended(int a_X, int a_Y) const { return a_Y == m_Style.m_ExtendRow && !Has(a_X, a_Y - 1); }
    // Expects a step along one axis. The underside of an extended cell counts as closed although
    // no cell is there, which keeps its lower corners square.
    bool OpenSide(int a_X, int a_Y, int a_DX, int a_DY) const
    {
        if (a_DY < 0 && a_DX == 0 && Extended(a_X, a_Y)) return false;
        return !Has(a_X + a_DX, a_Y + a_DY);
    }
};

constexpr int kCorners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// The quarter of cell (a_X, a_Y) towards corner (a_DX, a_DY), grown by a_Grow on its open sides.
std::vector<glm::vec2> Quarter(const Mass& a_Mass, int a_X, int a_Y, int a_DX, int a_DY, float a_Grow)
{
    const float cx = static_cast<float>(a_X), cy = static_cast<float>(a_Y);
    const float dx = static_cast<float>(a_DX), dy = static_cast<float>(a_DY);
    const bool openX = a_Mass.OpenSide(a_X, a_Y, a_DX, 0);
    const bool openY = a_Mass.OpenSide(a_X, a_Y, 0, a_DY);
    // Open sides grow and shared sides stay at 0.5, so neighbours meet exactly. Cell 3 facing left
    // with a growth of 0.06 ends at 2.44 if that side is open and at 2.5 if not.
    const float x1 = cx + dx * (0.5f + (openX ? a_Grow : 0.0f));
    float y1 = cy + dy * (0.5f + (openY ? a_Grow : 0.0f));
    if (a_DY < 0 && a_Mass.Extended(a_X, a_Y)) y1 = a_Mass.m_Style.m_ExtendTo - a_Grow;

    if (openX && openY)
    {
        const float r = a_Mass.m_Style.m_CornerRadius;
        // The centre stays put while the radius takes the growth, so the outline is equally wide
        // round the corner and the arc ends on x1 and y1. A radius above 0.5 would push the centre
        // out of this quarter.
        const glm::vec2 k{cx + dx * (0.5f - r), cy + dy * (0.5f - r)};
        const float from = a_DX > 0 ? 0.0f : 3.1415927f;
        const float to = a_DY > 0 ? 1.5707963f : -1.5707963f;
        // From the x-side to the y-side, the short way round.
        float end = to;
        // Matters for the lower-left corner alone: going from pi to -pi/2 would sweep three
        // quarters of a circle, so the end becomes 3pi/2.
        if (std::abs(end - from) > 3.1415927f) end += (end < from ? 6.2831853f : -6.2831853f);
        std::vector<glm::vec2> points{{cx, cy}, {x1, cy}};
        auto arc = ArcPoints(k, r + a_Grow, from, end, 6);
        points.insert(points.end(), arc.begin(), arc.end());
        points.push_back({cx, y1});
        return points;
    }
    return {{cx, cy}, {x1, cy}, {x1, y1}, {cx, y1}};
}

// The fillet in the empty diagonal cell of an inner corner, or nothing.
bool Fillet(const Mass& a_Mass, int a_X, int a_Y, int a_DX, int a_DY, float a_Grow, glm::vec2& a_Corner,
            std::vector<glm::vec2>& a_Arc)
{
    // An inner corner needs both side neighbours and an empty diagonal, so it is found from one
    // cell alone, the one opposite the gap, and is not painted or counted twice.
    if (a_Mass.OpenSide(a_X, a_Y, a_DX, 0) || a_Mass.OpenSide(a_X, a_Y, 0, a_DY)) return false;
    if (a_Mass.Has(a_X + a_DX, a_Y + a_DY)) return false;
    // An extension closes the side below without a cell there, and a neighbour's extension fills
    // the diagonal, so neither case leaves an inner corner.
    if (a_DY < 0 && (a_Mass.Extended(a_X, a_Y) || a_Mass.Extended(a_X + a_DX, a_Y))) return false;
    const float f = a_Mass.m_Style.m_FilletRadius;
    const float dx = static_cast<float>(a_DX), dy = static_cast<float>(a_DY);
    const glm::vec2 p{static_cast<float>(a_X) + dx * 0.5f, static_cast<float>(a_Y) + dy * 0.5f};
    // The corner moves outwards by the growth and the arc's radius shrinks by it, which keeps the
    // outline's width along the curve; the growth must stay under the fillet radius.
    a_Corner = p + glm::vec2(dx, dy) * a_Grow;
    const glm::vec2 k = p + glm::vec2(dx, dy) * f;
    // From the point below/above the centre (on the horizontal arm) to the point beside it.
    const float from = std::atan2(-dy, 0.0f), to = std::atan2(0.0f, -dx);
    float end = to;
    if (std::abs(end - from) > 3.1415927f) end += (end < from ? 6.2831853f : -6.2831853f);
    a_Arc = ArcPoints(k, f - a_Grow, from, end, 5);
    return true;
}

// Depends on nothing but the cell and the salt, so a cell keeps its decoration when the mesh is
// rebuilt. Negative coordinates wrap in the unsigned cast, which is well defined.
uint32_t CellHash(int a_X, int a_Y, uint32_t a_Salt)
{
    uint32_t h =
        static_cast<uint32_t>(a_X) * 73856093u ^ static_cast<uint32_t>(a_Y) * 19349663u ^ a_Salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Unit(uint32_t a_Hash)
{
    return static_cast<float>(a_Hash % 1000u) / 1000.0f;
}

void PaintShape(MeshBuilder& a_B, const Mass& a_Mass, float a_Grow, const MeshBuilder::Shade& a_Shade,
                const MeshBuilder::Shade& a_UpperFillet)
{
    for (const auto& [x, y] : a_Mass.m_Cells)
        for (const auto& c : kCorners)
        {
            a_B.Polygon(Quarter(a_Mass, x, y, c[0], c[1], a_Grow), a_Shade);
            glm::vec2 corner;
            std::vector<glm::vec2> arc;
            if (Fillet(a_Mass, x, y, c[0], c[1], a_Grow, corner, arc))
            {
                // An upper fillet rests on a capped surface and takes the cap's colour.
                const MeshBuilder::Shade& shade = c[1] > 0 && a_UpperFillet ? a_UpperFillet : a_Shade;
                std::vector<glm::vec2> rim{corner};
                rim.insert(rim.end(), arc.begin(), arc.end());
                a_B.Polygon(rim, shade);
            }
        }
}

void PaintCap(MeshBuilder& a_B, const Mass& a_Mass)
{
    const MassStyle& s = a_Mass.m_Style;
    auto capped = [&](int x, int y) { return !a_Mass.Has(x, y + 1); };
    // Paints the strip between a_Below and a_Above, both measured down from the cell's top.
    // Clipping the quarters makes it follow rounded corners; lower quarters are skipped, so it
    // reaches at most 0.5 down.
    auto band = [&](float a_Below, float a_Above, Color a_Color)
    {
        for (const auto& [x, y] : a_Mass.m_Cells)
        {
            if (!capped(x, y)) continue;
            const float top = static_cast<float>(y) + 0.5f;
            for (const auto& c : kCorners)
            {
                if (c[1] < 0) continue;
                auto q =
                    ClipConvex(Quarter(a_Mass, x, y, c[0], c[1], 0.0f), {0.0f, top - a_Below}, {0.0f, 1.0f});
                if (a_Above > 0.0f) q = ClipConvex(q, {0.0f, top - a_Above}, {0.0f, -1.0f});
                a_B.Polygon(q, a_Color);
            }
        }
    };
    // The underside, with a scallop hanging down every half cell.
    band(s.m_CapDepth + 0.05f, 0.0f, s.m_CapDark);
    for (const auto& [x, y] : a_Mass.m_Cells)
    {
        if (!capped(x, y)) continue;
        const float top = static_cast<float>(y) + 0.5f;
        for (float ox : {-0.25f, 0.25f})
        {
            // Shifts by up to 0.04 either way. The cap-coloured scallops further down use the same
            // salts, so they land on their dark ones and leave a rim 0.05 deep beneath.
            const float jitter = (Unit(CellHash(x, y, ox > 0 ? 7u : 3u)) - 0.5f) * 0.08f;
            a_B.Disc({static_cast<float>(x) + ox + jitter, top - s.m_CapDepth - 0.04f}, 0.09f, s.m_CapDark,
                     14);
        }
    }
    a_B.Layer();
    band(s.m_CapDepth, 0.0f, s.m_CapColor);
    for (const auto& [x, y] : a_Mass.m_Cells)
    {
        if (!capped(x, y)) continue;
        const float top = static_cast<float>(y) + 0.5f;
        for (float ox : {-0.25f, 0.25f})
        {
            const float jitter = (Unit(CellHash(x, y, ox > 0 ? 7u : 3u)) - 0.5f) * 0.08f;
            a_B.Disc({static_cast<float>(x) + ox + jitter, top - s.m_CapDepth}, 0.08f, s.m_CapColor, 14);
        }
    }
    // The fillets above capped cells belong to the cap.
    for (const auto& [x, y] : a_Mass.m_Cells)
        for (const auto& c : kCorners)
        {
            glm::vec2 corner;
            std::vector<glm::vec2> arc;
            if (c[1] > 0 && Fillet(a_Mass, x, y, c[0], c[1], 0.0f, corner, arc))
            {
                std::vector<glm::vec2> rim{corner};
                rim.insert(rim.end(), arc.begin(), arc.end());
                a_B.Polygon(rim, s.m_CapColor);
            }
        }
    a_B.Layer();
    band(0.075f, 0.035f, s.m_CapLight);
}
} // namespace

void BuildMass(MeshBuilder& a_Builder, const std::vector<Point2DI>& a_Cells, const MassStyle& a_Style)
{
    Mass mass{{}, a_Style};
    for (Point2DI c : a_Cells)
        mass.m_Cells.insert({c.X, c.Y});
    if (mass.m_Cells.empty()) return;

    const Color outline = a_Style.m_OutlineColor;
    MeshBuilder::Shade fill = a_Style.m_Fill ? a_Style.m_Fill
                                             : MeshBuilder::Shade(
                                                   [](glm::vec2) {
                                                       return Color{0.5f, 0.5f, 0.5f, 1.0f};
                                                   });
    // The outline is the whole shape grown by its width; the fill painted over it leaves just the
    // rim visible.
    PaintShape(
        a_Builder, mass, a_Style.m_OutlineWidth, [outline](glm::vec2) { return outline; }, nullptr);
    a_Builder.Layer();
    // Upper fillets are painted over again with the cap, further up.
    PaintShape(a_Builder, mass, 0.0f, fill, nullptr);
    a_Builder.Layer();

    if (a_Style.m_Specks)
    {
        for (const auto& [x, y] : mass.m_Cells)
        {
            const uint32_t h = CellHash(x, y, 1u);
            const int count = static_cast<int>(h % 3u); // none, one or two
            for (int i = 0; i < count; ++i)
            {
                // A speck's centre lies at most 0.28 from the cell's along either axis and its
                // half width is at most 0.108, so it stays inside the cell.
                const float ox = (Unit(CellHash(x, y, 10u + static_cast<uint32_t>(i))) - 0.5f) * 0.56f;
                const float oy =
                    (Unit(CellHash(x, y, 20u + static_cast<uint32_t>(i))) - 0.5f) * 0.44f - 0.06f;
                const float r = 0.045f + 0.035f * Unit(CellHash(x, y, 30u + static_cast<uint32_t>(i)));
                const glm::vec2 at{static_cast<float>(x) + ox, static_cast<float>(y) + oy};
                a_Builder.Ellipse(at, {r * 1.35f, r}, 0.3f * ox, a_Style.m_SpeckColor, 14);
            }
        }
        a_Builder.Layer();
    }
    if (a_Style.m_Cap)
    {
        PaintCap(a_Builder, mass);
        a_Builder.Layer();
    }
}

MassCorners CountCorners(const std::vector<Point2DI>& a_Cells)
{
    MassStyle style;
    Mass mass{{}, style};
    for (Point2DI c : a_Cells)
        mass.m_Cells.insert({c.X, c.Y});
    MassCorners out;
    for (const auto& [x, y] : mass.m_Cells)
        for (const auto& c : kCorners)
        {
            // Two open sides make an outer corner. Leaving extension aside, a single cell counts 4
            // outer and 0 inner, and an L of three cells 5 and 1.
            if (mass.OpenSide(x, y, c[0], 0) && mass.OpenSide(x, y, 0, c[1])) ++out.m_Outer;
            glm::vec2 corner;
            std::vector<glm::vec2> arc;
            if (Fillet(mass, x, y, c[0], c[1], 0.0f, corner, arc)) ++out.m_Inner;
        }
    return out;
}
} // namespace ff
