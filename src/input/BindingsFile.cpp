/*
 * Stores one text per file and reports failures as messages instead of throwing them on purpose.
 * Reading goes from a size check through loading the bytes to Decode, and writing goes from Encode
 * to a temporary file that is then swapped in. Encode and Decode work on memory alone and must
 * agree on the length prefix. The functions share no state, so they can be called in any order.
 */
#include "input/BindingsFile.h"

#include "persistence/PlatformSpecific.h"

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
    return PlatformSpecific::File::Exists(a_Path);
}

BindingsFile::ReadResult BindingsFile::Read(const std::string& a_Path)
{
    // Asked before reading, so that a huge file costs neither the memory nor the time.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(a_Path, ec);
    // A failed size query is not reported here; the open below has its own error text.
    if (!ec && size > kMaxFileBytes)
        return {false,
                {},
                a_Path + " is too large for a bindings file (" + std::to_string(size) + " bytes, at most " +
                    std::to_string(kMaxFileBytes) + ")"};
    auto bytes = PlatformSpecific::File::Open(a_Path);
    if (!bytes) return {false, {}, "cannot read " + a_Path + " (" + bytes.Error() + ")"};
    const auto& data = bytes.Value();
    ReadResult result = Decode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!result.m_Ok) result.m_Error += " in " + a_Path;
    return result;
}

std::string BindingsFile::Write(const std::string& a_Path, std::string_view a_Text)
{
    // Written to path + ".tmp" and swapped in, so a failed write leaves the old bindings.
    auto file = PlatformSpecific::File::CreateTmp(a_Path);
    if (!file) return "cannot create " + a_Path + ".tmp (" + file.Error() + ")";
    const std::string bytes = Encode(a_Text);
    file.Value().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches an error that shows only at
    // the flush, while the old file is still in place.
    file.Value().close();
    if (!file.Value()) return "cannot write " + a_Path + ".tmp";
    PlatformSpecific::File::TmpSwap(a_Path);
    // A temporary file that is still there is taken as the sign that the swap failed.
    if (PlatformSpecific::File::Exists(a_Path + ".tmp")) return "cannot replace " + a_Path;
    return {};
}

std::string BindingsFile::Encode(std::string_view a_Text)
{
    std::string bytes;
    auto count = static_cast<std::uint32_t>(a_Text.size());
    // Low seven bits go first, with the high bit meaning more follows: 300 becomes 0xAC, 0x02.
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
        // Shifts 0 to 28 allow five bytes, or 35 bits, hence the 64-bit count and the range check
        // after the loop.
        if (shift > 28) return {false, {}, "malformed text length"};
        const auto byte = static_cast<unsigned char>(a_Bytes[pos++]);
        count |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (count > 0xffffffffu) return {false, {}, "malformed text length"};
    // The loop never moves pos past the end, so this subtraction cannot wrap.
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
    // An empty variable counts as unset, which avoids a path starting at the file system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/fruitfall";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/fruitfall";
    return ".";
}
} // namespace ff
