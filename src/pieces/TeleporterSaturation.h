// TeleporterSaturation: fades a portal's colour with the state of its pair. "Open" (the pair is free)
// aims for full colour, "Close" (a cell of the pair is occupied) for grey and brighter; the current
// values follow the targets at changeSpeed and drive the floats "_Sat" and "_Val" of the materials
// of every renderer on targetMesh and below it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class TeleporterSaturation : public Component
{
  public:
    // ---- fields, in declared order
    float changeSpeed = 1.0f;
    Ref<GameObject> targetMesh; // the object whose material is driven
    float saturation = 1.0f;    // target
    float value = 1.0f;         // target
    float curValue = 1.0f;
    float curSaturation = 1.0f;
    Ref<GameObject> teleporterMat; // the object whose renderer holds the material
    float curWeight = 1.0f;        // set, not read

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("changeSpeed", &TeleporterSaturation::changeSpeed);
        b.Field("targetMesh", &TeleporterSaturation::targetMesh);
        b.Field("saturation", &TeleporterSaturation::saturation);
        b.Field("value", &TeleporterSaturation::value);
        b.Message("Open", &TeleporterSaturation::Open);
        b.Message("Close", &TeleporterSaturation::Close);
    }

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
};
} // namespace ff
