// The grid's hot paths on a full-size board: one gravity pass, recording a snapshot, loading one
// (undo), and the push check of a long chain of boxes.
#include "app/register_components.h"
#include "art/BoardArt.h"
#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/SaveStateManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace ff;

// A 40 x 25 level: a floor of walls, and 60 boxes (from the box template) stacked three high in 20
// columns. Each column is created top first, so that support has to spread up over several rounds.
struct BigBoard
{
    explicit BigBoard(bool a_Chain = false)
    {
        RegisterComponents();
        RegisterBoardArt();
        SaveStateManager::Instance().Reset();
        if (Resources::DataDir() != FRUITFALL_BENCH_DATA) Resources::SetDataDir(FRUITFALL_BENCH_DATA);
        m_GridObject = GameObject::Create("GridLogic");
        m_Grid = m_GridObject->AddComponent<GridLogic>();
        m_Grid->m_Width = 40;
        m_Grid->m_Height = 25;
        for (int x = 0; x < 40; ++x)
            Place(Wall(), {x, 0});
        if (a_Chain)
        {
            // The mover, then 20 boxes in a row ahead of it.
            GameObject* mover = GameObject::Create("M", m_GridObject);
            mover->AddComponent<DynamicOccupier>()->m_Shape = {{0, 0}};
            Place(mover, {2, 1});
            m_Mover = mover;
            for (int i = 0; i < 20; ++i)
                Place(Resources::Instantiate("Pieces/Box", m_GridObject), {3 + i, 1});
        }
        else
        {
            for (int column = 0; column < 20; ++column)
                for (int y = 3; y >= 1; --y)
                    Place(Resources::Instantiate("Pieces/Box", m_GridObject), {2 * column, y});
        }
        m_Engine.Frame(1.0f / 60.0f); // registers everything, records snapshot 0
    }
    GameObject* Wall()
    {
        GameObject* wall = GameObject::Create("#", m_GridObject);
        wall->AddComponent<StaticOccupier>()->m_Shape = {{0, 0}};
        return wall;
    }
    static void Place(GameObject* a_Piece, Point2DI a_At)
    {
        a_Piece->GetTransform().SetLocalPosition(static_cast<glm::vec3>(a_At));
    }

    Engine m_Engine;
    GameObject* m_GridObject = nullptr;
    GridLogic* m_Grid = nullptr;
    GameObject* m_Mover = nullptr;
};

void BM_GravityPass(benchmark::State& a_State)
{
    BigBoard board;
    for (auto _ : a_State)
        benchmark::DoNotOptimize(board.m_Grid->ApplyGravity());
}
BENCHMARK(BM_GravityPass);

void BM_SaveBoard(benchmark::State& a_State)
{
    BigBoard board;
    GridLogic& grid = *board.m_Grid;
    for (auto _ : a_State)
    {
        grid.m_LastHash = {}; // so that every call records
        grid.SaveBoard();
        grid.m_SavedStates->pop_back();
        --grid.m_CurrentStep;
    }
    a_State.counters["bytes"] = static_cast<double>(grid.m_SavedStates->front().size());
}
BENCHMARK(BM_SaveBoard);

void BM_LoadStep(benchmark::State& a_State)
{
    BigBoard board;
    GridLogic& grid = *board.m_Grid;
    grid.m_LastHash = {};
    grid.SaveBoard(); // step 1: loads are allowed from there
    for (auto _ : a_State)
    {
        grid.SetCurrentStep(1); // destroys and re-creates the 60 boxes
        board.m_Engine.FlushDestroyQueue();
    }
    if (grid.m_CurrentTransient.size() != 60) a_State.SkipWithError("the load lost pieces");
}
BENCHMARK(BM_LoadStep)->Unit(benchmark::kMicrosecond);

void BM_PushCheckChainOf20(benchmark::State& a_State)
{
    BigBoard board(true);
    GridLogic& grid = *board.m_Grid;
    Point2DI from = grid.GetPosition(board.m_Mover);
    const std::vector<Point2DI> shape = {{0, 0}};
    for (auto _ : a_State)
    {
        auto group = grid.MayMoveToCellNewShapeImpl(board.m_Mover, from, {1, 0}, shape);
        if (group.size() != 21) a_State.SkipWithError("the chain did not move as a whole");
        benchmark::DoNotOptimize(group);
    }
}
BENCHMARK(BM_PushCheckChainOf20);
} // namespace
