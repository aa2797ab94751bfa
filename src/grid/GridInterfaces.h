// The interfaces through which pieces and level conditions take part in the grid: the registry's
// entry notices, the step cycle's resolution test, level completion and the undo history.
#pragma once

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
} // namespace ff
