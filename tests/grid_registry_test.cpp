// The grid registry: which piece covers which cell, positions, cell watchers and the lists the
// step cycle and the undo history read.
#include "test_engine.h"

#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

namespace
{
using ff::GameObject;
using ff::GridLogic;
using ff::OptPoint;
using ff::Point2DI;

// Keeps an absent point distinct from the cell (0, 0), which prints as "0 0".
std::string Text(const OptPoint& p)
{
    return p ? p->ToString() : "absent";
}

// Records the cell watcher calls it receives.
class CellWatcher : public ff::Component
{
  public:
    // One line per call in arrival order, so a single comparison checks the order, the arguments
    // and the number of calls.
    std::vector<std::string> Calls;
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_GO)
    {
        Calls.push_back("entered " + Text(a_From) + " -> " + Text(a_To) + " " + a_GO->Name());
    }
    void Left(OptPoint a_From, OptPoint a_To, GameObject* a_GO)
    {
        Calls.push_back("left " + Text(a_From) + " -> " + Text(a_To) + " " + a_GO->Name());
    }
};

// Saves nothing and loads successfully; implementing ISavesState is enough to make its piece count
// as recorded.
class Recorded : public ff::Component, public ff::ISavesState
{
  public:
    void Save(ff::BinaryWriter&) override {}
    bool Load(ff::BinaryReader&) override { return true; }
};

// Gives each test a new 10 by 6 grid, with valid cells x 0 to 9 and y 0 to 5. No test here runs a
// frame, so pieces are registered by explicit Add calls.
class RegistryTest : public fftest::EngineTest
{
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_GridObject = GameObject::Create("GridLogic");
        m_Grid = m_GridObject->AddComponent<GridLogic>();
        m_Grid->m_Width = 10;
        m_Grid->m_Height = 6;
    }
    // Makes the piece a child of the grid object but does not register it; a test has to call Add
    // for that.
    GameObject* Piece(const std::string& a_Name) { return GameObject::Create(a_Name, m_GridObject); }
    GameObject* m_GridObject = nullptr;
    GridLogic* m_Grid = nullptr;
};

TEST_F(RegistryTest, PieceWithoutOccupierCoversItsOwnCell)
{
    GameObject* p = Piece("Plain");
    m_Grid->Add(p, Point2DI(4, 2));
    EXPECT_EQ(m_Grid->WhatOccupies(Point2DI(4, 2)), std::vector<GameObject*>{p});
    EXPECT_TRUE(m_Grid->WhatOccupies(Point2DI(4, 3)).empty());
    EXPECT_EQ(m_Grid->GetPosition(p), Point2DI(4, 2));
    // The piece is registered, yet ContainsObject is false because it has no component that saves
    // state. IsRegistered and ContainsObject therefore answer different questions.
    EXPECT_FALSE(m_Grid->ContainsObject(p)) << "nothing of it is recorded in snapshots";
}

TEST_F(RegistryTest, EmptyShapeIsRegisteredButCoversNothing)
{
    GameObject* p = Piece("Ghost");
    // The shape is left at its default, which has no cells. The piece still gets a position and a
    // place in the falling list, so neither may be derived from the cells it covers.
    p->AddComponent<ff::DynamicOccupier>();
    m_Grid->Add(p, Point2DI(3, 3));
    EXPECT_TRUE(m_Grid->IsRegistered(p));
    EXPECT_EQ(m_Grid->GetPosition(p), Point2DI(3, 3));
    ASSERT_EQ(m_Grid->m_Falling.size(), 1u);
    EXPECT_EQ(m_Grid->m_Falling[0].Get(), p);
    EXPECT_TRUE(m_Grid->WhatOccupies(Point2DI(3, 3)).empty());
}

TEST_F(RegistryTest, BorderReadsAsTheGridAndListsAreCopies)
{
    // One cell beyond each side: x -1 and 10, y -1 and 6. Each reports the grid object as
    // occupant, so code that looks for an empty cell finds the border taken.
    for (Point2DI outside : {Point2DI(-1, 0), Point2DI(10, 0), Point2DI(0, 6), Point2DI(0, -1)})
        EXPECT_EQ(m_Grid->WhatOccupies(outside), std::vector<GameObject*>{m_GridObject})
            << outside.ToString();
    EXPECT_TRUE(m_Grid->WhatOccupies(Point2DI(2, 2)).empty());

    GameObject* p = Piece("Plain");
    m_Grid->Add(p, Point2DI(1, 1));
    auto list = m_Grid->WhatOccupies(Point2DI(1, 1));
    // Clearing the returned list must not empty the registry's own entry for the cell.
    list.clear();
    EXPECT_EQ(m_Grid->WhatOccupies(Point2DI(1, 1)).size(), 1u);
    // An unregistered piece reads as (0, 0), the same as one really standing there; use
    // IsRegistered to tell the two apart.
    EXPECT_EQ(m_Grid->GetPosition(Piece("Stranger")), Point2DI(0, 0));
}

