// Packs the two tables the progress store reads at start:
//
//     ff_pack_tables LEVELS_DIR TEMPLATES_DIR OUTPUT_DIR
//
//   OUTPUT_DIR/lvlmapping.bin  every level of LEVELS_DIR (*.level, in name order; the scene name is the
//                              file name without ".level") with the tile set its "tileset:" line names;
//                              the header holds the number of levels
//   OUTPUT_DIR/prefabs.bin     every template of TEMPLATES_DIR (*.json, in path order) by its name (the
//                              file name without ".json") with its resource path ("Pieces/Box")
//
// A level that does not parse fails the build, so the table never names a level the game cannot build.
// A template name found twice keeps its first path: the game's lookup by name can answer only one.
#include "app/LevelFile.h"
#include "persistence/PackedTables.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::vector<fs::path> FilesWithExtension(const fs::path& a_Dir, const std::string& a_Extension,
                                         bool a_Recursive)
{
    std::vector<fs::path> files;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& a_Entry)
    {
        if (a_Entry.is_regular_file(ec) && a_Entry.path().extension() == a_Extension)
            files.push_back(a_Entry.path());
    };
    if (a_Recursive)
        for (fs::recursive_directory_iterator it(a_Dir, ec), end; !ec && it != end; it.increment(ec))
            take(*it);
    else
        for (fs::directory_iterator it(a_Dir, ec), end; !ec && it != end; it.increment(ec))
            take(*it);
    std::sort(files.begin(), files.end());
    return files;
}

bool WriteFile(const fs::path& a_Path, const std::vector<std::uint8_t>& a_Bytes)
{
    std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "%s: cannot write\n", a_Path.string().c_str());
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: ff_pack_tables LEVELS_DIR TEMPLATES_DIR OUTPUT_DIR\n");
        return 2;
    }
    const fs::path levelsDir = argv[1], templatesDir = argv[2], outputDir = argv[3];

    ff::TablePairs levels;
    for (const fs::path& file : FilesWithExtension(levelsDir, ".level", false))
    {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ff::LevelError error;
        const auto level = ff::ParseLevel(text, error);
        if (!in.good() && !in.eof())
        {
            std::fprintf(stderr, "%s: cannot read\n", file.string().c_str());
            return 1;
        }
        if (!level)
        {
            std::fprintf(stderr, "%s:%d:%d: %s\n", file.string().c_str(), error.Line, error.Column,
                         error.Message.c_str());
            return 1;
        }
        levels.emplace_back(file.stem().string(), level->Tileset);
    }

    ff::TablePairs templates;
    std::set<std::string> names;
    for (const fs::path& file : FilesWithExtension(templatesDir, ".json", true))
    {
        fs::path path = file.lexically_relative(templatesDir);
        path.replace_extension();
        if (names.insert(file.stem().string()).second)
            templates.emplace_back(file.stem().string(), path.generic_string());
    }

    std::error_code ec;
    fs::create_directories(outputDir, ec);
    const bool ok = WriteFile(outputDir / "lvlmapping.bin",
                              ff::WriteLevelTable(static_cast<std::uint32_t>(levels.size()), levels)) &&
                    WriteFile(outputDir / "prefabs.bin", ff::WriteTemplateTable(templates));
    return ok ? 0 : 1;
}
