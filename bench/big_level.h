// Full-size levels for the benchmarks, built in code (a level text holds at most nine boxes).
//
// A level is a grid of 20 x 12 blocks. Each block has ground along its bottom, a row of 15 one-cell
// crates on it, a ledge with 5 fruit on it and (in the first four blocks) a snake on the ledge. The
// standard benchmark level is 2 x 2 blocks plus a row: 40 x 25 with 4 snakes, 60 crates and 20 fruit.
// The growth steps go 20 x 12, 40 x 25, 80 x 50, 160 x 100: four times the content per step (the snakes
// stay at four, since a level has only six snake colours).
#pragma once

#include "app/LevelFile.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>

namespace fftest
{
inline ff::LevelDescription BlockLevel(int a_BlocksX, int a_BlocksY, int a_ExtraRows)
{
    const int width = 20 * a_BlocksX, height = 12 * a_BlocksY + a_ExtraRows;
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    auto at = [&](int x, int y) -> char&
    { return rows[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)]; };
    const char heads[] = {'R', 'G', 'B', 'Y'};
    int snakes = 0;
    for (int by = 0; by < a_BlocksY; ++by)
        for (int bx = 0; bx < a_BlocksX; ++bx)
        {
            const int x0 = 20 * bx, y0 = 12 * by;
            for (int x = 0; x < 20; ++x)
                at(x0 + x, y0) = '#';
            for (int x = 2; x < 20; ++x)
                at(x0 + x, y0 + 5) = '#';
            for (int x = 4; x <= 16; x += 3)
                at(x0 + x, y0 + 6) = '*';
            if (snakes < 4)
            {
                // Near the right end of the ledge, facing the fruit.
                const char head = heads[snakes++];
                at(x0 + 17, y0 + 6) = head;
                at(x0 + 18, y0 + 6) = at(x0 + 19, y0 + 6) = static_cast<char>(head - 'A' + 'a');
            }
        }
    at(1, height - 2) = '@';
    std::string text = "title: Bench\ngoals: food\nmap:\n";
    for (const auto& row : rows)
        text += row + "\n";
    ff::LevelError error;
    auto level = ff::ParseLevel(text, error);
    if (!level) throw std::runtime_error("bench level does not parse: " + error.Message);
    // The crates: one piece per cell, named like a one-cell box of the text.
    for (int by = 0; by < a_BlocksY; ++by)
        for (int bx = 0; bx < a_BlocksX; ++bx)
            for (int x = 1; x <= 15; ++x)
            {
                ff::LevelPiece box;
                box.PieceKind = ff::LevelPiece::Kind::Box;
                box.Glyph = '1';
                box.Cells = {ff::Point2DI(20 * bx + x, 12 * by + 1)};
                level->Pieces.push_back(box);
            }
    // Pieces stand in reading order of their first cell (top row first).
    std::stable_sort(level->Pieces.begin(), level->Pieces.end(),
                     [](const auto& a, const auto& b)
                     {
                         const ff::Point2DI pa = a.Cells.front(), pb = b.Cells.front();
                         return std::tie(pb.Y, pa.X) < std::tie(pa.Y, pb.X);
                     });
    return *level;
}

// 40 x 25: 4 snakes, 60 crates, 20 fruit.
inline ff::LevelDescription BigLevel()
{
    return BlockLevel(2, 2, 1);
}

// Growth step 0..3: 20 x 12, 40 x 25, 80 x 50, 160 x 100.
inline ff::LevelDescription GrowthLevel(int a_Step)
{
    switch (a_Step)
    {
    case 0:
        return BlockLevel(1, 1, 0);
    case 1:
        return BlockLevel(2, 2, 1);
    case 2:
        return BlockLevel(4, 4, 2);
    default:
        return BlockLevel(8, 8, 4);
    }
}
} // namespace fftest
