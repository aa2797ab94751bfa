// The progress store and its file "SavesDir/main.sav", byte for byte, and the packed tables it reads
// at creation, on a data folder and a save folder of each test's own.
#include "persistence/BinaryWriter.h"
#include "persistence/PackedTables.h"
#include "persistence/PlatformSpecific.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Log.h"
#include "platform/scene/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using ff::LevelState;
using ff::SaveStateManager;
using ff::PlatformSpecific::File;
using Bytes = std::vector<std::uint8_t>;

// Builds a temporary data folder with a scene list and two packed tables, plus an empty home for
// the save file. A test changes these files, calls FreshStore to have them read again, and then
// checks the fields and the captured log. Folder roots, stand-alone flag and log capture are
// process-wide, so TearDown has to put them back.
class StoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fruitfall-store-XXXXXX").string();
        // The six X's are replaced in place, which is why the buffer is a mutable string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Temp = pattern;
        m_Data = m_Temp / "data";
        m_Home = m_Temp / "home";
        fs::create_directories(m_Data / "scenes");
        // This list decides which names survive a load: Level01 and Level02 are in it, and T1 and
        // T2 count as tile sets through their title scenes. The unnamed stream closes at the end
        // of the statement, so the file is complete before anything reads it.
        std::ofstream(m_Data / "scenes" / "index.json")
            << R"({ "scenes": ["RestoreState", "LevelSelector", "T1_TitleScreen", "T2_TitleScreen", "Tutorial",
                               "Level01", "Level02"] })";
        // The leading 3 is stored in the table as a number of its own and is not worked out from
        // the pairs.
        WriteFile(m_Data / "lvlmapping.bin",
                  ff::WriteLevelTable(3, {{"Tutorial", "T1"}, {"Level01", "T1"}, {"Level02", "T2"}}));
        WriteFile(m_Data / "prefabs.bin",
                  ff::WriteTemplateTable({{"Box", "Pieces/Box"}, {"Snake", "Pieces/Snake"}}));
        // Kept so that TearDown can give the tests that follow in the same process their data
        // folder back.
        m_OldDataDir = ff::Resources::DataDir();
        ff::Resources::SetDataDir(m_Data);
        File::SetPackedRoot(m_Data.string());
        File::SetPersistentRoot(m_Home.string());
        // The roots and this flag must be set before the store is created, because creation
        // already reads the tables and, unless the flag is on, the save file.
        SaveStateManager::SetStandAlone(false);
        SaveStateManager::Recreate();
        ff::SetLogCapture([this](std::string_view a_Line) { m_Log.emplace_back(a_Line); });
    }

    void TearDown() override
    {
        // Removed first: the lambda writes into m_Log of this fixture, and the steps below may
        // still log.
        ff::SetLogCapture(nullptr);
        // Drops whatever the test put into the store, so that the next test doesn't begin with it.
        SaveStateManager::Recreate();
        File::SetPackedRoot("");
        File::SetPersistentRoot("");
        ff::Resources::SetDataDir(m_OldDataDir);
        std::error_code ec;
        // With the error code, remove_all reports a failure instead of throwing, so a folder that
        // can't be removed doesn't fail the test.
        fs::remove_all(m_Temp, ec);
    }

    // Creates the parent folder too, since a test may plant a save file before any save has made
    // SavesDir. The stream closes on return, so a store created next sees the whole file.
    static void WriteFile(const fs::path& a_Path, const Bytes& a_Bytes)
    {
        fs::create_directories(a_Path.parent_path());
        std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(a_Bytes.data()),
                  static_cast<std::streamsize>(a_Bytes.size()));
    }
    // A file that can't be opened gives an empty vector, so a comparison with the expected bytes
    // fails instead of crashing.
    static Bytes ReadFile(const fs::path& a_Path)
    {
        std::ifstream in(a_Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path SaveFile() const { return m_Home / "SavesDir" / "main.sav"; }

    // A store created afresh from the folders as they are now.
    SaveStateManager& FreshStore()
    {
        // Callers take the returned reference anew each time and don't use one from an earlier
        // call.
        SaveStateManager::Recreate();
        return SaveStateManager::Instance();
    }

    // Lines pile up from the whole test, so a test that loops over cases clears m_Log before the
    // load it wants to check.
    bool Logged(const std::string& a_Part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& a_Line)
                           { return a_Line.find(a_Part) != std::string::npos; });
    }

    // A store with something in every field, as a player's file would have it.
    static void Fill(SaveStateManager& a_Store)
    {
        // Four different numbers, so that components written or read in the wrong order would
        // show.
        a_Store.m_LastWorldCamPos = {1.5f, -2.0f, 3.0f, 7.25f};
        // This name and the tile set below are both covered by the scene list of SetUp; otherwise
        // the load would drop them, and the history with the level.
        a_Store.m_LastLevelLoaded = "Level02";
        a_Store.m_LastTileSetLoaded = "T2";
        a_Store.SetState("Level01", LevelState::Completed);
        a_Store.SetState("Level02", LevelState::Unlocked);
        a_Store.m_ValMap = {{"Grid", "False"}, {"Music", "True"}, {"SFX", "False"}};
        // The step is an index into the snapshots, and 2 is the last of the three. Their lengths
        // differ, so a length read from the wrong place would show as well.
        a_Store.m_Step = 2;
        *a_Store.m_SavedStates = {Bytes(5, 0xA0), Bytes(7, 0xB1), Bytes(3, 0xC2)};
    }

    // m_Data and m_Home both lie inside m_Temp, so removing that one folder cleans up everything.
    fs::path m_Temp, m_Data, m_Home, m_OldDataDir;
    std::vector<std::string> m_Log;
};

