#include "RandomLevel.h"

#include <vector>

namespace ff::soak
{
namespace
{
int Roll(std::mt19937& a_Random, int a_Low, int a_High)
{
    return std::uniform_int_distribution<int>(a_Low, a_High)(a_Random);
}
} // namespace

std::string RandomLevelText(std::mt19937& a_Random)
{
    const int width = Roll(a_Random, 8, 13), height = Roll(a_Random, 6, 8);
    // rows[0] is the top line of the map.
    std::vector<std::string> rows(height, std::string(width, '.'));
    std::vector<int> groundTop(width); // the first free row above the ground, counted from the bottom
    for (int x = 0; x < width; ++x)
    {
        // Mostly flat ground with a few steps and one or two holes down to the water.
        int top = Roll(a_Random, 0, 5) == 0 ? 2 : 1;
        if (x > 0 && x < width - 1 && Roll(a_Random, 0, 9) == 0) top = 0;
        groundTop[x] = top;
        for (int y = 0; y < top; ++y)
            rows[height - 1 - y][x] = '#';
    }
    auto free = [&](int x, int y)
    { return x >= 0 && x < width && y >= 0 && y < height && rows[height - 1 - y][x] == '.'; };
    auto put = [&](int x, int y, char c) { rows[height - 1 - y][x] = c; };

    // Snakes lie flat on the ground, head to the right; each needs a run of free ground-level cells.
    const char heads[] = {'R', 'G'};
    const int snakes = Roll(a_Random, 1, 2);
    for (int s = 0; s < snakes; ++s)
        for (int tries = 0; tries < 20; ++tries)
        {
            const int length = Roll(a_Random, 2, 3), x0 = Roll(a_Random, 0, width - length);
            const int y = groundTop[x0];
            bool ok = y > 0;
            for (int i = 0; i < length && ok; ++i)
                ok = groundTop[x0 + i] == y && free(x0 + i, y);
            if (!ok) continue;
            for (int i = 0; i < length; ++i)
                put(x0 + i, y, i == length - 1 ? heads[s] : char(heads[s] + 32));
            break;
        }

    // Everything else goes into free cells at random; a box digit stands for a one-cell box.
    auto scatter = [&](char a_Piece)
    {
        for (int tries = 0; tries < 30; ++tries)
        {
            const int x = Roll(a_Random, 0, width - 1), y = Roll(a_Random, 1, height - 2);
            if (!free(x, y)) continue;
            put(x, y, a_Piece);
            return;
        }
    };
    for (int i = Roll(a_Random, 1, 3); i > 0; --i)
        scatter('*');
    for (int i = Roll(a_Random, 0, 2); i > 0; --i)
        scatter(char('1' + i));
    if (Roll(a_Random, 0, 2) == 0) scatter('^');
    if (Roll(a_Random, 0, 1) == 0)
    {
        scatter('(');
        scatter(')');
    }
    if (Roll(a_Random, 0, 3) == 0) scatter('+');
    scatter('@');

    static const char* kGoals[] = {"snakes", "food", "snakes food", "snakes slots"};
    std::string text = "title: Soak\ngoals: ";
    text += kGoals[Roll(a_Random, 0, 3)];
    text += "\nmap:\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}
} // namespace ff::soak
