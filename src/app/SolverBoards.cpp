/*
 * Both functions fill the same solver::BoardLayout, one from the parsed pieces of a level text,
 * the other from the objects of a live grid. Resting pieces go into lists by kind, while snakes
 * and boxes are also entered in DynamicOrder. The parts refer to each other by index: Twin points
 * into Portals, and a DynamicOrder entry into Snakes or Boxes depending on its flag. Only the live
 * grid fills CurrentOrder and PortalRemembers.
 */
#include "app/SolverBoards.h"

#include "app/BoardDump.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/AllSnakesInGoal.h"
#include "pieces/BoxLogic.h"
#include "pieces/FillAllWormHolesGoal.h"
#include "pieces/Food.h"
#include "pieces/Portal.h"
#include "pieces/Snake.h"
#include "pieces/Spike.h"
#include "pieces/TakeAllFoodGoal.h"
#include "pieces/WormGoal.h"
#include "pieces/WormPartGoalSlot.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace ff
{
namespace
{
solver::Cell ToCell(Point2DI a_P)
{
    return {a_P.X, a_P.Y};
}

std::vector<solver::Cell> ToCells(const std::vector<Point2DI>& a_Cells)
{
    std::vector<solver::Cell> out;
    for (Point2DI p : a_Cells)
        out.push_back(ToCell(p));
    return out;
}
} // namespace

solver::BoardLayout LayoutFromLevel(const LevelDescription& a_Level)
{
    solver::BoardLayout layout;
    layout.Width = a_Level.Width;
    layout.Height = a_Level.Height;
    layout.DeathY = a_Level.DeathY;
    layout.GoalSnakes = a_Level.GoalSnakes;
    layout.GoalFood = a_Level.GoalFood;
    layout.GoalSlots = a_Level.GoalSlots;
    // Maps a piece's index in the level to its index in layout.Portals, -1 for other kinds. The
    // portals are numbered in a pass of their own because a twin may come later in the list.
    // Pieces ground, portal, box, portal give {-1, 0, -1, 1}, so a PortalPair of 3 on piece 1 sets
    // Portals[0].Twin to 1.
    std::vector<int> portalOfPiece(a_Level.Pieces.size(), -1);
    for (size_t i = 0; i < a_Level.Pieces.size(); ++i)
        if (a_Level.Pieces[i].PieceKind == LevelPiece::Kind::Portal)
        {
            portalOfPiece[i] = static_cast<int>(layout.Portals.size());
            layout.Portals.push_back({a_Level.Pieces[i].Glyph, ToCell(a_Level.Pieces[i].Cells.front()), -1});
        }
    for (size_t i = 0; i < a_Level.Pieces.size(); ++i)
    {
        const LevelPiece& piece = a_Level.Pieces[i];
        const std::vector<solver::Cell> cells = ToCells(piece.Cells);
        switch (piece.PieceKind)
        {
        case LevelPiece::Kind::Ground:
            layout.Ground.insert(layout.Ground.end(), cells.begin(), cells.end());
            break;
        case LevelPiece::Kind::Fruit:
            // Fruit, goals and portals take one cell, so such a piece must have at least one.
            layout.Fruit.push_back(cells.front());
            break;
        case LevelPiece::Kind::Goal:
            layout.Goals.push_back(cells.front());
            break;
        case LevelPiece::Kind::Spike:
            layout.Spikes.insert(layout.Spikes.end(), cells.begin(), cells.end());
            break;
        case LevelPiece::Kind::GoalSlot:
            // Each slot keeps its own list of cells, whereas ground and spikes are merged into one
            // list where the borders between pieces are lost.
            layout.Slots.push_back(cells);
            break;
        case LevelPiece::Kind::Portal:
            if (piece.PortalPair >= 0)
                layout.Portals[static_cast<size_t>(portalOfPiece[i])].Twin =
                    portalOfPiece[static_cast<size_t>(piece.PortalPair)];
            break;
        case LevelPiece::Kind::Box:
            // The size is read before the push below, so it is the index the new box gets. The
            // flag is false for a box and true for a snake.
            layout.DynamicOrder.push_back({false, static_cast<int>(layout.Boxes.size())});
            layout.Boxes.push_back({piece.Glyph, cells});
            break;
        case LevelPiece::Kind::Snake:
            layout.DynamicOrder.push_back({true, static_cast<int>(layout.Snakes.size())});
            layout.Snakes.push_back({piece.Glyph, cells});
            break;
        }
    }
    // A portal without a twin sends nothing: it is its own twin and never has room for what enters.
    for (size_t i = 0; i < layout.Portals.size(); ++i)
        if (layout.Portals[i].Twin < 0) layout.Portals[i].Twin = static_cast<int>(i);
    return layout;
}

solver::BoardLayout LayoutFromGrid(const GridLogic& a_Grid, bool& a_AtStep0)
{
    solver::BoardLayout layout;
    layout.Width = static_cast<int>(a_Grid.m_Width);
    layout.Height = static_cast<int>(a_Grid.m_Height);
    layout.DeathY = a_Grid.m_DeathY;
    const GameObject& gridObject = a_Grid.GetGameObject();
    layout.GoalSnakes = gridObject.GetComponent<AllSnakesInGoal>() != nullptr;
    layout.GoalFood = gridObject.GetComponent<TakeAllFoodGoal>() != nullptr;
    layout.GoalSlots = gridObject.GetComponent<FillAllWormHolesGoal>() != nullptr;
    a_AtStep0 = a_Grid.CurrentStep() == 0;

    // Adds each offset of the shape to the piece's position: a piece at (4, 2) with offsets (0, 0)
    // and (1, 0) covers (4, 2) and (5, 2).
    auto cellsOf = [&](const GameObject* a_Object)
    {
        std::vector<solver::Cell> cells;
        const Point2DI at = a_Grid.GetPosition(a_Object);
        for (Point2DI o : IOccupier::GetShape(a_Object))
            cells.push_back(ToCell(at + o));
        return cells;
    };
    std::vector<const GameObject*> portals;
    for (size_t i = 0; i < gridObject.ChildCount(); ++i)
    {
        const GameObject* piece = gridObject.Child(i);
        // Comes before cellsOf, so positions are asked only for pieces the grid has registered.
        if (!a_Grid.IsRegistered(piece)) continue;
        const std::vector<solver::Cell> cells = cellsOf(piece);
        // The front() calls below rely on this check.
        if (cells.empty()) continue;
        // Snakes and boxes are left to the m_Falling loop, since child order is not the order they
        // act in.
        if (piece->GetComponent<Snake>() != nullptr || piece->GetComponent<BoxLogic>() != nullptr) continue;
        // The first match wins. Ground comes last and takes only static occupiers that matched no
        // kind above it.
        if (piece->GetComponent<Food>() != nullptr)
            layout.Fruit.push_back(cells.front());
        else if (piece->GetComponent<WormGoal>() != nullptr)
            layout.Goals.push_back(cells.front());
        else if (piece->GetComponent<Spike>() != nullptr)
            layout.Spikes.insert(layout.Spikes.end(), cells.begin(), cells.end());
        else if (piece->GetComponent<WormPartGoalSlot>() != nullptr)
            layout.Slots.push_back(cells);
        else if (const Portal* portal = piece->GetComponent<Portal>())
        {
            const std::string& name = piece->Name();
            // The twin stays -1 until all portals are collected, as it may be a later child. The
            // glyph is the last character of the name, or '(' for an empty one.
            layout.Portals.push_back({name.empty() ? '(' : name.back(), cells.front(), -1});
            // Runs index for index with layout.Portals; the twin search and PortalRemembers both
            // depend on that.
            portals.push_back(piece);
            (void)portal;
        }
        else if (const IOccupier* occupier = piece->GetComponent<IOccupier>();
                 occupier != nullptr && occupier->Type() == IOccupier::EType::Static)
            layout.Ground.insert(layout.Ground.end(), cells.begin(), cells.end());
    }
    for (size_t i = 0; i < portals.size(); ++i)
    {
        // An end point that is empty or not among the collected portals makes the portal its own
        // twin, the same convention as in LayoutFromLevel.
        const GameObject* twin = portals[i]->GetComponent<Portal>()->m_EndPoint.Get();
        auto it = std::find(portals.begin(), portals.end(), twin);
        layout.Portals[i].Twin =
            it != portals.end() ? static_cast<int>(it - portals.begin()) : static_cast<int>(i);
    }
    // The falling order of the registry is the order in which the dynamic pieces act.
    std::vector<const GameObject*> dynamic;
    for (const Ref<GameObject>& ref : a_Grid.m_Falling)
    {
        const GameObject* piece = ref.Get();
        if (piece == nullptr || !a_Grid.IsRegistered(piece)) continue;
        if (const Snake* snake = piece->GetComponent<Snake>())
        {
            // Skipped before anything is added, so a dead snake appears in neither the layout nor
            // the dynamic list.
            if (snake->IsDead()) continue;
            layout.DynamicOrder.push_back({true, static_cast<int>(layout.Snakes.size())});
            layout.Snakes.push_back({SnakeLetter(*piece), cellsOf(piece)});
        }
        else
        {
            const std::string& name = piece->Name();
            layout.DynamicOrder.push_back({false, static_cast<int>(layout.Boxes.size())});
            // Only a name of exactly four characters supplies the glyph: "Box3" gives '3', while
            // "Box" or "Box12" gives '0'.
            layout.Boxes.push_back({name.size() == 4 ? name[3] : '0', cellsOf(piece)});
        }
        // Keeps this list index for index with DynamicOrder, so that the numbers in CurrentOrder
        // can point into it.
        dynamic.push_back(piece);
    }
    // What the cells do not show: the order the level lists its pieces now, and which portals remember
    // what rests in them.
    for (size_t i = 0; i < gridObject.ChildCount(); ++i)
    {
        // If A falls before B but the children stand as B, A, CurrentOrder becomes {1, 0}.
        auto it = std::find(dynamic.begin(), dynamic.end(), gridObject.Child(i));
        if (it != dynamic.end()) layout.CurrentOrder.push_back(static_cast<int>(it - dynamic.begin()));
    }
    // A falling piece that is not a direct child is missing from the list; an incomplete order is
    // dropped as a whole rather than handed over.
    if (layout.CurrentOrder.size() != dynamic.size()) layout.CurrentOrder.clear();
    for (const GameObject* portal : portals)
        layout.PortalRemembers.push_back(!portal->GetComponent<Portal>()->m_CurrentRecieving.IsNone());
    return layout;
}
} // namespace ff
