#include "save_interruption_test.h"

#include "input/BindingsFile.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Log.h"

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
    for (int i = 0; i < 15; ++i)
        newText += "Undo = Key:U\n";
    const off_t newSize = static_cast<off_t>(BindingsFile::Encode(newText).size());

    for (Cutoff cutoff : {Cutoff::Killed, Cutoff::DiskFull})
        for (off_t limit = 0; limit <= newSize; ++limit)
        {
            SCOPED_TRACE("cut off at byte " + std::to_string(limit) +
                         (cutoff == Cutoff::Killed ? " (killed)" : " (disk full)"));
            ASSERT_EQ(BindingsFile::Write(path, oldText), "");
            const int status =
                SaveWithSizeLimit([&] { return BindingsFile::Write(path, newText).empty(); }, limit, cutoff);
            const auto read = BindingsFile::Read(path);
            ASSERT_TRUE(read.m_Ok) << read.m_Error;
            if (limit < newSize)
            {
                EXPECT_EQ(read.m_Text, oldText);
                // A full disk is reported as a failed save, never as a success.
                if (cutoff == Cutoff::DiskFull)
                    EXPECT_EQ(status, 1);
                else
                    EXPECT_NE(status, 0);
            }
            else
            {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(read.m_Text, newText);
            }
        }
}

// The progress file: whatever byte the save of new progress is cut off at, the next start reads the
// old progress, whole; a full disk is reported once and keeps the old file.
TEST_F(SaveInterruption, ProgressFileReadsBackWholeWhereverTheSaveStops)
{
    using ff::SaveStateManager;
    SaveStateManager::SetStandAlone(false);
    SaveStateManager::Recreate();
    auto value = [](const std::string& a_Key)
    {
        SaveStateManager::Recreate(); // as the next start reads the file
        return SaveStateManager::Instance().GetOrCreateValue(a_Key, "none");
    };
    std::vector<std::string> log;
    ff::SetLogCapture([&log](std::string_view a_Line) { log.emplace_back(a_Line); });

    SaveStateManager::Recreate();
    SaveStateManager::Instance().GetOrCreateValue("Progress", "old");
    ASSERT_TRUE(SaveStateManager::Instance().Save().Ok());
    const auto oldBytes = SaveStateManager::Instance().ToBytes();
    // The new progress: another value and enough of them that the file spans many writes.
    auto fillNew = []
    {
        SaveStateManager& store = SaveStateManager::Instance();
        store.GetOrCreateValue("Progress", "old") = "new";
        for (int i = 0; i < 10; ++i)
            store.GetOrCreateValue("Key" + std::to_string(i), "value " + std::to_string(i));
    };
    SaveStateManager::Recreate();
    fillNew();
    const off_t newSize = static_cast<off_t>(SaveStateManager::Instance().ToBytes().size());
    ASSERT_GT(newSize, static_cast<off_t>(oldBytes.size()));

    const std::string file = (home / "SavesDir" / "main.sav").string();
    for (Cutoff cutoff : {Cutoff::Killed, Cutoff::DiskFull})
        for (off_t limit = 0; limit < newSize; ++limit)
        {
            SCOPED_TRACE("cut off at byte " + std::to_string(limit) +
                         (cutoff == Cutoff::Killed ? " (killed)" : " (disk full)"));
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(oldBytes.data()),
                       static_cast<std::streamsize>(oldBytes.size()));
            SaveStateManager::Recreate();
            // The child counts the failure lines its save logged: exit 0 saved, 1 failed and said so once.
            const int status = SaveWithSizeLimit(
                [&]
                {
                    fillNew();
                    int lines = 0;
                    // The save's own diagnostics list what it writes; the failure is one line of them.
                    ff::SetLogCapture(
                        [&lines](std::string_view a_Line)
                        {
                            if (a_Line.find("fail") != std::string_view::npos) ++lines;
                        });
                    const bool saved = SaveStateManager::Instance().Save().Ok();
                    ff::SetLogCapture(nullptr);
                    if (saved) return true;
                    if (lines != 1) ::_exit(2);
                    return false;
                },
                limit, cutoff);
            EXPECT_EQ(value("Progress"), "old");
            EXPECT_EQ(value("Key3"), "none");
            if (cutoff == Cutoff::DiskFull)
                EXPECT_EQ(status, 1) << "a full disk is one failure, said once";
            else
                EXPECT_NE(status, 0);
        }
    ff::SetLogCapture(nullptr);
    SaveStateManager::Recreate();
}
} // namespace
