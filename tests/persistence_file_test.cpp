// Safe file access on temporary folders: packed and persistent routing, the safe write and its swap,
// and paths that try to leave their folder.
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/PlatformSpecific.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using ff::PlatformSpecific::File;
using Bytes = std::vector<std::uint8_t>;

// Gives each test its own temporary folder, with "data" as the packed root and "home" as the
// persistent root. Both roots and the log capture are global state, so TearDown has to put them
// back for the tests that follow.
class SafeFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fruitfall-file-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and names the real folder only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Temp = pattern;
        m_Packed = (m_Temp / "data").string();
        m_Home = (m_Temp / "home").string();
        // Only the data folder is made. The home folder is left out so that a first save has to
        // create its whole path.
        fs::create_directories(m_Packed);
        File::SetPackedRoot(m_Packed);
        File::SetPersistentRoot(m_Home);
        ff::SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }

    void TearDown() override
    {
        // The capture callback holds this fixture's pointer and must be removed before the fixture
        // is destroyed.
        ff::SetLogCapture(nullptr);
        File::SetPackedRoot("");
        File::SetPersistentRoot("");
        // With an error code, remove_all reports a failed clean-up there instead of throwing out
        // of TearDown.
        std::error_code ec;
        fs::remove_all(m_Temp, ec);
    }

    // Writes past the File class, so a test can lay out files without relying on the code it
    // checks. The stream is a temporary and closes at the end of its statement, so the content is
    // on disk when the function returns.
    static void WriteRaw(const fs::path& a_Path, const std::string& a_Content)
    {
        fs::create_directories(a_Path.parent_path());
        std::ofstream(a_Path, std::ios::binary) << a_Content;
    }

    // A missing file reads as an empty string, so a match with non-empty text also shows that the
    // file exists.
    static std::string ReadRaw(const fs::path& a_Path)
    {
        std::ifstream in(a_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The savers' sequence: write the temporary file, close it, swap it in.
    static bool SafeWrite(const std::string& a_Path, const std::string& a_Text)
    {
        auto file = File::CreateTmp(a_Path);
        if (!file) return false;
        ff::BinaryWriter writer(file.Value());
        writer.WriteString(a_Text);
        // Buffered bytes may fail to reach the disk only at the close, so the stream is checked
        // after it. The swap runs only when both checks pass; otherwise the old save stays as it
        // was.
        file.Value().close();
        if (writer.Failed() || file.Value().fail()) return false;
        // The outcome of the swap is not part of the return value: true means the temporary file
        // was written. Tests that care about the swap look at the log or the files.
        File::TmpSwap(a_Path);
        return true;
    }

    // Built anew on each call, so it follows a test that changes the persistent root midway.
    std::string SavePath() const { return File::GetPersistentDataPath() + "/SavesDir/main.sav"; }

    bool Logged(const std::string& a_Prefix) const
    {
        for (const auto& line : m_Log)
            if (line.rfind(a_Prefix, 0) == 0) return true;
        return false;
    }

    fs::path m_Temp;
    std::string m_Packed;
    std::string m_Home;
    std::vector<std::string> m_Log;
};
} // namespace

TEST_F(SafeFile, SafeWriteCreatesFoldersAndReadsBack)
{
    ASSERT_FALSE(File::Exists(SavePath()));
    ASSERT_TRUE(SafeWrite(SavePath(), "first save"));

    EXPECT_TRUE(File::Exists(SavePath()));
    EXPECT_FALSE(File::Exists(SavePath() + ".tmp"));
    EXPECT_TRUE(Logged("TmpSwap win"));

    auto bytes = File::Open(SavePath());
    ASSERT_TRUE(bytes) << bytes.Error();
    ff::BinaryReader reader(bytes.Value());
    std::string text;
    ASSERT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, "first save");
    // The string must be all the file holds, with no bytes left after it.
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(SafeFile, SwapReplacesTheOldFile)
{
    ASSERT_TRUE(SafeWrite(SavePath(), "old"));
    ASSERT_TRUE(SafeWrite(SavePath(), "a longer new save"));
    const std::string raw = ReadRaw(SavePath());
    // WriteString puts the length first: the text has 17 characters, hence 0x11. The literal is
    // split because "\x11a" would take the letter a as a further hex digit.
    EXPECT_EQ(raw, std::string("\x11") + "a longer new save");
    EXPECT_FALSE(fs::exists(SavePath() + ".tmp"));
}

