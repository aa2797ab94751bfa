// The undo history: snapshot bytes and sizes, the board hash, undo/redo/restart, round trips, and
// snapshots that cannot be read.
#include "grid_test_board.h"

#include "persistence/BinaryWriter.h"
#include "persistence/DataTracker.h"
#include "persistence/Murmur3.h"
#include "persistence/ValueSerialize.h"
#include "pieces/FruitLegacyController.h"

#include <array>
#include <functional>

using namespace fftest;
using Bytes = std::vector<uint8_t>;

namespace
{
// A floor of walls with the mover on it and the boxes of the picture; the mover comes from a template
// so that undo records and re-creates it.
struct History
{
    // The default cell (0,1) is the left end of the row above the floor in a two-row picture, as
    // rows count upward from 0. A three-row picture has to pass its own cell, as RoundTrips does
    // with (0,2).
    explicit History(std::vector<std::string> a_Picture, Point2DI a_Mover = {0, 1})
        : m_Board(std::move(a_Picture), -1.0f, TestData::Dir())
    {
        m_Board.Template("Test/M", a_Mover);
    }
    GridLogic& Grid() { return *m_Board.m_Grid; }
    // Gives a reference into the live list. A test that compares a snapshot with a later one takes
    // a copy first, because a save after an undo replaces the entries that follow.
    const Bytes& Snapshot(int a_Step) { return (*Grid().m_SavedStates)[a_Step]; }
    // One player move together with all the falling it causes, which the history records as a
    // single step. The ASSERTs leave only this function, so a caller carries on after a failed
    // move.
    void Play(Point2DI a_Direction)
    {
        ASSERT_TRUE(m_Board.Step(a_Direction));
        ASSERT_TRUE(m_Board.Settle());
    }
    void Undo() { Grid().SetCurrentStep(Grid().CurrentStep() - 1); }
    void Redo() { Grid().SetCurrentStep(Grid().CurrentStep() + 1); }
    // The board as the history records it now, as a new snapshot.
    Bytes Resave()
    {
        // SaveBoard adds no step while the board's hash equals m_LastHash. Clearing it forces a
        // save of an unchanged board, and since a save drops all later steps, the new snapshot is
        // the one at MaxStep.
        Grid().m_LastHash = {};
        Grid().SaveBoard();
        return Snapshot(Grid().MaxStep());
    }
    const ff::DataStamp& LastEvent() { return *Grid().m_Tracking->m_SubStamps.back(); }

    Board m_Board;
};

// The last 16 bytes of a snapshot are the board hash. The snapshot must hold at least that many.
std::array<uint8_t, 16> Tail(const Bytes& a_Snapshot)
{
    std::array<uint8_t, 16> tail{};
    std::copy(a_Snapshot.end() - 16, a_Snapshot.end(), tail.begin());
    return tail;
}
} // namespace

TEST(GridHistory, SnapshotBytesOfOneBox)
{
    for (bool camera : {false, true})
    {
        SCOPED_TRACE(camera ? "with the camera" : "without a camera");
        Board board({"B.", "##"});
        if (camera)
            GameObject::Create("GameCamera")->AddComponent<ColorHolder>()->m_Color = {0.5f, 0.25f, 1.0f,
                                                                                      1.0f};
        // -1 stands for no snapshot yet; Start records the untouched board as step 0.
        EXPECT_EQ(board.m_Grid->MaxStep(), -1);
        EXPECT_EQ(board.m_Grid->CurrentStep(), -1);
        board.Start();
        ASSERT_EQ(board.m_Grid->MaxStep(), 0);
        EXPECT_EQ(board.m_Grid->CurrentStep(), 0);

        // Layout: the colour, one record per recorded piece, the hash. There is no piece count,
        // and the walls are left out. A record holds two integers, here the box's cell (0,1), then
        // the name behind a length byte, and the transform.
        Bytes expected;
        ff::BinaryWriter w(expected);
        ff::ValueSerialize::Save(w, camera ? ff::Color{0.5f, 0.25f, 1.0f, 1.0f}
                                           : ff::Color{1.0f, 1.0f, 1.0f, 1.0f});
        w.WriteInt32(0);
        w.WriteInt32(1);
        w.WriteString("Box");
        ff::ValueSerialize::Save(w, glm::vec3(0, 1, 0));                // local position
        ff::ValueSerialize::Save(w, glm::vec3(1, 1, 1));                // local scale
        ff::ValueSerialize::Save(w, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); // local rotation
        w.WriteBytes(board.m_Grid->m_LastHash);
        const Bytes& snapshot = (*board.m_Grid->m_SavedStates)[0];
        // Colour 16, cell 8, name 1 + 3, transform 12 + 12 + 16 = 40, hash 16: 84 bytes.
        EXPECT_EQ(snapshot.size(), 16u + 8u + (1u + 3u) + 40u + 16u);
        EXPECT_EQ(snapshot, expected);

        const ff::DataStamp& event = *board.m_Grid->m_Tracking->m_SubStamps.back();
        EXPECT_EQ(event.m_Event, "Completed move");
        EXPECT_EQ(event.m_Attributes.at("Step"), "0");
    }
}