// ---------------------------------------------------------------------------------------------------------
// The file

TEST_F(StoreTest, AnEmptyStoreWritesThe34ByteFile)
{
    // The 34 bytes are four camera floats (16), two empty texts of one prefix byte each (2) and
    // four 32-bit numbers (16).
    SaveStateManager& store = FreshStore();
    // Asking for a state must not record one: the level count N1 in the file below is still 0.
    EXPECT_EQ(store.GetState("Level01"), LevelState::Locked);
    ASSERT_TRUE(store.Save().Ok());
    // -10000.0f has the bits 0xC61C4000, stored with the lowest byte first. It is the value that
    // stands for no camera position.
    const Bytes camera = {0x00, 0x40, 0x1C, 0xC6}; // -10000.0f
    Bytes expected;
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), camera.begin(), camera.end());
    expected.insert(expected.end(), {0x00, 0x00}); // last level, last tile set
    expected.insert(expected.end(), 16, 0x00);     // N1, N2, step, N3
    EXPECT_EQ(ReadFile(SaveFile()), expected);
    // The save goes through this temporary file, which must be gone once the save has succeeded.
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".tmp"));
    EXPECT_TRUE(Logged("Saved: " + SaveFile().string() + " exists: True"));
}

// Saves a filled store, loads it into a new one and compares field by field with the values from
// Fill.
TEST_F(StoreTest, EveryFieldComesBackAndSavesToTheSameBytes)
{
    Fill(FreshStore());
    ASSERT_TRUE(SaveStateManager::Instance().Save().Ok());
    const Bytes written = ReadFile(SaveFile());

    SaveStateManager& store = FreshStore();
    EXPECT_EQ(store.m_LastWorldCamPos, glm::vec4(1.5f, -2.0f, 3.0f, 7.25f));
    EXPECT_EQ(store.m_LastLevelLoaded, "Level02");
    EXPECT_EQ(store.m_LastTileSetLoaded, "T2");
    EXPECT_EQ(store.GetState("Level01"), LevelState::Completed);
    EXPECT_EQ(store.GetState("Level02"), LevelState::Unlocked);
    EXPECT_EQ(store.m_ValMap.at("Music"), "True");
    EXPECT_EQ(store.m_Step, 2);
    EXPECT_EQ(*store.m_SavedStates, (ff::SnapshotList{Bytes(5, 0xA0), Bytes(7, 0xB1), Bytes(3, 0xC2)}));
    // Encoding the loaded store again covers what the single checks leave out, such as the other
    // settings and the order of the entries.
    EXPECT_EQ(store.ToBytes(), written);
}

