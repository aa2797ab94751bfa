#include "input/BindingsFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ff
{
namespace fs = std::filesystem;

bool BindingsFile::Exists(const std::string& a_Path)
{
    std::error_code ec;
    return fs::is_regular_file(a_Path, ec);
}

BindingsFile::ReadResult BindingsFile::Read(const std::string& a_Path)
{
    std::ifstream in(a_Path, std::ios::binary);
    if (!in) return {false, {}, "cannot open " + a_Path};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {false, {}, "cannot read " + a_Path};
    ReadResult result = Decode(bytes);
    if (!result.m_Ok) result.m_Error += " in " + a_Path;
    return result;
}

std::string BindingsFile::Write(const std::string& a_Path, std::string_view a_Text)
{
    const fs::path path(a_Path);
    const fs::path tmp(a_Path + ".tmp");
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) return "cannot create " + path.parent_path().string() + " (" + ec.message() + ")";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return "cannot create " + tmp.string();
        const std::string bytes = Encode(a_Text);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) return "cannot write " + tmp.string();
    }
    fs::rename(tmp, path, ec); // replaces the old file in one step
    if (ec) return "cannot replace " + a_Path + " (" + ec.message() + ")";
    return {};
}

std::string BindingsFile::Encode(std::string_view a_Text)
{
    std::string bytes;
    auto count = static_cast<std::uint32_t>(a_Text.size());
    while (count >= 0x80)
    {
        bytes += static_cast<char>((count & 0x7f) | 0x80);
        count >>= 7;
    }
    bytes += static_cast<char>(count);
    bytes.append(a_Text);
    return bytes;
}

BindingsFile::ReadResult BindingsFile::Decode(std::string_view a_Bytes)
{
    std::uint64_t count = 0;
    std::size_t pos = 0;
    for (int shift = 0;; shift += 7)
    {
        if (pos >= a_Bytes.size()) return {false, {}, "the file ends inside the length of its text"};
        if (shift > 28) return {false, {}, "malformed text length"};
        const auto byte = static_cast<unsigned char>(a_Bytes[pos++]);
        count |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (count > 0xffffffffu) return {false, {}, "malformed text length"};
    if (count > a_Bytes.size() - pos)
        return {false,
                {},
                "the file ends inside its text (" + std::to_string(count) + " bytes announced, " +
                    std::to_string(a_Bytes.size() - pos) + " present)"};
    return {true, std::string(a_Bytes.substr(pos, static_cast<std::size_t>(count))), {}};
}

std::string BindingsFile::DefaultPackedRoot()
{
    return "data";
}

std::string BindingsFile::DefaultPersistentRoot()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/fruitfall";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/fruitfall";
    return ".";
}
} // namespace ff
