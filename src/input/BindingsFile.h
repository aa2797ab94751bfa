// Reading and writing the bindings files: one text in the stream encoding (a 7-bit-encoded count of
// UTF-8 bytes, then the bytes) and nothing else.
//
// File access goes through the game's safe-file module: Write puts the text in path + ".tmp" first and
// swaps it in, so a failed write leaves the old file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ff
{
struct BindingsFile
{
    struct ReadResult
    {
        bool m_Ok = false;
        std::string m_Text;  // the decoded text when m_Ok
        std::string m_Error; // why not, otherwise
    };

    // A bindings text is a few kilobytes; anything beyond this is no bindings file and is not read.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    static bool Exists(const std::string& a_Path);
    static ReadResult Read(const std::string& a_Path); // refuses files above kMaxFileBytes unread
    static std::string Write(const std::string& a_Path, std::string_view a_Text); // "" on success, else why

    // The stream form of one text, and back (a prefix that is malformed or longer than the data is an
    // error; bytes after the text are ignored).
    static std::string Encode(std::string_view a_Text);
    static ReadResult Decode(std::string_view a_Bytes);

    // Where the files live when nobody said otherwise: the packed-files root is the "data" folder
    // beside the working directory, the persistent folder $XDG_DATA_HOME/fruitfall
    // (or ~/.local/share/fruitfall).
    static std::string DefaultPackedRoot();
    static std::string DefaultPersistentRoot();
};
} // namespace ff