TEST(GridHistory, BoardHashChunks)
{
    struct Case
    {
        const char* m_Name;
        Bytes m_Ascii;
    } cases[] = {
        {"A", {0x41}},
        {"B\xC3\xA9", {'B', '?'}},              // one character outside ASCII
        {"B\xF0\x9F\x98\x80", {'B', '?', '?'}}, // outside the basic plane: two UTF-16 units
        {"\xFFZ", {'?', 'Z'}},                  // a stray byte
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Board board;
        board.Occupying<ff::StaticOccupier>(c.m_Name, {0, 0})->AddComponent<ff::TransformSaver>();
        board.Start();

        ff::Murmur3 expected(0);
        // 65500 is 0xFFDC, written low byte first in four bytes. The piece sits at (0,0) with the
        // single offset (0,0), so all four numbers hash to the same chunk.
        const uint8_t offset[4] = {0xDC, 0xFF, 0x00, 0x00}; // 0 + 65500
        for (int i = 0; i < 4; ++i)
            expected.ComputeHash(offset); // X, Y, then the one shape offset
        // The name is hashed after the numbers, with one '?' for each UTF-16 unit outside ASCII,
        // not for each byte: the two bytes C3 A9 give one '?'.
        expected.ComputeHash(c.m_Ascii);
        ff::Murmur3::Hash hash = expected.Bake();
        EXPECT_EQ(board.m_Grid->m_LastHash, hash);
        EXPECT_EQ(Tail((*board.m_Grid->m_SavedStates)[0]), hash);
    }
}

TEST(GridHistory, OnlyNamesPositionsAndShapesMakeAStep)
{
    Board board({"B.", "##"});
    board.Start();
    GameObject* box = board.Named("Box");
    // A state that only the component records: not a step of its own.
    box->GetTransform().SetLocalScale(glm::vec3(2.0f));
    // The scale is part of the snapshot bytes but not of the hash, so the hash still matches the
    // last one and nothing is added.
    board.m_Grid->SaveBoard();
    EXPECT_EQ(board.m_Grid->MaxStep(), 0);
    EXPECT_EQ(board.m_Grid->CurrentStep(), 0);
    // A shape change is.
    box->GetComponent<ff::IOccupier>()->SetShape({{0, 0}, {1, 0}});
    // The box keeps its name and cell; the second offset alone changes the hash.
    board.m_Grid->SaveBoard();
    EXPECT_EQ(board.m_Grid->MaxStep(), 1);
}

TEST(GridHistory, BoxLostBelowTheLevelComesBackWithUndo)
{
    History h({".B..", "##.#"}); // the box is pushed over the gap and falls through it
    h.m_Board.Start();
    // The box goes from (1,1) to (2,1), drops through the gap at (2,0) and dies on the death line
    // at row -1, all before the move is recorded.
    h.Play(fftest::kRight);
    EXPECT_EQ(h.m_Board.Named("Box"), nullptr);
    ASSERT_EQ(h.Grid().MaxStep(), 1);
    // Left: the mover alone, 16 + 8 + 2 + 40 + 16 bytes.
    EXPECT_EQ(h.Snapshot(1).size(), 82u);

    // The box no longer exists, so undo has to build a new one from its record.
    h.Undo();
    EXPECT_EQ(h.m_Board.Picture(), (std::vector<std::string>{"MB..", "##.#"}));
}