TEST_F(SafeFile, SwapWithoutTemporaryFileDoesNothing)
{
    WriteRaw(SavePath(), "kept");
    File::TmpSwap(SavePath());
    EXPECT_EQ(ReadRaw(SavePath()), "kept");
    // An empty log shows that the call reported neither a win nor a failure.
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(SafeFile, FailedWriteLeavesTheOldFile)
{
    WriteRaw(SavePath(), "old save");
    // A folder in the way of the temporary file: both attempts to create it fail.
    fs::create_directories(SavePath() + ".tmp/blocker");
    // SafeWrite gives up when CreateTmp fails, so the swap is never reached and the old save is
    // not touched.
    EXPECT_FALSE(SafeWrite(SavePath(), "new save"));
    EXPECT_TRUE(Logged("Couldn't create: " + SavePath() + ".tmp ( "));
    EXPECT_EQ(ReadRaw(SavePath()), "old save");
}

TEST_F(SafeFile, FailedSwapKeepsBothFilesAndDoesNotThrow)
{
    // The final name is taken by a folder holding something: the rename cannot happen.
    fs::create_directories(SavePath() + "/inside");
    WriteRaw(SavePath() + ".tmp", "finished new save");
    File::TmpSwap(SavePath());
    EXPECT_TRUE(Logged("TmpSwap fail: "));
    EXPECT_FALSE(Logged("TmpSwap win"));
    EXPECT_TRUE(fs::is_directory(SavePath() + "/inside"));
    // The finished temporary file must survive a failed swap, since it is then the only copy of
    // the new save.
    EXPECT_EQ(ReadRaw(SavePath() + ".tmp"), "finished new save");
}

TEST_F(SafeFile, PackedPathsAreServedFromTheDataFolder)
{
    // The literal is split because B is a hex digit and would otherwise become part of the escape.
    // The file holds four bytes: 3, then "Box".
    WriteRaw(fs::path(m_Packed) / "prefabs.bin", "\x03"
                                                 "Box");
    EXPECT_TRUE(File::Exists(m_Packed + "/prefabs.bin"));
    EXPECT_FALSE(File::Exists(m_Packed + "/lvlmapping.bin"));
    File::InitPackedReader();
    // The second call checks that repeating the set-up does no harm: the files must still open
    // afterwards.
    File::InitPackedReader();

    auto bytes = File::Open(m_Packed + "/prefabs.bin");
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_EQ(bytes.Value(), (Bytes{0x03, 'B', 'o', 'x'}));

    auto missing = File::Open(m_Packed + "/lvlmapping.bin");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("lvlmapping.bin"), std::string::npos);
}

// A save folder whose path begins with the data folder's text ("/x/d" and "/x/d2") is still the
// player's folder: writes land there and read back.
TEST_F(SafeFile, SaveFolderNamedLikeTheDataFolderIsNoPackedPath)
{
    // The roots are now ".../data" and ".../data2". A plain text prefix test would take
    // ".../data2/SavesDir/main.sav" for a packed path.
    File::SetPersistentRoot(m_Packed + "2");
    // A decoy at the same relative path in the data folder: a save routed there by mistake would
    // overwrite it or read it back.
    WriteRaw(fs::path(m_Packed) / "SavesDir" / "main.sav", "packed copy");
    ASSERT_TRUE(SafeWrite(SavePath(), "player save"));
    EXPECT_TRUE(Logged("TmpSwap win"));
    EXPECT_TRUE(File::Exists(SavePath()));
    auto bytes = File::Open(SavePath());
    ASSERT_TRUE(bytes) << bytes.Error();
    // One length byte and 11 characters make 12 bytes. The decoy has 11 bytes, so the size alone
    // tells the two files apart.
    EXPECT_EQ(bytes.Value().size(), 1u + std::string("player save").size());
    EXPECT_EQ(ReadRaw(fs::path(m_Packed) / "SavesDir" / "main.sav"), "packed copy");
    WriteRaw(fs::path(m_Packed) / "prefabs.bin", "P");
    EXPECT_TRUE(File::Exists(m_Packed + "/prefabs.bin"));
    EXPECT_FALSE(File::Exists(m_Packed + "2/prefabs.bin"));
}

