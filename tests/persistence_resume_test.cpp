// An interrupted level kept in the progress file: a sound history resumes at its step; a history
// whose snapshot cannot be rebuilt (damaged bytes, an impossible cell, a placement that is not a
// number) leaves the level to start fresh, with a log line, and no half-built board.
#include "app/Game.h"
#include "app/LevelLoader.h"
#include "grid/GridLogic.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives each test a home folder of its own and collects the log lines in m_Log. The store is one
// instance for the whole process, so StartLevel and TearDown both recreate it; otherwise the state
// of one run would show up in the next.
class ResumeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fruitfall-resume-XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer, so `pattern` holds the real folder name only
        // after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Home = pattern;
        ff::PrepareGame(FRUITFALL_TEST_DATA, m_Home);
        // A store in stand-alone mode ignores the file, and then the kept history would never
        // reach the next run.
        ff::SaveStateManager::SetStandAlone(false);
        // The lambda holds `this`, so TearDown has to remove it before the fixture is destroyed.
        ff::SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }
    void TearDown() override
    {
        ff::SetLogCapture(nullptr);
        m_Engine.reset();
        ff::SaveStateManager::Recreate();
        std::error_code ec;
        fs::remove_all(m_Home, ec);
    }

    // A new run: a store read from the file, and the level started in a new engine.
    ff::GridLogic& StartLevel()
    {
        // The old engine goes first, and with it the grid that an earlier call returned: that
        // reference must not be used after this point.
        m_Engine.reset();
        ff::SaveStateManager::Recreate();
        m_Engine = std::make_unique<ff::Engine>();
        m_Engine->SetSceneList(ff::Resources::ReadSceneList());
        ff::AddLevelSceneSources(*m_Engine, FRUITFALL_TEST_DATA);
        EXPECT_TRUE(m_Engine->LoadSceneNow(kLevel));
        // Five frames let the level start up and settle its history before the grid is handed out;
        // the test reads snapshot 0 right after the first call.
        for (int i = 0; i < 5; ++i)
            m_Engine->Frame(1.0f / 60.0f);
        return *m_Engine->Find("GridLogic")->GetComponent<ff::GridLogic>();
    }

    bool Logged(const std::string& a_Part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& a_Line)
                           { return a_Line.find(a_Part) != std::string::npos; });
    }

    static constexpr const char* kLevel = "Tutorial";
    fs::path m_Home;
    std::unique_ptr<ff::Engine> m_Engine;
    std::vector<std::string> m_Log;
};

// Replaces the first a_Find after a_From with a_Put; the snapshot must hold it.
void Patch(Bytes& a_Bytes, std::size_t a_From, const Bytes& a_Find, const Bytes& a_Put)
{
    // Copies a_Put over the match and inserts nothing, so both byte runs must have the same length
    // for the later fields to keep their offsets.
    auto at = std::search(a_Bytes.begin() + static_cast<std::ptrdiff_t>(a_From), a_Bytes.end(),
                          a_Find.begin(), a_Find.end());
    // This leaves only Patch, not the calling test; the caller would go on with an undamaged
    // snapshot.
    ASSERT_NE(at, a_Bytes.end());
    std::copy(a_Put.begin(), a_Put.end(), at);
}

Bytes FloatBytes(float a_Value)
{
    Bytes bytes(4);
    std::memcpy(bytes.data(), &a_Value, 4);
    return bytes;
}

// Each case saves two snapshots with the step at 1, the second one damaged, and starts the level
// again from the file.
TEST_F(ResumeTest, AKeptHistoryResumesOrTheLevelStartsFresh)
{
    // The level's first snapshot, as a fresh start records it.
    const Bytes first = StartLevel().m_SavedStates->at(0);
    const std::size_t fruitAt = static_cast<std::size_t>(
        std::search(first.begin(), first.end(), std::begin("Fruit"), std::end("Fruit") - 1) - first.begin());
    ASSERT_LT(fruitAt, first.size());
    // Counted on the fresh start, as the measure for pieces that a failed load might leave behind.
    const std::size_t pieces = m_Engine->Find("GridLogic")->ChildCount();

    struct Case
    {
        const char* m_What;
        std::function<void(Bytes&)> m_Damage;
        bool m_Resumes;
    };
    const std::vector<Case> cases = {
        {"a sound history", [](Bytes&) {}, true},
        {"bytes that are no snapshot", [](Bytes& a_Snapshot) { a_Snapshot.assign(23, 0x7F); }, false},
        {"a piece at the lowest cell there is",
         [](Bytes& a_Snapshot)
         {
             // The cast keeps the bit pattern 0x80000000. The offset 16 below skips the four
             // 4-byte floats of the colour.
             const auto lowest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::min());
             std::memcpy(a_Snapshot.data() + 16, &lowest, 4); // the first piece's X, after the colour
         },
         false},
        {"a fruit placed at NaN",
         [&](Bytes& a_Snapshot) {
             // The search starts at the fruit's name, so a 7.0 in an earlier record stays as it
             // is.
             Patch(a_Snapshot, fruitAt, FloatBytes(7.0f),
                   FloatBytes(std::numeric_limits<float>::quiet_NaN()));
         },
         false},
        {"a piece of no known name",
         [&](Bytes& a_Snapshot) {
             // Both names have five letters, so the length prefix stays right and only the name
             // itself is at fault.
             Patch(a_Snapshot, fruitAt, {'F', 'r', 'u', 'i', 't'}, {'Q', 'u', 'i', 'r', 'k'});
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        Bytes second = first;
        c.m_Damage(second);
        ff::SaveStateManager& store = ff::SaveStateManager::Instance();
        store.m_LastLevelLoaded = kLevel;
        // Step 1 selects the second snapshot, the damaged one; the first stays sound in every
        // case.
        store.m_Step = 1;
        *store.m_SavedStates = {first, second};
        ASSERT_TRUE(store.Save().Ok());
        // Cleared after the save, so that only lines of the coming start are searched.
        m_Log.clear();

        ff::GridLogic& grid = StartLevel();
        // Two snapshots have the steps 0 and 1, so a resumed level stands at 1 of 1; a fresh one
        // has recorded only step 0.
        EXPECT_EQ(grid.CurrentStep(), c.m_Resumes ? 1 : 0);
        EXPECT_EQ(grid.MaxStep(), c.m_Resumes ? 1 : 0);
        EXPECT_EQ(m_Engine->Find("GridLogic")->ChildCount(), pieces)
            << "no piece left over from the failed load";
        EXPECT_EQ(Logged("could not be restored"), !c.m_Resumes);
        EXPECT_EQ(ff::SaveStateManager::Instance().m_Step, 0) << "the store gives its history up either way";
    }
}
} // namespace
