// GridLogic: the grid controller of a level, on the scene object named "GridLogic" whose direct
// children are the level's pieces.
//
// It owns the registry (which piece covers which cell, where each piece stands), runs the step cycle
// each frame (wait until every piece is at rest, apply gravity, announce the resolved step, check the
// goals, record a snapshot), applies moves and pushes, and keeps the undo history. The registry, not
// the objects' positions, is the truth about where a piece is.
//
//   GridLogic.cpp         registry, queries, cell watchers
//   GridLogicStep.cpp     first-frame set-up, the step cycle, the hand-over to the progress store
//   GridLogicMoves.cpp    moves, pushes and the low-level registry updates
//   GridLogicGravity.cpp  gravity passes
//   GridLogicHistory.cpp  snapshots, the board hash, undo/redo/restart
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "persistence/SnapshotList.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace ff
{
class DataStamp;

class GridLogic : public Component
{
  public:
    // ---- nested types
    // (from-cell or absent, to-cell or absent, the object that moved)
    using CellChanged = Event<OptPoint, OptPoint, GameObject*>;

    struct GridEntry
    {
        std::vector<Ref<GameObject>> GOs; // one entry per covered occurrence, in arrival order
        CellChanged CellEntered;
        CellChanged CellLeft;
    };

    struct PointPairCell
    {
        OptPoint First;
        OptPoint Second;
        CellChanged* Changed;
        PointPairCell(OptPoint a_First, OptPoint a_Second, CellChanged* a_Changed)
            : First(a_First), Second(a_Second), Changed(a_Changed)
        {
        }
    };

    struct ResolveGravData
    {
        Ref<GameObject> GO;
        std::vector<Ref<GameObject>> StandingOn; // the dynamic pieces directly below, as a set
    };

    // Orders objects by their unique instance number.
    struct GOComporarer
    {
        static int Compare(const GameObject* a_LHS, const GameObject* a_RHS);
    };

    // ---- fields (level data: m_Width, m_Height, m_DeathY, m_FoodSpawnDelay, m_FoodInitDelay)
    std::vector<ResolveGravData> m_LastResolve;
    std::map<Point2DI, GridEntry, Point2DILess> m_Grid;
    std::vector<Ref<GameObject>> m_CurrentTransient;
    std::map<int64_t, std::pair<Ref<GameObject>, Point2DI>> m_Positions; // by instance number
    std::array<uint8_t, 16> m_LastHash{};
    std::vector<Ref<GameObject>> m_Falling; // a set, kept in insertion order
    std::shared_ptr<SnapshotList> m_SavedStates = std::make_shared<SnapshotList>();
    int32_t m_CurrentStep = -1;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    float m_DeathY = -1.0f;
    float m_FoodSpawnDelay = 0.5f;
    float m_FoodInitDelay = 0.5f;
    Event<> FinnishedLoad;
    Event<bool&> ResolvedStep;                       // a handler that sets the flag holds the step open
    std::vector<Ref<ISpawnsAtStart>> m_SpawningFood; // fruit still to appear, the next at the end
    float m_CurSpawnDelay = 0.0f;
    std::vector<Ref<IIsResolved>> m_ToResolve;
    Event<> FinnishedLevel;
    Event<GameObject*, Point2DI> MoverMoved; // a piece moved of its own (not pushed), and the direction
    DataStamp* m_Tracking = nullptr;
    bool m_CurrentStepResolved = true;
    int32_t m_StepsToFinish = 0;
    bool m_Setup = false;
    bool m_Denied = false;
    std::string m_LoadedLevel;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Width", &GridLogic::m_Width);
        b.Field("m_Height", &GridLogic::m_Height);
        b.Field("m_DeathY", &GridLogic::m_DeathY);
        b.Field("m_FoodSpawnDelay", &GridLogic::m_FoodSpawnDelay);
        b.Field("m_FoodInitDelay", &GridLogic::m_FoodInitDelay);
    }

    // ---- engine callbacks
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool a_Paused) override;
    void OnApplicationQuit() override;

    // ---- registry
    void Add(GameObject* a_GO, Point2DI a_Position);
    void _Add(GameObject* a_GO);
    void AddGrid(GameObject* a_GO, Point2DI a_Position);
    void Remove(GameObject* a_GO);
    void RemoveGrid(GameObject* a_GO);
    // RemoveGrid of each piece in turn, for many at once (a snapshot load takes the whole board off).
    void RemovePiecesFromGrid(const std::vector<GameObject*>& a_Pieces);
    std::vector<GameObject*> WhatOccupies(Point2DI a_Point) const;
    bool ContainsObject(const GameObject* a_GO) const;
    Point2DI GetPosition(const GameObject* a_GO) const;
    bool IsRegistered(const GameObject* a_GO) const;
    template <class T>
    void SubCellEntered(Point2DI a_Cell, T* a_Target, void (T::*a_Method)(OptPoint, OptPoint, GameObject*))
    {
        m_Grid[a_Cell].CellEntered.Add(a_Target, a_Method);
    }
    template <class T>
    void UnSubCellEntered(Point2DI a_Cell, T* a_Target, void (T::*a_Method)(OptPoint, OptPoint, GameObject*))
    {
        m_Grid[a_Cell].CellEntered.Remove(a_Target, a_Method);
    }
    template <class T>
    void SubCellLeft(Point2DI a_Cell, T* a_Target, void (T::*a_Method)(OptPoint, OptPoint, GameObject*))
    {
        m_Grid[a_Cell].CellLeft.Add(a_Target, a_Method);
    }
    template <class T>
    void UnSubCellLeft(Point2DI a_Cell, T* a_Target, void (T::*a_Method)(OptPoint, OptPoint, GameObject*))
    {
        m_Grid[a_Cell].CellLeft.Remove(a_Target, a_Method);
    }
    bool IsSetup() const { return m_Setup; }
    bool InField(Point2DI a_Point) const;

    // ---- step cycle
    bool IsResolved() const { return m_CurrentStepResolved; }
    // Whether every registered piece is at rest now (IIsResolved), whatever the step's state.
    bool PiecesResolved() const;
    void DenyMove() { m_Denied = true; }
    bool TestResolved();

    // ---- moves and pushes
    bool TryMoveNewShape(GameObject* a_Object, Point2DI a_From, Point2DI a_Direction,
                         const std::vector<Point2DI>& a_Shape);
    bool MayMoveToCell(GameObject* a_Object, Point2DI a_From, Point2DI a_Direction);
    // The group that would move (mover first, then pushed pieces in the order found); empty when refused.
    std::vector<GameObject*> MayMoveToCellNewShapeImpl(GameObject* a_Object, Point2DI a_From,
                                                       Point2DI a_Direction,
                                                       const std::vector<Point2DI>& a_Shape);
    bool FindSupporting(GameObject* a_Pusher, GameObject* a_GO, std::vector<GameObject*>& a_NotSupporting,
                        Point2DI a_Dir, Point2DI a_From, const std::vector<Point2DI>& a_Shape);
    bool MayOccupy(GameObject* a_Object, Point2DI a_Point);
    bool MayOccupyShape(GameObject* a_Object, Point2DI a_Point, const std::vector<Point2DI>& a_Shape);
    bool CheckCellOnlyOccupy(GameObject* a_Object, Point2DI a_Point);
    void MoveObjectToCell(GameObject* a_Object, Point2DI a_NewPosition);
    void UpdateMove(GameObject* a_Object, Point2DI a_From, Point2DI a_To);
    void UpdateMoveShape(GameObject* a_Object, Point2DI a_From, Point2DI a_To,
                         const std::vector<Point2DI>& a_Shape);
    void UpdateShape(GameObject* a_GO, const std::vector<Point2DI>& a_To);

    // ---- gravity
    bool ApplyGravity();
    bool FindSupportingFall(GameObject* a_GO, std::vector<GameObject*>& a_NotSupporting, Point2DI a_From,
                            const std::vector<Point2DI>& a_Shape);

    // ---- undo history
    // Records a snapshot unless the board hashes as the one it shows; a new step drops the redo steps.
    void SaveBoard();
    int32_t CurrentStep() const { return m_CurrentStep; }
    // The steps the player took to finish the level: the recorded ones and the completing step, which
    // is never recorded. 0 until the level is finished by a step.
    int32_t StepsToFinish() const { return m_StepsToFinish; }
    // Rebuilds the board from snapshot a_Value (undo, redo, restart, take-backs). Ignored at step 0 and
    // for steps out of range; a snapshot that cannot be read is refused with a log line and the board
    // stays as it was.
    void SetCurrentStep(int32_t a_Value);
    int32_t MaxStep() const { return static_cast<int32_t>(m_SavedStates->size()) - 1; }

    // Counts every change of the registry (a piece added, removed, moved or reshaped).
    uint64_t BoardVersion() const { return m_BoardVersion; }

  private:
    void Setup();
    void ResolveStep();
    void HandOverToProgressStore();
    void BoardChanged() { ++m_BoardVersion; }
    // Takes a piece off its cells and tells it; collects its handle and those of its IIsResolved
    // components, for the caller to drop from the lists. False when it was not registered.
    bool TakeOffCells(GameObject* a_GO, std::unordered_set<Handle>& a_Gone);
    // Whether the board is still as the last gravity pass left it, and that pass found every piece
    // held by the board alone and said nothing to any piece: the same pass would find the same again.
    bool RestsAsLastPassFound() const;

    // The board as a resting gravity pass saw it (see RestsAsLastPassFound).
    struct RestingBoard
    {
        bool Known = false;
        uint64_t Board = 0;
        uint64_t Tree = 0;
        uint64_t Shapes = 0;
    };
    uint64_t m_BoardVersion = 0;
    RestingBoard m_Resting;
    bool m_PassHeldByPiece = false; // a piece's own hold (an open goal) kept something up this pass
    bool m_PassQuiet = true;        // the last pass started no fall and landed nothing
};
} // namespace ff
