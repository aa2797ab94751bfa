// FruitLegacyController: plays a fruit's clips (spawn, idle, eaten).
// (The clips themselves arrive with the fruit's full behaviour; for now StartSpawn and Hurry only
// mark the fruit as spawned.)
#pragma once

#include "platform/Component.h"

namespace ff
{
class FruitLegacyController : public Component
{
public:
    void StartSpawn() { m_Spawned = true; }
    // Skips the spawn: the fruit shows its idle look after a_Time seconds (0: at once). A snapshot
    // load uses it, so fruit present in the snapshot appear without their spawn animation.
    void Hurry(float /*a_Time*/) { m_Spawned = true; }
    bool Spawned() const { return m_Spawned; }

private:
    bool m_Spawned = false;
};
} // namespace ff
