// MassMesh: one mesh for a mass of touching cells (the ground, a goal slot, an odd-shaped crate).
//
// Each cell is drawn as four quarter squares. A quarter whose two outer sides are both open is an
// outer corner and gets rounded; a quarter whose sides both touch neighbours while the diagonal cell
// is empty is an inner corner and gets a small fillet in that empty cell. Sides shared by two cells
// are never drawn, so walls inside a mass join without a seam. The mass is painted in layers:
//   1. the outline: the same shape grown by m_OutlineWidth, in m_OutlineColor
//   2. the fill, shaded by m_Fill
//   3. a few specks (m_SpeckColor), placed by a hash of the cell so they never move
//   4. the cap on cells with open space above (grass, sand, snow), with a darker underside, little
//      scallops and a highlight line
// Cells are offsets from the piece's position; cell (x, y) covers [x - 0.5, x + 0.5] x [y - 0.5, y + 0.5].
#pragma once

#include "art/ArtMesh.h"
#include "grid/Point2DI.h"

#include <climits>
#include <vector>

namespace ff
{
struct MassStyle
{
    float m_OutlineWidth = 0.07f;
    float m_CornerRadius = 0.24f; // outer corners
    float m_FilletRadius = 0.2f;  // inner corners; keep it above the outline width
    Color m_OutlineColor{0, 0, 0, 1};
    MeshBuilder::Shade m_Fill;

    bool m_Specks = false;
    Color m_SpeckColor{0, 0, 0, 1};

    bool m_Cap = false;
    float m_CapDepth = 0.22f;
    Color m_CapColor{0, 1, 0, 1};
    Color m_CapLight{1, 1, 1, 1};
    Color m_CapDark{0, 0.5f, 0, 1};

    // Cells of this row with nothing below reach down to m_ExtendTo (a shore going into the water).
    int m_ExtendRow = INT_MIN;
    float m_ExtendTo = 0.0f;
};

// Paints the mass into a_Builder (starting at its depth, moving towards the viewer layer by layer).
void BuildMass(MeshBuilder& a_Builder, const std::vector<Point2DI>& a_Cells, const MassStyle& a_Style);

// ---- what the mass looks like, for tests and for pieces that decorate a mass
struct MassCorners
{
    int m_Outer = 0; // rounded corners
    int m_Inner = 0; // filleted corners
};
MassCorners CountCorners(const std::vector<Point2DI>& a_Cells);
} // namespace ff
