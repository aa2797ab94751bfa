// FruitLegacyController: plays a fruit's clips (spawn, idle, eaten).
// (The clips themselves arrive with the fruit's full behaviour; for now StartSpawn only marks the
// fruit as spawned.)
#pragma once

#include "platform/Component.h"

namespace ff
{
class FruitLegacyController : public Component
{
public:
    void StartSpawn() { m_Spawned = true; }
    bool Spawned() const { return m_Spawned; }

private:
    bool m_Spawned = false;
};
} // namespace ff
