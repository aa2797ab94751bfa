// The interfaces through which pieces and level conditions take part in the grid: the registry's
// entry notices, the step cycle's resolution test, level completion and the undo history.
#pragma once

#include "platform/render/Color.h"

namespace ff
{
class BinaryWriter;
class BinaryReader;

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
class ISnakeColorHolder
{
public:
    virtual ~ISnakeColorHolder() = default;
    virtual Color GetCurColor() const = 0;
    virtual void SetCurColor(const Color& a_Color) = 0;
};
} // namespace ff