TEST_F(SafeFile, MissingFilesAndPlainOperations)
{
    EXPECT_FALSE(File::Open(SavePath()));
    EXPECT_TRUE(File::Delete(SavePath())) << "deleting a missing file is no error";

    const std::string folder = File::GetPersistentDataPath() + "/SavesDir/deep/er";
    EXPECT_TRUE(File::CreateDirectory(folder));
    EXPECT_TRUE(File::CreateDirectory(folder)) << "an existing folder is no error";
    EXPECT_TRUE(fs::is_directory(folder));

    WriteRaw(folder + "/a", "A");
    WriteRaw(folder + "/b", "B");
    // A plain POSIX rename would replace b, so the refusal is checked together with b's content.
    EXPECT_FALSE(File::Move(folder + "/a", folder + "/b")) << "a move never overwrites";
    EXPECT_EQ(ReadRaw(folder + "/b"), "B");
    EXPECT_TRUE(File::Move(folder + "/a", folder + "/c"));
    EXPECT_EQ(ReadRaw(folder + "/c"), "A");
    EXPECT_FALSE(File::Exists(folder + "/a"));
    EXPECT_TRUE(File::Delete(folder + "/c"));
    EXPECT_FALSE(File::Exists(folder + "/c"));
    EXPECT_FALSE(File::Exists(folder)) << "a folder is not a file";
}

TEST_F(SafeFile, PathsCannotLeaveTheirFolder)
{
    // The target really exists, so a refused read or delete cannot be explained by a missing file.
    WriteRaw(m_Temp / "secret", "outside");
    const std::string outside = (m_Temp / "secret").string();
    const std::string climbing = File::GetPersistentDataPath() + "/../secret";
    const std::string packedClimbing = m_Packed + "/../secret";
    // Read by components this stays inside the folder, but the system resolves ".." after the link.
    fs::create_directories(m_Temp / "elsewhere");
    fs::create_directories(m_Home);
    fs::create_directory_symlink(m_Temp / "elsewhere", fs::path(m_Home) / "link");
    // Read as text, "home/link/../secret" is "home/secret". The system follows the link to
    // "elsewhere" first, and its parent is the temporary folder, so the path reaches the file
    // outside.
    const std::string throughLink = File::GetPersistentDataPath() + "/link/../secret";
    for (const std::string& path : {outside, climbing, packedClimbing, throughLink})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(File::Exists(path));
        EXPECT_FALSE(File::Open(path));
        EXPECT_FALSE(File::Create(path));
        EXPECT_FALSE(File::Delete(path));
        // The destination lies inside the save folder, so the refusal has to come from the source
        // path.
        EXPECT_FALSE(File::Move(path, File::GetPersistentDataPath() + "/stolen"));
        // The suffix gives a name that does not exist yet, so nothing stands in the way of
        // creating it except the path check.
        EXPECT_FALSE(File::CreateDirectory(path + "-folder"));
        File::TmpSwap(path);
    }
    // A false result alone would not show that nothing happened, so the disk is checked as well:
    // the content is unchanged and no new file or folder has appeared.
    EXPECT_EQ(ReadRaw(m_Temp / "secret"), "outside");
    EXPECT_FALSE(fs::exists(m_Temp / "secret.tmp"));
    EXPECT_FALSE(fs::exists(m_Temp / "secret-folder"));
    EXPECT_FALSE(fs::exists(File::GetPersistentDataPath() + "/stolen"));
}

TEST(SafeFileRoots, DefaultPersistentFolder)
{
    struct Case
    {
        const char* m_Xdg; // nullptr: unset
        const char* m_Home;
        std::string m_Expected;
    };
    // An absolute XDG_DATA_HOME wins, and its trailing slash is not doubled. Unset, empty and
    // relative values all fall back to .local/share under HOME.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/fruitfall"},
        {"/xdg/data/", "/home/p", "/xdg/data/fruitfall"},
        {nullptr, "/home/p", "/home/p/.local/share/fruitfall"},
        {"", "/home/p", "/home/p/.local/share/fruitfall"},
        {"relative/data", "/home/p", "/home/p/.local/share/fruitfall"},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The pointers from getenv may go stale once setenv runs, so the values are copied first.
    // Afterwards the pointers serve only to tell whether a variable was set.
    const std::string xdgBefore = savedXdg ? savedXdg : "";
    const std::string homeBefore = savedHome ? savedHome : "";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Expected);
        if (c.m_Xdg)
            ::setenv("XDG_DATA_HOME", c.m_Xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.m_Home, 1);
        EXPECT_EQ(File::DefaultPersistentRoot(), c.m_Expected);
    }
    // A variable that was unset is removed again rather than left empty. The loop uses EXPECT, not
    // ASSERT, so a failed case still gets here and the environment is restored for later tests.
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (savedHome)
        ::setenv("HOME", homeBefore.c_str(), 1);
    else
        ::unsetenv("HOME");
}
