// The interfaces through which pieces and level conditions take part in the grid: the registry's
// entry notices, level completion, the active snake's colour, and the few questions the moves and
// gravity ask of particular pieces. The grid knows its pieces only through these and through their
// occupiers. The step cycle's resolution test (IIsResolved) and the undo records (ISavesState) live
// below the grid and are included here.
#pragma once

#include "persistence/ISavesState.h"
#include "platform/render/Color.h"
#include "platform/scene/IIsResolved.h"

namespace ff
{
class GameObject;

// A component of a piece told when the piece enters and leaves the grid registry.
class IGridEntryNotified
{
  public:
    virtual ~IGridEntryNotified() = default;
    virtual void AddedGrid() = 0;   // the piece's cells and position are already registered
    virtual void RemovedGrid() = 0; // its cells are gone, its position not yet forgotten
};

// A level condition, on the grid's own object.
class IGoal
{
  public:
    virtual ~IGoal() = default;
    virtual bool Completed() = 0;
};

// A piece whose cell a mover's own head may enter although the piece is solid to everything else (a
// fruit: the head that enters eats it). Pushed pieces and falling pieces never enter it.
class IEnterableByMover
{
  public:
    virtual ~IEnterableByMover() = default;
    virtual bool MoverMayEnter(GameObject* a_Mover) = 0;
};

// A piece that holds up a falling piece whose position (a snake's head) lies in the piece's own cell,
// whatever is below (an open goal holds the snake it is drawing in).
class IHoldsFaller
{
  public:
    virtual ~IHoldsFaller() = default;
    virtual bool HoldsFaller(GameObject* a_Faller) = 0;
};

// A piece that appears at the level's start, one after another at the grid's spawn delay (fruit). A
// snapshot load shows it at once instead.
class ISpawnsAtStart
{
  public:
    virtual ~ISpawnsAtStart() = default;
    virtual void StartSpawn() = 0;
    virtual void SkipSpawn() = 0;
};

// The keeper of the active snake's colour: the in-level camera on the object named "GameCamera". The
// undo history writes that colour at the head of every snapshot and hands it back after a load, so
// that the snake that was active stays selected (snakes are known by colour, not by object).
class ISnakeColorHolder
{
  public:
    virtual ~ISnakeColorHolder() = default;
    virtual Color GetCurColor() const = 0;
    virtual void SetCurColor(const Color& a_Color) = 0;
};

// The colour keeper of the running scene: the first ISnakeColorHolder on the object "GameCamera", or
// nullptr when there is no engine, no such object or none on it.
ISnakeColorHolder* FindSnakeColorHolder();
} // namespace ff