TEST(GridHistory, EmptyBoardSnapshotIs32Bytes)
{
    Board board({"B"}, -1.0f);
    board.Start();
    ASSERT_TRUE(board.Settle()); // falls off the level and is gone
    // No player move is needed for a step: the fall itself changed the board, so the settled board
    // follows the starting one as step 1.
    EXPECT_EQ(board.m_Grid->MaxStep(), 1);
    EXPECT_EQ((*board.m_Grid->m_SavedStates)[1].size(), 32u);
}

TEST(GridHistory, UndoThenMoveDropsTheRedoHistory)
{
    History h({"........", "########"});
    h.m_Board.Start();
    for (int i = 0; i < 5; ++i)
        h.Play(fftest::kRight);
    ASSERT_EQ(h.Grid().MaxStep(), 5);
    // A copy, since the move to the left further down puts another snapshot in slot 5.
    const Bytes oldFive = h.Snapshot(5);

    h.Undo();
    EXPECT_EQ(h.Grid().CurrentStep(), 4);
    EXPECT_EQ(h.m_Board.At("M"), Point2DI(4, 1));
    EXPECT_EQ(h.LastEvent().m_Event, "Stepped");
    EXPECT_EQ(h.LastEvent().m_Attributes.at("Step"), "4");

    h.Redo();
    EXPECT_EQ(h.Grid().CurrentStep(), 5);
    EXPECT_EQ(h.m_Board.At("M"), Point2DI(5, 1));
    // Loading also takes over the hash stored in the snapshot, so the next save is compared with
    // the board now shown, not with the one before the load.
    EXPECT_EQ(h.Grid().m_LastHash, Tail(oldFive));

    h.Undo();
    // From step 4 the mover goes from x = 4 back to 3. That is the board of step 3 again, yet it
    // counts as a new step, because only the hash of the current step is compared.
    h.Play(fftest::kLeft);
    EXPECT_EQ(h.Grid().CurrentStep(), 5);
    EXPECT_EQ(h.Grid().MaxStep(), 5);
    EXPECT_NE(h.Snapshot(5), oldFive);
    EXPECT_EQ(h.m_Board.At("M"), Point2DI(3, 1));
}

TEST(GridHistory, RestartKeepsLaterStepsUntilTheNextMove)
{
    History h({"........", "########"});
    h.m_Board.Start();
    for (int i = 0; i < 3; ++i)
        h.Play(fftest::kRight);
    // A restart is a jump straight to step 0, without loading the steps between.
    h.Grid().SetCurrentStep(0);
    EXPECT_EQ(h.m_Board.At("M"), Point2DI(0, 1));
    EXPECT_EQ(h.Grid().MaxStep(), 3);

    // At step 0 every load is ignored: nothing changes and nothing is noted.
    GameObject* mover = h.m_Board.Named("M");
    // Each load that succeeds notes an event and replaces the mover, so an equal count and the
    // same pointer show that no load took place.
    size_t events = h.Grid().m_Tracking->m_SubStamps.size();
    for (int step : {1, 3, 0})
    {
        h.Grid().SetCurrentStep(step);
        EXPECT_EQ(h.Grid().CurrentStep(), 0);
        EXPECT_EQ(h.m_Board.Named("M"), mover);
    }
    EXPECT_EQ(h.Grid().m_Tracking->m_SubStamps.size(), events);

    // The first move after the restart becomes step 1 and drops the old steps 1 to 3.
    h.Play(fftest::kRight);
    EXPECT_EQ(h.Grid().CurrentStep(), 1);
    EXPECT_EQ(h.Grid().MaxStep(), 1);
}

TEST(GridHistory, OutOfRangeStepsAreIgnored)
{
    History h({"....", "####"});
    h.m_Board.Start();
    h.Play(fftest::kRight);
    // Valid steps run from 0 to MaxStep, here 1, so 2 is the first one past the end.
    for (int step : {-1, 2, 100})
        h.Grid().SetCurrentStep(step);
    EXPECT_EQ(h.Grid().CurrentStep(), 1);
    EXPECT_EQ(h.m_Board.At("M"), Point2DI(1, 1));
}

