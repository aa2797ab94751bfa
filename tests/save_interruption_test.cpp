#include "save_interruption_test.h"

#include "input/BindingsFile.h"
#include "persistence/PlatformSpecific.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ff::test
{
int SaveWithSizeLimit(const std::function<bool()>& a_Save, off_t a_LimitBytes, Cutoff a_Cutoff)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Past the limit the kernel sends SIGXFSZ, which kills; ignored, the write fails with EFBIG.
        std::signal(SIGXFSZ, a_Cutoff == Cutoff::Killed ? SIG_DFL : SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(a_LimitBytes), static_cast<rlim_t>(a_LimitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = a_Save();
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace ff::test

namespace
{
namespace fs = std::filesystem;
using ff::BindingsFile;
using ff::test::Cutoff;
using ff::test::SaveWithSizeLimit;

class SaveInterruption : public ::testing::Test
{
protected:
    fs::path home = fs::temp_directory_path() / ("ff_interrupt_" + std::to_string(::getpid()));
    std::string path;

    void SetUp() override
    {
        fs::remove_all(home);
        fs::create_directories(home / "SavesDir");
        ff::PlatformSpecific::File::SetPersistentRoot(home.string());
        path = (home / "SavesDir" / "Mappings.dat").string();
    }
    void TearDown() override
    {
        ff::PlatformSpecific::File::SetPersistentRoot("");
        fs::remove_all(home);
    }
};

// The bindings file: whatever byte the save of new bindings is cut off at, the file reads back as
// the old bindings, whole, until the new ones are complete.
TEST_F(SaveInterruption, BindingsFileReadsBackWholeWhereverTheSaveStops)
{
    const std::string oldText = "fruitfall-bindings 1\nUndo = Key:Z\n";
    std::string newText = "fruitfall-bindings 1\n";
    for (int i = 0; i < 40; ++i) newText += "Undo = Key:U\n";
    const off_t newSize = static_cast<off_t>(BindingsFile::Encode(newText).size());

    for (Cutoff cutoff : {Cutoff::Killed, Cutoff::DiskFull})
        for (off_t limit = 0; limit <= newSize; ++limit)
        {
            SCOPED_TRACE("cut off at byte " + std::to_string(limit) + (cutoff == Cutoff::Killed ? " (killed)" : " (disk full)"));
            ASSERT_EQ(BindingsFile::Write(path, oldText), "");
            const int status = SaveWithSizeLimit([&] { return BindingsFile::Write(path, newText).empty(); }, limit, cutoff);
            const auto read = BindingsFile::Read(path);
            ASSERT_TRUE(read.m_Ok) << read.m_Error;
            if (limit < newSize)
            {
                EXPECT_EQ(read.m_Text, oldText);
                // A full disk is reported as a failed save, never as a success.
                if (cutoff == Cutoff::DiskFull) EXPECT_EQ(status, 1);
                else EXPECT_NE(status, 0);
            }
            else
            {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(read.m_Text, newText);
            }
        }
}
} // namespace