TEST_F(StoreTest, ASnapshotIsWrittenAsItsLengthAndItsBytes)
{
    SaveStateManager& store = FreshStore();
    Bytes snapshot = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    store.m_SavedStates->push_back(snapshot);
    const Bytes bytes = store.ToBytes();
    // 34 bytes for a store that is otherwise empty, 8 for the 64-bit length and 10 for the
    // snapshot itself.
    ASSERT_EQ(bytes.size(), 34u + 8u + 10u);
    // The last 18 bytes are the 8-byte length and the 10-byte body.
    Bytes tail(bytes.end() - 18, bytes.end());
    Bytes expected = {10, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), snapshot.begin(), snapshot.end());
    EXPECT_EQ(tail, expected);
    // N3 is a 32-bit number that ends where those 18 bytes begin, so its lowest byte lies 18 + 4 =
    // 22 from the end.
    EXPECT_EQ(bytes[bytes.size() - 22], 1) << "N3 = 1 just before it";
}

TEST_F(StoreTest, AFileCutInsideTheValueMapKeepsWhatCameBefore)
{
    SaveStateManager& filled = FreshStore();
    Fill(filled);
    Bytes bytes = filled.ToBytes();
    // Cut inside the value of the last entry ("SFX" = "False").
    const std::string key = "SFX";
    // Finds the text of the key; its own prefix byte lies just before the match.
    auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
    ASSERT_NE(at, bytes.end());
    // Keeps the key and three bytes more: the value's prefix, which says 5, and the letters "Fa".
    // The value thus claims five bytes and finds two.
    bytes.resize(static_cast<std::size_t>(at - bytes.begin()) + key.size() + 3);
    WriteFile(SaveFile(), bytes);

    SaveStateManager& store = FreshStore();
    EXPECT_EQ(store.m_LastWorldCamPos, glm::vec4(1.5f, -2.0f, 3.0f, 7.25f));
    EXPECT_EQ(store.m_LastLevelLoaded, "Level02");
    EXPECT_EQ(store.m_LastTileSetLoaded, "T2");
    EXPECT_EQ(store.GetState("Level01"), LevelState::Completed);
    EXPECT_EQ(store.GetState("Level02"), LevelState::Unlocked);
    // The entry that was cut is left out completely, with no key kept for an empty or partial
    // value.
    EXPECT_EQ(store.m_ValMap, (std::map<std::string, std::string>{{"Grid", "False"}, {"Music", "True"}}));
    // The step and the snapshots come after the map in the file, so they are never reached and
    // keep their defaults.
    EXPECT_EQ(store.m_Step, 0);
    EXPECT_TRUE(store.m_SavedStates->empty());
    EXPECT_TRUE(Logged("SaveState: "));
}

