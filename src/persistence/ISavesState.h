// ISavesState: a component that records its state in the undo snapshots. Load must read exactly what
// Save wrote; it returns false when the record cannot be read, and the whole snapshot load is refused.
#pragma once

namespace ff
{
class BinaryWriter;
class BinaryReader;

class ISavesState
{
  public:
    virtual ~ISavesState() = default;
    virtual void Save(BinaryWriter& a_Sink) = 0;
    virtual bool Load(BinaryReader& a_Source) = 0;
};
} // namespace ff
