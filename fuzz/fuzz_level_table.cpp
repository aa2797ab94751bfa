// The level table "/lvlmapping.bin": any bytes read without crashing; the tile-set list holds every
// level's tile set, and no name twice (a level listed again keeps its earlier tile set in the list).
#include "persistence/PackedTables.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    ff::LevelTable table;
    std::string error;
    const bool read = ff::ReadLevelTable(std::span<const uint8_t>(a_Data, a_Size), table, error);
    if (!read && error.empty()) std::abort();
    for (const auto& [level, tileset] : table.m_LevelToTileset)
        if (std::count(table.m_Tilesets.begin(), table.m_Tilesets.end(), tileset) != 1) std::abort();
    for (const std::string& tileset : table.m_Tilesets)
        if (std::count(table.m_Tilesets.begin(), table.m_Tilesets.end(), tileset) != 1) std::abort();
    return 0;
}