TEST_F(RegistryTest, TwoPiecesOnOneCellInArrivalOrderAndShapeRepeatsCount)
{
    GameObject* a = Piece("A");
    GameObject* b = Piece("B");
    auto* occ = b->AddComponent<ff::StaticOccupier>();
    // Offset (0, 0) appears twice on purpose. Added at (2, 2), B covers that cell twice and (3, 2)
    // once, which gives the list a, b, b.
    occ->m_Shape = {Point2DI(0, 0), Point2DI(0, 0), Point2DI(1, 0)};
    m_Grid->Add(a, Point2DI(2, 2));
    m_Grid->Add(b, Point2DI(2, 2));
    EXPECT_EQ(m_Grid->WhatOccupies(Point2DI(2, 2)), (std::vector<GameObject*>{a, b, b}));
    m_Grid->Remove(b);
    // A single Remove has to drop both entries of B and leave A in place.
    EXPECT_EQ(m_Grid->WhatOccupies(Point2DI(2, 2)), std::vector<GameObject*>{a});
    EXPECT_TRUE(m_Grid->WhatOccupies(Point2DI(3, 2)).empty());
    EXPECT_FALSE(b->ActiveSelf()) << "unregistered pieces are inactive";
}

TEST_F(RegistryTest, WatchersSeeTheOffsetOnRegistrationAndTheCellOnRemoval)
{
    GameObject* watcherObject = Piece("Watcher");
    auto* watcher = watcherObject->AddComponent<CellWatcher>();
    m_Grid->SubCellEntered(Point2DI(5, 3), watcher, &CellWatcher::Entered);
    m_Grid->SubCellLeft(Point2DI(5, 3), watcher, &CellWatcher::Left);
    // This second watched cell shows that the "0 0" reported for P is an argument and not the cell
    // being watched: P enters at (5, 3) and must not trigger this watcher.
    m_Grid->SubCellEntered(Point2DI(0, 0), watcher, &CellWatcher::Entered);
    EXPECT_TRUE(m_Grid->WhatOccupies(Point2DI(5, 3)).empty()) << "subscribing makes an empty entry";

    GameObject* p = Piece("P");
    m_Grid->Add(p, Point2DI(5, 3));
    m_Grid->Remove(p);
    GameObject* q = Piece("Q");
    m_Grid->Add(q, Point2DI(0, 0));
    // On registration the target is the offset within the shape, so P at (5, 3) reports "0 0". On
    // removal the source is the real cell, "5 3". A handler cannot treat the two points alike.
    EXPECT_EQ(watcher->Calls, (std::vector<std::string>{"entered absent -> 0 0 P", "left 5 3 -> absent P",
                                                        "entered absent -> 0 0 Q"}));

    // Removing takes away the most recent registration only; removing twice is harmless.
    m_Grid->SubCellEntered(Point2DI(7, 1), watcher, &CellWatcher::Entered);
    m_Grid->SubCellEntered(Point2DI(7, 1), watcher, &CellWatcher::Entered);
    m_Grid->UnSubCellEntered(Point2DI(7, 1), watcher, &CellWatcher::Entered);
    // Drops the earlier calls so that the count below covers R alone: two registrations less one
    // removal leave one call.
    watcher->Calls.clear();
    m_Grid->Add(Piece("R"), Point2DI(7, 1));
    EXPECT_EQ(watcher->Calls.size(), 1u);
    m_Grid->UnSubCellEntered(Point2DI(7, 1), watcher, &CellWatcher::Entered);
    m_Grid->UnSubCellEntered(Point2DI(7, 1), watcher, &CellWatcher::Entered);
}

TEST_F(RegistryTest, RecordedPieceIsListedOnceAndLeavesWithRemove)
{
    GameObject* p = Piece("Twice");
    // Two saving components on one piece must still give one entry in m_CurrentTransient, as the
    // list holds pieces and not components.
    p->AddComponent<Recorded>();
    p->AddComponent<Recorded>();
    m_Grid->Add(p, Point2DI(1, 1));
    EXPECT_EQ(m_Grid->m_CurrentTransient.size(), 1u);
    EXPECT_TRUE(m_Grid->ContainsObject(p));
    m_Grid->Remove(p);
    // Remove has to clear the snapshot list along with the registration, or the list would go on
    // naming a piece that has left the grid.
    EXPECT_TRUE(m_Grid->m_CurrentTransient.empty());
    EXPECT_FALSE(m_Grid->IsRegistered(p));
}
} // namespace
