// The six snake colours and their letters. A level text names a snake by the letter of its colour,
// the board dump prints it, and the snake art picks its gradient by it.
#pragma once

#include <vector>

namespace ff
{
struct SnakeColorEntry
{
    char Letter;
    float R, G, B;
};

// The six colours, in the order the level loader hands them out.
const std::vector<SnakeColorEntry>& SnakeColors();

// The letter of the nearest of the six colours to (a_R, a_G, a_B).
char SnakeLetterOf(float a_R, float a_G, float a_B);
} // namespace ff
