// TransformSaver: records the placement of the piece it sits on in the undo snapshots, so that a
// piece re-created by undo stands, is scaled and is turned as it was.
//
// Record, 40 bytes: local position (3 floats), local scale (3 floats), local rotation (x, y, z, w).
#pragma once

#include "persistence/ISavesState.h"
#include "platform/scene/Component.h"

namespace ff
{
class TransformSaver : public Component, public ISavesState
{
  public:
    static constexpr size_t kRecordSize = 40;
    // Placements beyond this, or not finite, are refused by Load.
    static constexpr float kMaxCoordinate = 1.0e6f;

    void Save(BinaryWriter& a_Sink) override;
    // Applies nothing unless the whole record could be read and every value is finite and in range.
    bool Load(BinaryReader& a_Source) override;
};
} // namespace ff
