// What must hold on every board the soak reaches, whatever was played before.
#pragma once

#include <string>
#include <vector>

namespace ff
{
class GridLogic;
}

namespace ff::soak
{
// The registry agrees with itself: every registered piece covers exactly the cells of its shape at
// its position, every listed occupant is a registered piece, and no cell holds two solid pieces.
std::vector<std::string> CheckRegistry(const GridLogic& a_Grid);

// Every snake line of a board dump lists distinct cells, each touching the one before.
std::vector<std::string> CheckSnakeLines(const std::string& a_Dump);

// The "step: N of M" of a dump, or -1.
int DumpStep(const std::string& a_Dump);
} // namespace ff::soak