// Faulty files: each is refused where it goes wrong, before anything is allocated for a count it cannot
// hold, and the fields before the fault stay.
TEST_F(StoreTest, FaultyFilesAreRefusedAtTheirFault)
{
    // Writes a sound file up to and including the level count. No entries follow, so a_Levels can
    // claim what the bytes don't hold.
    auto prefix = [](int a_Levels)
    {
        Bytes bytes;
        ff::BinaryWriter w(bytes);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0.5f);
        w.WriteString("Level01");
        w.WriteString("T1");
        w.WriteInt32(a_Levels);
        return bytes;
    };
    // Continues with one level state, an empty value map and the history. a_Count is what the file
    // claims and a_Bodies is how many snapshots are really written, so the two can disagree.
    auto withHistory = [&](std::int32_t a_Step, std::int32_t a_Count, std::int64_t a_Length, int a_Bodies)
    {
        Bytes bytes = prefix(1);
        ff::BinaryWriter w(bytes);
        w.WriteString("Level01");
        // A level state takes 16 bits, and 4 is read back as Completed, which the checks below
        // rely on.
        w.WriteInt16(4);
        w.WriteInt32(0);
        w.WriteInt32(a_Step);
        w.WriteInt32(a_Count);
        for (int i = 0; i < a_Bodies; ++i)
        {
            w.WriteInt64(a_Length);
            // A body is written only for a small positive length. For -5 or 2^62 the stream holds
            // just the length, which must be refused before any body is looked for.
            if (a_Length > 0 && a_Length < 100) w.WriteBytes(Bytes(static_cast<std::size_t>(a_Length), 9));
        }
        return bytes;
    };
    struct Case
    {
        const char* m_What;
        Bytes m_Bytes;
        const char* m_Error;
        bool m_LevelRead; // the level state before the fault is kept
    };
    Bytes badText = prefix(1);
    // Stands where the name of the first level is expected. Five bytes in a row have the top bit
    // set, which means that more follow, so the prefix doesn't end within the five bytes that a
    // 32-bit length may take.
    badText.insert(badText.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    // Counts are held against the bytes that remain. After the count 0x7FFFFFFF the file simply
    // ends. 0x40000000 snapshots would need 8 bytes each for their lengths alone, 8 GiB together,
    // and only 12 bytes follow: one length and a body of four.
    const std::vector<Case> cases = {
        {"level count beyond the file", prefix(0x7FFFFFFF), "does not fit", false},
        {"negative level count", prefix(-1), "does not fit", false},
        {"malformed text prefix", badText, "", false},
        {"snapshot count beyond the file", withHistory(1, 0x40000000, 4, 1), "does not fit", true},
        {"snapshot longer than the file", withHistory(1, 2, std::int64_t(1) << 62, 2), "claims", true},
        {"negative snapshot length", withHistory(1, 1, -5, 1), "claims", true},
        {"step beyond its history", withHistory(3, 2, 4, 2), "not in its history", true},
        {"negative step", withHistory(-1, 1, 4, 1), "not in its history", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        WriteFile(SaveFile(), c.m_Bytes);
        // Cleared before the load, so that a line from the previous case can't satisfy the check.
        m_Log.clear();
        SaveStateManager& store = FreshStore();
        EXPECT_EQ(store.m_LastWorldCamPos, glm::vec4(0.5f));
        EXPECT_EQ(store.m_LastLevelLoaded, "Level01");
        EXPECT_EQ(store.GetState("Level01"), c.m_LevelRead ? LevelState::Completed : LevelState::Locked);
        // Several cases carry a step of 1 that is valid in itself and is read before the fault. It
        // is still reset, because a step without its snapshots points at nothing.
        EXPECT_EQ(store.m_Step, 0);
        EXPECT_TRUE(store.m_SavedStates->empty());
        EXPECT_TRUE(std::any_of(m_Log.begin(), m_Log.end(),
                                [&](const std::string& a_Line) {
                                    // rfind with position 0 can match only at the start of the
                                    // line, so this tests for a prefix.
                                    return a_Line.rfind("SaveState: ", 0) == 0 &&
                                           a_Line.find(c.m_Error) != std::string::npos;
                                }))
            << (m_Log.empty() ? "" : m_Log.back());
    }
}

TEST_F(StoreTest, AFileBeyondTheSizeBoundIsNotRead)
{
    fs::create_directories(SaveFile().parent_path());
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(SaveFile()).close();
    // One byte above the bound is the smallest size that has to be refused.
    fs::resize_file(SaveFile(), SaveStateManager::kMaxFileBytes + 1); // sparse: costs no disk
    SaveStateManager& store = FreshStore();
    // The camera still has its default, so nothing was taken from the file.
    EXPECT_EQ(store.m_LastWorldCamPos.x, SaveStateManager::kNoCamPos);
    EXPECT_TRUE(Logged("SaveState: file larger than"));
}

TEST_F(StoreTest, AFailedSaveLeavesTheOldFile)
{
    SaveStateManager& store = FreshStore();
    store.SetState("Level01", LevelState::Completed);
    ASSERT_TRUE(store.Save().Ok());
    const Bytes before = ReadFile(SaveFile());
    // A folder at the temporary file's path makes opening it for writing fail, whatever rights the
    // test runs with.
    fs::create_directories(SaveFile().string() + ".tmp"); // the temporary file cannot be created
    // Changes the content, so the bytes of this save would differ from the old ones. Without that,
    // the comparison below would prove nothing.
    store.SetState("Level02", LevelState::Completed);
    EXPECT_FALSE(store.Save().Ok());
    EXPECT_EQ(ReadFile(SaveFile()), before);
}

TEST_F(StoreTest, ALevelPlayedOnItsOwnNeitherReadsNorWritesTheFile)
{
    Fill(FreshStore());
    ASSERT_TRUE(SaveStateManager::Instance().Save().Ok());
    const Bytes before = ReadFile(SaveFile());
    // Set before FreshStore, because the flag has to be in place when the store would read its
    // file.
    SaveStateManager::SetStandAlone(true);
    SaveStateManager& store = FreshStore();
    // The file says Completed for this level, so Locked shows that it wasn't read.
    EXPECT_EQ(store.GetState("Level01"), LevelState::Locked);
    store.SetState("Level02", LevelState::JustCompleted);
    // Save reports success though it writes nothing, so callers need no special case for this
    // mode.
    EXPECT_TRUE(store.Save().Ok());
    EXPECT_EQ(ReadFile(SaveFile()), before);
    // Resets the process-wide flag for tests outside this fixture; within it, SetUp does so before
    // each test.
    SaveStateManager::SetStandAlone(false);
}

// ---------------------------------------------------------------------------------------------------------
// Scene names from the file

TEST_F(StoreTest, SceneNamesFromTheFileAreKeptOnlyWhenTheSceneListHoldsThem)
{
    struct Case
    {
        const char* m_Level;
        const char* m_Tileset;
        bool m_LevelKept;
        bool m_TilesetKept;
    };
    // The level and the tile set are judged separately, so one can be dropped while the other
    // stays. T7 fails because the list holds no title scene for it, and Level99 because it isn't
    // listed itself.
    for (const Case& c : {Case{"Level02", "T2", true, true}, Case{"Level99", "T2", false, true},
                          Case{"Level01", "T7", true, false}, Case{"../../etc", "", false, true}})
    {
        SCOPED_TRACE(std::string(c.m_Level) + " / " + c.m_Tileset);
        SaveStateManager& filled = FreshStore();
        Fill(filled);
        // Save writes names as they are; the check against the scene list happens on loading, so
        // this is enough to get an unlisted name into the file.
        filled.m_LastLevelLoaded = c.m_Level;
        filled.m_LastTileSetLoaded = c.m_Tileset;
        ASSERT_TRUE(filled.Save().Ok());
        // Drops the lines of this case's save and of earlier cases, so the checks below see only
        // the load.
        m_Log.clear();

        SaveStateManager& store = FreshStore();
        EXPECT_EQ(store.m_LastLevelLoaded, c.m_LevelKept ? c.m_Level : "");
        EXPECT_EQ(store.m_LastTileSetLoaded, c.m_TilesetKept ? c.m_Tileset : "");
        // A history is kept only with the level it belongs to.
        EXPECT_EQ(store.m_Step, c.m_LevelKept ? 2 : 0);
        EXPECT_EQ(store.m_SavedStates->size(), c.m_LevelKept ? 3u : 0u);
        EXPECT_EQ(Logged("is not in the scene list"), !c.m_LevelKept);
        EXPECT_EQ(Logged("has no title scene"), !c.m_TilesetKept);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Settings

TEST_F(StoreTest, SettingsDefaultIntoTheFileAndFlagsIgnoreCase)
{
    SaveStateManager& store = FreshStore();
    // Asking for a flag that has no entry stores the given default: "Grid" shows up in the file at
    // the end though nothing here sets it.
    EXPECT_FALSE(store.GetFlag("Grid", "False"));
    store.m_ValMap["Music"] = "TRUE";
    // The stored text wins over the default, and "TRUE" counts as true. Its spelling is kept, as
    // the reloaded map shows.
    EXPECT_TRUE(store.GetFlag("Music", "False"));
    store.SetFlag("SFX", false);
    store.SetState("Level01", LevelState::Completed);
    store.m_LastLevelLoaded = "Level01";
    // Clear forgets the progress, meaning level states and last level, but leaves the settings in
    // m_ValMap alone.
    store.Clear();
    EXPECT_EQ(store.GetState("Level01"), LevelState::Locked);
    EXPECT_EQ(store.m_LastLevelLoaded, "");
    ASSERT_TRUE(store.Save().Ok());

    SaveStateManager& again = FreshStore();
    EXPECT_EQ(again.m_ValMap,
              (std::map<std::string, std::string>{{"Grid", "False"}, {"Music", "TRUE"}, {"SFX", "False"}}));
}

// ---------------------------------------------------------------------------------------------------------
// Tables

TEST_F(StoreTest, TablesAnswerLevelsAndTemplates)
{
    // Level02 appears twice with different tile sets, and T1 is shared by two levels.
    WriteFile(
        m_Data / "lvlmapping.bin",
        ff::WriteLevelTable(4, {{"Level01", "T1"}, {"Level02", "T2"}, {"Level03", "T1"}, {"Level02", "T3"}}));
    SaveStateManager& store = FreshStore();
    // Taken from the number stored in the table: the four pairs name only three different levels.
    EXPECT_EQ(store.m_NumClickables, 4u);
    // Each tile set is listed once, in order of first appearance. T2 stays in the list although
    // its only level moves to T3.
    EXPECT_EQ(store.m_Tilesets, (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(store.GetTileSetOfLevel("Level02"), "T3") << "a repeated level overwrites";
    EXPECT_EQ(store.GetTileSetOfLevel("Nowhere"), "");
    EXPECT_TRUE(Logged("ERROR: Couldn't find tileset for: Nowhere"));
    EXPECT_EQ(store.FlatToPath("Box"), "Pieces/Box");
    EXPECT_EQ(store.FlatToPath("Crate"), "");
    EXPECT_TRUE(Logged("Couldn't flat to path: Crate"));
}

TEST_F(StoreTest, DamagedTablesKeepThePairsBeforeTheFault)
{
    Bytes levels = ff::WriteLevelTable(2, {{"Level01", "T1"}, {"Level02", "T2"}});
    // Level02 loses the last byte of its tile set, so the text is shorter than its prefix says and
    // the pair isn't entered.
    levels.pop_back(); // ends inside the last pair
    WriteFile(m_Data / "lvlmapping.bin", levels);
    // The second "Box" is the fault here. Unlike the level table, where a repeat overwrites, this
    // table stops at a repeated name and keeps what it has read so far.
    WriteFile(m_Data / "prefabs.bin", ff::WriteTemplateTable({{"Box", "Pieces/Box"},
                                                              {"Snake", "Pieces/Snake"},
                                                              {"Box", "Other/Box"},
                                                              {"Spike", "Pieces/Spike"}}));
    SaveStateManager& store = FreshStore();
    EXPECT_EQ(store.GetTileSetOfLevel("Level01"), "T1");
    EXPECT_EQ(store.GetTileSetOfLevel("Level02"), "");
    EXPECT_TRUE(Logged("Tables: the level table is damaged"));
    EXPECT_EQ(store.FlatToPath("Box"), "Pieces/Box") << "the first pair of a repeated name stays";
    EXPECT_EQ(store.FlatToPath("Snake"), "Pieces/Snake");
    EXPECT_EQ(store.FlatToPath("Spike"), "") << "the rest of the file is dropped";
    EXPECT_TRUE(Logged("Flattened: "));
}

TEST_F(StoreTest, MissingTablesLeaveAWorkingStore)
{
    // The store made during SetUp may have read both tables already, so the files are removed
    // before FreshStore makes another.
    fs::remove(m_Data / "lvlmapping.bin");
    fs::remove(m_Data / "prefabs.bin");
    fs::create_directories(m_Data / "templates" / "Pieces");
    // Placed so that its path below templates, without the extension, is the answer expected for
    // "Box".
    std::ofstream(m_Data / "templates" / "Pieces" / "Box.json") << R"({ "name": "Box" })";
    Fill(FreshStore());
    SaveStateManager& store = SaveStateManager::Instance();
    EXPECT_TRUE(store.m_LevelToTileset.empty());
    EXPECT_TRUE(Logged("Tables: the level table cannot be read"));
    EXPECT_TRUE(Logged("Tables: the template table cannot be read"));
    EXPECT_EQ(store.FlatToPath("Box"), "Pieces/Box") << "the templates folder stands in for the table";
    // Progress can be saved without either table.
    EXPECT_TRUE(store.Save().Ok());
}

// The tables the build packs list every shipped level with its tile set and resolve the pieces.
TEST(PackedTablesOfTheBuild, ListEveryShippedLevelAndPiece)
{
    auto read = [](const fs::path& a_Path)
    {
        std::ifstream in(a_Path, std::ios::binary);
        return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    ff::LevelTable levels;
    std::string error;
    ASSERT_TRUE(ff::ReadLevelTable(read(fs::path(FRUITFALL_TEST_DATA) / "lvlmapping.bin"), levels, error))
        << error;
    std::size_t shipped = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FRUITFALL_SOURCE_DIR) / "data" / "levels"))
    {
        if (entry.path().extension() != ".level") continue;
        ++shipped;
        std::ifstream in(entry.path());
        // A level without a tileset line belongs to T1.
        std::string line, tileset = "T1";
        // Only the header above "map:" is searched, so a row of the map can't be taken for a
        // setting. "tileset:" has 8 characters, so the search for the name starts at index 8:
        // "tileset: T2" gives index 9 and the text "T2".
        while (std::getline(in, line) && line != "map:")
            if (line.rfind("tileset:", 0) == 0) tileset = line.substr(line.find_first_not_of(' ', 8));
        // operator[] adds a level that the table lacks, with an empty tile set, so a missing level
        // fails right here.
        EXPECT_EQ(levels.m_LevelToTileset[entry.path().stem().string()], tileset) << entry.path();
    }
    // Since missing levels were added by the loop, a difference here means that the table lists
    // levels that aren't shipped.
    EXPECT_EQ(levels.m_LevelToTileset.size(), shipped);
    EXPECT_EQ(levels.m_NumClickables, shipped);

    std::map<std::string, std::string> templates;
    ASSERT_TRUE(ff::ReadTemplateTable(read(fs::path(FRUITFALL_TEST_DATA) / "prefabs.bin"), templates, error))
        << error;
    for (const char* piece : {"Box", "Snake", "Fruit", "Spike", "Portal", "Goal", "GoalSlot", "Ground"})
    {
        // Checked before operator[] is used below, which would otherwise add the missing piece
        // with an empty path.
        ASSERT_TRUE(templates.count(piece)) << piece;
        EXPECT_TRUE(fs::exists(fs::path(FRUITFALL_TEST_DATA) / "templates" / (templates[piece] + ".json")))
            << piece;
    }
}
} // namespace
