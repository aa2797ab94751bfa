// The interfaces through which pieces and level conditions take part in the grid: the registry's
// entry notices, the step cycle's resolution test, level completion, the undo history, and the few
// questions the moves and gravity ask of particular pieces. The grid knows its pieces only through
// these and through their occupiers.
#pragma once

#include "platform/render/Color.h"

namespace ff
{
class BinaryWriter;
class BinaryReader;
class GameObject;

// A component of a piece told when the piece enters and leaves the grid registry.
class IGridEntryNotified
{
public:
    virtual ~IGridEntryNotified() = default;
    virtual void AddedGrid() = 0;   // the piece's cells and position are already registered
    virtual void RemovedGrid() = 0; // its cells are gone, its position not yet forgotten
};

// A component of a piece whose reaction to the last change of the board may still be running.
class IIsResolved
{
public:
    virtual ~IIsResolved() = default;
    virtual bool IsResolved() = 0;
};

// A level condition, on the grid's own object.
class IGoal
{
public:
    virtual ~IGoal() = default;
    virtual bool Completed() = 0;
};

// A component that records its state in the undo snapshots. Load must read exactly what Save wrote;
// it returns false when the record cannot be read.
class ISavesState
{
public:
    virtual ~ISavesState() = default;
    virtual void Save(BinaryWriter& a_Sink) = 0;
    virtual bool Load(BinaryReader& a_Source) = 0;
};

// The keeper of the active snake's colour: the in-level camera on the object named "GameCamera". The
// undo history writes that colour at the head of every snapshot and hands it back after a load, so
// that the snake that was active stays selected (snakes are known by colour, not by object).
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

class ISnakeColorHolder
{
public:
    virtual ~ISnakeColorHolder() = default;
    virtual Color GetCurColor() const = 0;
    virtual void SetCurColor(const Color& a_Color) = 0;
};
} // namespace ff
