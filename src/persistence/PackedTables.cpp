/*
 * Converts the two tables between packed bytes and containers in memory. The readers take texts in
 * pairs until the bytes run out and stop at the first failed read with the reader's message; the
 * writers put out the same layout through BinaryWriter. Neither reader clears its destination
 * first, so entries already there remain and count when duplicates are checked.
 */
#include "persistence/PackedTables.h"

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <algorithm>

namespace ff
{
bool ReadLevelTable(std::span<const std::uint8_t> a_Bytes, LevelTable& a_Into, std::string& a_Error)
{
    BinaryReader reader(a_Bytes);
    if (!reader.ReadUInt32(a_Into.m_NumClickables))
    {
        a_Error = reader.Error();
        return false;
    }
    while (!reader.AtEnd())
    {
        std::string level, tileset;
        if (!reader.ReadString(level) || !reader.ReadString(tileset))
        {
            a_Error = reader.Error();
            return false;
        }
        a_Into.m_LevelToTileset[level] = tileset;
        // The search keeps each tile set once; one whose level is reassigned by a later pair stays
        // listed.
        if (std::find(a_Into.m_Tilesets.begin(), a_Into.m_Tilesets.end(), tileset) == a_Into.m_Tilesets.end())
            a_Into.m_Tilesets.push_back(tileset);
    }
    return true;
}

bool ReadTemplateTable(std::span<const std::uint8_t> a_Bytes, std::map<std::string, std::string>& a_Into,
                       std::string& a_Error)
{
    BinaryReader reader(a_Bytes);
    while (!reader.AtEnd())
    {
        std::string name, path;
        if (!reader.ReadString(name) || !reader.ReadString(path))
        {
            a_Error = reader.Error();
            return false;
        }
        // emplace leaves the first path in place when the name exists, so the duplicate does not
        // change the map.
        if (!a_Into.emplace(name, path).second)
        {
            a_Error = "the template name '" + name + "' is listed twice";
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> WriteLevelTable(std::uint32_t a_NumClickables, const TablePairs& a_LevelTileset)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriter writer(bytes);
    // The header is written even when there are no pairs, because ReadLevelTable fails without it.
    writer.WriteUInt32(a_NumClickables);
    for (const auto& [level, tileset] : a_LevelTileset)
    {
        writer.WriteString(level);
        writer.WriteString(tileset);
    }
    return bytes;
}

std::vector<std::uint8_t> WriteTemplateTable(const TablePairs& a_NamePath)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriter writer(bytes);
    // Pairs are written as given, so a repeated name produces bytes that ReadTemplateTable
    // refuses.
    for (const auto& [name, path] : a_NamePath)
    {
        writer.WriteString(name);
        writer.WriteString(path);
    }
    return bytes;
}
} // namespace ff