TEST(GridHistory, LoadRebuildsOnlyRecordedPieces)
{
    History h({".B..", "####"}, {0, 1});
    auto* camera = GameObject::Create("GameCamera")->AddComponent<ColorHolder>();
    camera->m_Color = {1.0f, 0.0f, 0.0f, 1.0f};
    h.m_Board.Start();
    h.Play(fftest::kRight);
    h.Play(fftest::kRight);
    GameObject* oldBox = h.m_Board.Named("Box");
    GameObject* wall = h.m_Board.Named("#");
    std::vector<int32_t> seenSteps;
    // Notes what a listener reads from CurrentStep at the moment the load reports itself finished.
    h.Grid().FinnishedLoad.Add([&] { seenSteps.push_back(h.Grid().CurrentStep()); });
    camera->m_Color = {0.0f, 0.0f, 1.0f, 1.0f}; // the player picked another snake since

    h.Grid().SetCurrentStep(2); // the board shows step 2 already: rebuilt all the same
    EXPECT_NE(h.m_Board.Named("Box"), oldBox);
    EXPECT_EQ(h.m_Board.Named("#"), wall);
    // The old box can still be read here, since a destroyed object lives until the end of the
    // frame. After the Frame call below this pointer must not be used.
    EXPECT_TRUE(oldBox->IsDestroyRequested());
    h.Undo();
    // The second 2 comes from the undo to step 1: FinnishedLoad is raised before CurrentStep moves
    // on, so a listener still sees the step being left.
    EXPECT_EQ(seenSteps, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(h.m_Board.Picture(), (std::vector<std::string>{".MB.", "####"}));
    // The colour of the camera before the load is given back, not the one stored in the snapshot.
    EXPECT_EQ(camera->m_Color, (ff::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(camera->m_SetCount, 2);
    // The re-created pieces are registered as the set-up would have them.
    GameObject* box = h.m_Board.Named("Box");
    EXPECT_TRUE(h.Grid().ContainsObject(box));
    EXPECT_EQ(box->GetTransform().LocalPosition(), glm::vec3(2, 1, 0));
    // The mover and the box; the walls cannot fall.
    EXPECT_EQ(h.Grid().m_Falling.size(), 2u);

    h.m_Board.Frame(); // the old objects go at the end of the frame
    // Four walls, the mover and the box. Counted before the frame ends, the replaced objects would
    // still be among the children.
    EXPECT_EQ(h.m_Board.m_GridObject->ChildCount(), 6u);
}

TEST(GridHistory, EatenFruitComesBackWithoutItsSpawn)
{
    History h({".....", "#####"});
    h.m_Board.Template("Test/Fruit", {2, 1});
    h.m_Board.Start();
    ASSERT_EQ(h.Grid().m_SpawningFood.size(), 1u);
    h.Play(fftest::kRight);
    GameObject* fruit = h.m_Board.Named("Fruit");
    ASSERT_NE(fruit, nullptr);
    // Eating is played by hand: the fruit leaves the grid at once, while the object itself goes at
    // the end of a frame. The next Play then records step 2 without it.
    h.Grid().Remove(fruit); // eaten
    GameObject::Destroy(fruit);
    h.Play(fftest::kRight);
    ASSERT_EQ(h.Grid().MaxStep(), 2);

    h.Undo();
    GameObject* back = h.m_Board.Named("Fruit");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(h.Grid().GetPosition(back), Point2DI(2, 1));
    // A fruit brought back by undo is already hurried and is not put on the spawning list, unlike
    // the one placed at the start of the level.
    EXPECT_TRUE(back->GetComponentInChildren<ff::FruitLegacyController>(true)->Hurried());
    EXPECT_TRUE(h.Grid().m_SpawningFood.empty());
}

TEST(GridHistory, RoundTrips)
{
    History h({"..B...", "####.#", "######"}, {0, 2});
    const std::vector<std::string> start = {"M.B...", "####.#", "######"};
    h.m_Board.Start();
    ASSERT_EQ(h.m_Board.Picture(), start);
    const Bytes first = h.Snapshot(0);
    // Walk, push the box into the pit, walk over it.
    for (int i = 0; i < 5; ++i)
        h.Play(kRight);
    ASSERT_EQ(h.Grid().MaxStep(), 5);
    ASSERT_EQ(h.m_Board.Picture(), (std::vector<std::string>{".....M", "####B#", "######"}));

    // Load, save: the same bytes.
    h.Undo();
    // Copied before Resave, which stores its snapshot as a new step 5 over the old one. The loop
    // below therefore starts from 5 again.
    const Bytes four = h.Snapshot(4);
    EXPECT_EQ(h.Resave(), four);

    // Back to the start, one step at a time.
    while (h.Grid().CurrentStep() > 0)
        h.Undo();
    EXPECT_EQ(h.m_Board.Picture(), start);
    EXPECT_EQ(h.Resave(), first);
}

TEST(GridHistory, DamagedSnapshotLeavesTheBoardAsItWas)
{
    struct Case
    {
        const char* m_Name;
        // The offsets count from the colour's 16 bytes and the first record's 8 bytes of cell:
        // byte 24 is the name length, byte 25 the name's first letter. The whole snapshot has 134
        // bytes, so a length of 0x7F = 127 reaches past the end.
        std::function<void(Bytes&)> m_Damage;
    } cases[] = {
        {"cut inside a record", [](Bytes& s) { s.resize(s.size() - 30); }},
        {"shorter than the colour", [](Bytes& s) { s.resize(10); }},
        {"colour only, no hash", [](Bytes& s) { s.resize(16); }},
        {"an unknown piece name", [](Bytes& s) { s[16 + 8 + 1] = 'Q'; }},
        {"a name running past the end", [](Bytes& s) { s[16 + 8] = 0x7F; }},
        {"a malformed name length", [](Bytes& s) { std::fill(s.begin() + 24, s.begin() + 30, 0xFF); }},
        {"bytes slipped in before the hash", [](Bytes& s) { s.insert(s.end() - 16, 5, 0xAB); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        History h({"..B...", "######"});
        h.m_Board.Start();
        h.Play(fftest::kRight);
        h.Play(fftest::kRight);
        const std::vector<std::string> before = h.m_Board.Picture();
        // Collects the objects themselves, so that the comparison after the failed load also
        // catches pieces swapped for equal-looking new ones.
        auto recorded = [&]
        {
            std::vector<GameObject*> out;
            for (const auto& r : h.Grid().m_CurrentTransient)
                out.push_back(r.Get());
            return out;
        };
        const std::vector<GameObject*> pieces = recorded();
        const auto hash = h.Grid().m_LastHash;
        const size_t children = h.m_Board.m_GridObject->ChildCount();
        // Only step 1 is damaged, while the board shows step 2, so the undo is the first to read
        // it.
        c.m_Damage((*h.Grid().m_SavedStates)[1]);

        LogLines log;
        h.Undo();
        EXPECT_TRUE(log.Contains("step 1 not loaded, the board stays as it was"))
            << testing::PrintToString(log.m_Lines);
        EXPECT_EQ(h.Grid().CurrentStep(), 2);
        EXPECT_EQ(h.Grid().m_LastHash, hash);
        EXPECT_EQ(recorded(), pieces);
        EXPECT_EQ(h.m_Board.Picture(), before);
        // Pieces built before the damage was found are destroyed at the end of the frame, so the
        // children can be compared only after it.
        h.m_Board.Frame();
        EXPECT_EQ(h.m_Board.m_GridObject->ChildCount(), children) << "half-built pieces are thrown away";

        // The game goes on: the intact step before it still loads.
        h.Grid().SetCurrentStep(0);
        // Going straight to step 0 passes over the damaged step 1.
        EXPECT_EQ(h.Grid().CurrentStep(), 0);
        EXPECT_EQ(h.m_Board.At("M"), Point2DI(0, 1));
    }
}

TEST(GridHistory, DamagedStoredHistoryStartsTheLevelAfresh)
{
    History h({"..B...", "######"});
    ff::SaveStateManager& store = ff::SaveStateManager::Instance();
    // The stored history has to be in place before Start, which loads from it. Step 1 is the
    // 12-byte entry, too short even for the colour.
    store.m_Step = 1;
    store.m_SavedStates = std::make_shared<ff::SnapshotList>(ff::SnapshotList{Bytes(40, 0), Bytes(12, 7)});
    LogLines log;
    h.m_Board.Start();
    EXPECT_TRUE(log.Contains("not loaded"));
    EXPECT_EQ(h.Grid().CurrentStep(), 0);
    EXPECT_EQ(h.Grid().MaxStep(), 0);
    // The records of \"M\" (2 bytes of name) and \"Box\" (4 bytes) make 134 bytes in all, so slot
    // 0 holds a fresh snapshot and not the stored 40 bytes.
    EXPECT_EQ(h.Snapshot(0).size(), 16u + 2u * (8u + 40u) + 2u + 4u + 16u);
    h.Play(fftest::kRight);
    EXPECT_EQ(h.Grid().MaxStep(), 1);
}
