// A full-size level (40 x 25) for the benchmarks: ground along the bottom with two long ledges, a row
// of 20 crates, 20 fruit on the ledges, a goal and two snakes.
#pragma once

#include <string>

namespace fftest
{
inline std::string BigLevel()
{
    std::string map;
    for (int y = 24; y >= 0; --y)
    {
        std::string row(40, '.');
        if (y == 0) row.assign(40, '#');
        if (y == 1)
            for (int x = 0; x < 40; x += 2) row[static_cast<size_t>(x)] = static_cast<char>('1' + (x / 2) % 9);
        if (y == 8 || y == 14) row.replace(4, 30, std::string(30, '#'));
        if (y == 9 || y == 15)
            for (int x = 6; x < 34; x += 3) row[static_cast<size_t>(x)] = '*';
        if (y == 20) row[20] = '@';
        if (y == 2) row.replace(1, 3, "Rrr");
        if (y == 9) row.replace(35, 3, "Ggg");
        map += row + "\n";
    }
    return "title: Bench\ngoals: food\nmap:\n" + map;
}
} // namespace fftest
