/*
 * Confines file access to two folders held in file-wide state: a packed root served for reading
 * and a persistent root for reading and writing. Paths are compared with these roots as text, by
 * whole components. Both roots start empty and an empty root matches no path, so they must be set
 * before the file operations are used. To replace a file, write it through the stream from
 * CreateTmp, close that stream, then call TmpSwap, which syncs the new file and renames it over
 * the old one.
 */
#include "persistence/PlatformSpecific.h"

#include "platform/scene/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ff::PlatformSpecific
{
namespace
{
std::string g_PackedRoot;
std::string g_PersistentRoot;

// The length test keeps a lone "/" intact, while "/x/d//" becomes "/x/d".
std::string DropTrailingSlashes(std::string a_Dir)
{
    while (a_Dir.size() > 1 && (a_Dir.back() == '/' || a_Dir.back() == '\\'))
        a_Dir.pop_back();
    return a_Dir;
}

std::string ErrnoMessage(int a_Errno)
{
    return std::generic_category().message(a_Errno);
}

// Only a whole component counts: "a/../b" matches, "a..b" does not. Both kinds of slash separate
// components.
bool HasParentComponent(std::string_view a_Path)
{
    std::size_t start = 0;
    while (start <= a_Path.size())
    {
        std::size_t end = a_Path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = a_Path.size();
        if (a_Path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

// True when a_Path names a place below a_Root (or a_Root itself, if allowed), compared by components.
bool IsBelow(const std::string& a_Root, const std::string& a_Path, bool a_AllowRoot = false)
{
    // Parent components are refused before normalising, which would fold them away: "/x/d/../d/f"
    // would turn into "/x/d/f".
    if (a_Root.empty() || HasParentComponent(a_Path)) return false;
    const fs::path root = fs::path(a_Root).lexically_normal();
    const fs::path path = fs::path(a_Path).lexically_normal();
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p)
    {
        if (p == path.end() || *r != *p) return false;
    }
    // A trailing slash leaves an empty last component, so "/x/d/" counts as the root "/x/d"
    // itself.
    if (p == path.end() || p->empty()) return a_AllowRoot;
    return true;
}

// IsBelow gives the same false for an unset root and for a path elsewhere; the message tells them
// apart.
std::string Refused(const std::string& a_Path)
{
    if (g_PersistentRoot.empty()) return "no persistent data folder set for: " + a_Path;
    return "path outside the persistent data folder: " + a_Path;
}

// Paths below the packed root, compared by whole components, are served by the packed reader: a save
// folder "/x/d2" beside a data folder "/x/d" is no packed path, whatever its text contains.
bool IsPackedPath(const std::string& a_Path)
{
    return IsBelow(g_PackedRoot, a_Path);
}

// The file below the packed root that a packed path names; the rest may not climb out of it.
std::optional<fs::path> PackedLocation(const std::string& a_Path)
{
    // Both sides are normalised so that the remainder is plain: root "/g/data" and path
    // "/g/data/./a.bin" leave "a.bin".
    const fs::path rest =
        fs::path(a_Path).lexically_normal().lexically_relative(fs::path(g_PackedRoot).lexically_normal());
    if (rest.empty() || rest == "." || HasParentComponent(rest.string())) return std::nullopt;
    return fs::path(g_PackedRoot) / rest;
}

FileResult<std::vector<std::uint8_t>> ReadWhole(const fs::path& a_Location, const std::string& a_Path,
                                                std::size_t a_MaxBytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(a_Location, ec))
    {
        return FileResult<std::vector<std::uint8_t>>::Failure("file not found: " + a_Path);
    }
    // The size is checked before anything is read, so an oversized file costs no memory.
    const std::uintmax_t size = fs::file_size(a_Location, ec);
    // A failed size query is let through, since the loop below enforces the limit by itself.
    if (!ec && size > a_MaxBytes)
        return FileResult<std::vector<std::uint8_t>>::Failure(
            "file larger than " + std::to_string(a_MaxBytes) + " bytes: " + a_Path);
    std::ifstream in(a_Location, std::ios::binary);
    if (!in)
        return FileResult<std::vector<std::uint8_t>>::Failure("cannot open: " + a_Path + " (" +
                                                              ErrnoMessage(errno) + ")");
    std::vector<std::uint8_t> bytes;
    char buffer[64 * 1024];
    // The last read usually comes up short and fails, but gcount() still reports its bytes: a file
    // of 70000 bytes arrives as 65536 and 4464.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0)
    {
        // Counts the bytes actually read, so a file that grows after the size check still stops at
        // the limit. A file of exactly a_MaxBytes passes.
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > a_MaxBytes)
            return FileResult<std::vector<std::uint8_t>>::Failure(
                "file larger than " + std::to_string(a_MaxBytes) + " bytes: " + a_Path);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the end sets eof and fail, not bad, so this catches real read errors alone.
    if (in.bad()) return FileResult<std::vector<std::uint8_t>>::Failure("read failed: " + a_Path);
    return FileResult<std::vector<std::uint8_t>>::Success(std::move(bytes));
}

FileResult<std::ofstream> CreateOnce(const std::string& a_Path)
{
    const fs::path parent = fs::path(a_Path).parent_path();
    // A bare file name has no parent folder to create.
    if (!parent.empty())
    {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return FileResult<std::ofstream>::Failure(ec.message());
    }
    // Cleared so that a number left by an earlier call isn't reported when opening the stream sets
    // none.
    errno = 0;
    std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
    if (!out)
        return FileResult<std::ofstream>::Failure(errno != 0 ? ErrnoMessage(errno)
                                                             : "cannot open for writing");
    return FileResult<std::ofstream>::Success(std::move(out));
}

// Makes the temporary file's bytes durable before it replaces the old file.
std::optional<std::string> SyncFile(const std::string& a_Path)
{
    // The sync covers bytes already handed to the system, so the writer's stream must be flushed
    // or closed before this.
    const int fd = ::open(a_Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoMessage(errno);
    std::optional<std::string> error;
    // The message is taken before close(), which may change errno.
    if (::fsync(fd) != 0) error = ErrnoMessage(errno);
    ::close(fd);
    return error;
}

// Best effort: makes the rename itself durable. The swap has happened either way.
void SyncFolder(const std::string& a_Path)
{
    std::string folder = fs::path(a_Path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

// ---- folders ---------------------------------------------------------------------------------------

void File::SetPackedRoot(std::string a_Dir)
{
    g_PackedRoot = DropTrailingSlashes(std::move(a_Dir));
}

const std::string& File::GetPackedRoot()
{
    return g_PackedRoot;
}

void File::SetPersistentRoot(std::string a_Dir)
{
    g_PersistentRoot = DropTrailingSlashes(std::move(a_Dir));
}

std::string File::DefaultPersistentRoot()
{
    // Relative values of XDG_DATA_HOME are to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An absolute value wins over the home folder: "/data/" gives "/data/fruitfall".
    if (xdg != nullptr && xdg[0] == '/') return DropTrailingSlashes(xdg) + "/fruitfall";
    std::string home;
    // An unset or empty HOME falls back to the account's entry in the user database.
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0')
    {
        home = env;
    }
    else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
    {
        home = user->pw_dir;
    }
    // With no home folder found, the result is relative to the current folder.
    if (home.empty()) return "fruitfall";
    return DropTrailingSlashes(home) + "/.local/share/fruitfall";
}

void File::InitPackedReader() {}

std::string File::GetPersistentDataPath()
{
    return g_PersistentRoot;
}

// ---- operations ------------------------------------------------------------------------------------

FileStatus File::CreateDirectory(const std::string& a_Folder)
{
    // The root itself is allowed here, so this call can create the persistent folder.
    if (!IsBelow(g_PersistentRoot, a_Folder, true)) return FileStatus::Failure(Refused(a_Folder));
    std::error_code ec;
    fs::create_directories(a_Folder, ec);
    if (ec) return FileStatus::Failure(ec.message() + ": " + a_Folder);
    if (!fs::is_directory(a_Folder, ec)) return FileStatus::Failure("not a folder: " + a_Folder);
    return FileStatus::Success();
}

FileStatus File::Move(const std::string& a_Source, const std::string& a_Destination)
{
    if (!IsBelow(g_PersistentRoot, a_Source)) return FileStatus::Failure(Refused(a_Source));
    if (!IsBelow(g_PersistentRoot, a_Destination)) return FileStatus::Failure(Refused(a_Destination));
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as existing. The test is
    // needed because rename() would silently replace an existing file.
    if (fs::exists(fs::symlink_status(a_Destination, ec)))
    {
        return FileStatus::Failure("destination exists: " + a_Destination);
    }
    if (!fs::is_regular_file(a_Source, ec)) return FileStatus::Failure("file not found: " + a_Source);
    if (std::rename(a_Source.c_str(), a_Destination.c_str()) != 0)
    {
        return FileStatus::Failure(ErrnoMessage(errno) + ": " + a_Source);
    }
    return FileStatus::Success();
}

// A refused path, a folder and a failed lookup all give false, just like a missing file.
bool File::Exists(const std::string& a_Path)
{
    std::error_code ec;
    if (IsPackedPath(a_Path))
    {
        const auto location = PackedLocation(a_Path);
        return location && fs::is_regular_file(*location, ec);
    }
    return IsBelow(g_PersistentRoot, a_Path) && fs::is_regular_file(a_Path, ec);
}

FileStatus File::Delete(const std::string& a_Path)
{
    if (!IsBelow(g_PersistentRoot, a_Path)) return FileStatus::Failure(Refused(a_Path));
    std::error_code ec;
    // A link is examined and removed as itself; its target stays.
    const auto status = fs::symlink_status(a_Path, ec);
    // A file that is already gone counts as deleted, so the call can be repeated.
    if (!fs::exists(status)) return FileStatus::Success();
    if (fs::is_directory(status)) return FileStatus::Failure("not a file: " + a_Path);
    // remove() returns false without an error when the file vanished after the check, which is a
    // success too.
    if (!fs::remove(a_Path, ec) && ec) return FileStatus::Failure(ec.message() + ": " + a_Path);
    return FileStatus::Success();
}

FileResult<std::vector<std::uint8_t>> File::Open(const std::string& a_Path, std::size_t a_MaxBytes)
{
    // The packed root is tried first, so it wins where the two folders overlap.
    if (IsPackedPath(a_Path))
    {
        const auto location = PackedLocation(a_Path);
        if (!location)
            return FileResult<std::vector<std::uint8_t>>::Failure("path outside the data folder: " + a_Path);
        return ReadWhole(*location, a_Path, a_MaxBytes);
    }
    if (!IsBelow(g_PersistentRoot, a_Path))
        return FileResult<std::vector<std::uint8_t>>::Failure(Refused(a_Path));
    return ReadWhole(a_Path, a_Path, a_MaxBytes);
}

FileResult<std::ofstream> File::CreateTmp(const std::string& a_Path)
{
    // The suffix must stay the same as the one TmpSwap appends, or the swap won't find the file.
    return Create(a_Path + ".tmp");
}

FileResult<std::ofstream> File::Create(const std::string& a_Path)
{
    if (!IsBelow(g_PersistentRoot, a_Path)) return FileResult<std::ofstream>::Failure(Refused(a_Path));
    auto first = CreateOnce(a_Path);
    if (first) return first;
    // The first failure is logged and creation is tried once more; the second result is returned
    // as it is, with its own message.
    DiagnosticLog("Couldn't create: " + a_Path + " ( " + first.Error() + " )");
    return CreateOnce(a_Path);
}

// Failures are logged, not returned. When the sync or the rename fails, the old file stays in
// place and the temporary file is left beside it.
void File::TmpSwap(const std::string& a_Path)
{
    const std::string tmp = a_Path + ".tmp";
    // Without a temporary file there is nothing to swap, so the call ends without a log entry.
    if (!Exists(tmp)) return;
    if (!IsBelow(g_PersistentRoot, a_Path))
    {
        DiagnosticLog("TmpSwap fail: " + Refused(a_Path));
        return;
    }
    // The sync comes before the rename: otherwise a crash could leave a_Path naming a file whose
    // content never reached the disk.
    if (const auto error = SyncFile(tmp))
    {
        DiagnosticLog("TmpSwap fail: " + *error);
        return;
    }
    // rename() replaces the old file in one step: there is no moment without a file under a_Path.
    if (std::rename(tmp.c_str(), a_Path.c_str()) != 0)
    {
        DiagnosticLog("TmpSwap fail: " + ErrnoMessage(errno));
        return;
    }
    SyncFolder(a_Path);
    DiagnosticLog("TmpSwap win");
}
} // namespace ff::PlatformSpecific
