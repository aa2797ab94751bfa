// The board model's view of a level: built from a level text, or from the live board of a level scene
// (for hints, which search from wherever the player stands).
#pragma once

#include "app/LevelFile.h"
#include "solver/BoardLayout.h"

namespace ff
{
class GridLogic;

solver::BoardLayout LayoutFromLevel(const LevelDescription& a_Level);

// The registered pieces of a_Grid where they stand now. a_AtStep0 tells whether the board shows the
// level's first snapshot (a death is then not taken back).
solver::BoardLayout LayoutFromGrid(const GridLogic& a_Grid, bool& a_AtStep0);
} // namespace ff
