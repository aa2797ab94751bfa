// All file access of the game's own code: packed data files shipped with the game and the player's
// files in the persistent data folder, behind one small static class.
//
// Two folders are set by the app at start (tests point them at temporary folders):
//   packed root      the game's data folder; a path below it (by whole path components) is served by
//                    the packed-file reader
//   persistent root  $XDG_DATA_HOME/fruitfall (default ~/.local/share/fruitfall); every saved file
//                    lives below it
// Callers build full paths from these roots, as GetPersistentDataPath() + "/SavesDir/main.sav" or
// GetPackedRoot() + "/lvlmapping.bin". Paths never leave their root: a path with a ".." component, or
// an ordinary path outside the persistent folder, is refused (Exists answers false, the other
// operations fail with a message).
//
// Safe write, as the savers do it:
//   auto file = File::CreateTmp(path);      // path + ".tmp", folders created as needed
//   ... write everything, then file.Value().close() and check the stream ...
//   File::TmpSwap(path);                    // flush to disk, then one atomic rename over path
// A crash or failure at any point leaves either the old file or the new one under the final name.
#pragma once

#include "persistence/FileResult.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ff::PlatformSpecific
{
class File
{
  public:
    File() = delete;

    // ---- folders -----------------------------------------------------------------------------------

    static void SetPackedRoot(std::string a_Dir); // trailing slashes are dropped
    static const std::string& GetPackedRoot();
    static void SetPersistentRoot(std::string a_Dir); // trailing slashes are dropped
    static std::string DefaultPersistentRoot();       // $XDG_DATA_HOME/fruitfall or ~/.local/share/fruitfall

    // Prepares the packed-file reader. The data folder needs no set-up; calling it again does no harm.
    static void InitPackedReader();

    // The persistent data folder, without a trailing "/" (callers append it).
    static std::string GetPersistentDataPath();

    // ---- operations --------------------------------------------------------------------------------

    // Creates the folder and its missing parents; an existing folder is no error.
    static FileStatus CreateDirectory(const std::string& a_Folder);

    // Moves a file; fails when the destination exists already.
    static FileStatus Move(const std::string& a_Source, const std::string& a_Destination);

    // A regular file under the path: packed if the path lies below the packed root, else ordinary.
    static bool Exists(const std::string& a_Path);

    // Deletes an ordinary file; a missing file is no error.
    static FileStatus Delete(const std::string& a_Path);

    // Reads a whole file, packed or ordinary, into memory; read it with a BinaryReader over the bytes.
    // A file longer than a_MaxBytes is refused before more than that is read.
    static FileResult<std::vector<std::uint8_t>> Open(const std::string& a_Path,
                                                      std::size_t a_MaxBytes = SIZE_MAX);

    // Create(a_Path + ".tmp").
    static FileResult<std::ofstream> CreateTmp(const std::string& a_Path);

    // Creates (or empties) a file for writing, creating its folder first. On failure it logs
    // "Couldn't create: <path> ( <message> )" and tries once more; the second failure is returned.
    static FileResult<std::ofstream> Create(const std::string& a_Path);

    // Puts a finished a_Path + ".tmp" in place of a_Path: nothing when there is no temporary file;
    // else the temporary file is flushed to disk and renamed over a_Path in one step ("TmpSwap win").
    // Never fails towards the caller: a failure logs "TmpSwap fail: <message>" and leaves the old file
    // and the temporary file as they were.
    static void TmpSwap(const std::string& a_Path);
};
} // namespace ff::PlatformSpecific
