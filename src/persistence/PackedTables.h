// The two tables packed with the game, read once by the progress store:
//
//   "/lvlmapping.bin"  a 32-bit unsigned header (the clickable count), then pairs of texts, level name
//                      and tile-set name, up to the end of the file; a repeated level overwrites the
//                      earlier pair
//   "/prefabs.bin"     pairs of texts, template name and template path, up to the end of the file; a
//                      repeated name ends the table
//
// Texts are in the stream encoding (BinaryWriter.h). The readers work on bytes already in memory, so
// the content tool, the store and the fuzz targets share them. Writers are here too: the content tool
// packs the tables with them and the tests build their fixtures with them.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace ff
{
struct LevelTable
{
    std::uint32_t m_NumClickables = 0;
    std::map<std::string, std::string> m_LevelToTileset;
    std::vector<std::string> m_Tilesets; // distinct tile sets, in the order they first appear
};

// Reads the level table. On failure (no header, a file ending inside a pair) a_Error says why and
// a_Into keeps the pairs read before it.
bool ReadLevelTable(std::span<const std::uint8_t> a_Bytes, LevelTable& a_Into, std::string& a_Error);

// Reads the template table. On failure (a repeated name, a file ending inside a pair) a_Error says
// why and a_Into keeps the pairs read before it.
bool ReadTemplateTable(std::span<const std::uint8_t> a_Bytes, std::map<std::string, std::string>& a_Into,
                       std::string& a_Error);

using TablePairs = std::vector<std::pair<std::string, std::string>>;
std::vector<std::uint8_t> WriteLevelTable(std::uint32_t a_NumClickables, const TablePairs& a_LevelTileset);
std::vector<std::uint8_t> WriteTemplateTable(const TablePairs& a_NamePath);
} // namespace ff
