/*
 * Holds the fixed snake palette and maps any colour back to the letter of its nearest entry by
 * squared RGB distance.
 */
#include "pieces/SnakeColors.h"

namespace ff
{
namespace
{
const std::vector<SnakeColorEntry> kSnakeColors = {
    {'R', 0.90f, 0.28f, 0.24f}, {'G', 0.34f, 0.76f, 0.30f}, {'B', 0.22f, 0.45f, 0.92f},
    {'Y', 0.98f, 0.84f, 0.22f}, {'M', 0.82f, 0.32f, 0.78f}, {'C', 0.30f, 0.84f, 0.88f},
};
} // namespace

const std::vector<SnakeColorEntry>& SnakeColors()
{
    return kSnakeColors;
}

char SnakeLetterOf(float a_R, float a_G, float a_B)
{
    char best = '?';
    float bestDist = 1e9f;
    for (const auto& c : kSnakeColors)
    {
        float d = (c.R - a_R) * (c.R - a_R) + (c.G - a_G) * (c.G - a_G) + (c.B - a_B) * (c.B - a_B);
        // Strictly less, so a tie keeps the earlier entry; white, for example, comes out as 'C'.
        if (d < bestDist)
        {
            bestDist = d;
            best = c.Letter;
        }
    }
    return best;
}
} // namespace ff
