// The line a snake part's body follows while it moves from one cell into the next.
//
// Everything is in the part's own frame: the part stands at the centre of its (new) cell, facing +x, the
// cell spanning -0.5..0.5 on both axes. Inside a cell the body runs from the edge it enters by to the
// front edge (0.5, 0): straight across, or on a quarter circle of radius 0.5 about a corner of the cell
// when the chain turns there ("left": entered from +y, "right": entered from -y).
//
// A path is two such cells one after the other: the cell the part leaves, with the bend it showed there,
// and its new cell, with the bend it shows now. Path parameter 0..1 runs through the old cell and 1..2
// through the new one, so a part is the window [s, s + 1] of its path and a move slides s from 0 to 1.
// Neighbouring parts share the cell between them with the same bend, so their ends stay joined.
#pragma once

#include <glm/vec2.hpp>

namespace snakeposes
{
enum class Bend
{
    Straight,
    Left,
    Right,
};

class BodyPath
{
  public:
    // The path of a part that showed a_From in the cell it leaves and shows a_To in its new cell.
    BodyPath(Bend a_From, Bend a_To);

    // Position and unit direction of travel at path parameter a_Q, clamped to 0..2.
    glm::vec2 Point(float a_Q) const;
    glm::vec2 Tangent(float a_Q) const;

    // The centre of the cell a part with the bend a_To came from: the cell behind its new one.
    static glm::vec2 CellBehind(Bend a_To);

  private:
    // One cell's curve at a_T in 0..1, in the frame of that cell.
    static glm::vec2 CellPoint(Bend a_Bend, float a_T);
    static glm::vec2 CellTangent(Bend a_Bend, float a_T);
    // Maps a point or direction of the old cell's frame into the new cell's frame.
    glm::vec2 FromOldCell(glm::vec2 a_V, bool a_IsPoint) const;

    Bend m_From;
    Bend m_To;
    glm::vec2 m_OldCentre;
    glm::vec2 m_OldFacing; // +x of the old cell's frame, seen from the new cell
};
} // namespace snakeposes
