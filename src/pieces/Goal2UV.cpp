/*
 * Copies the open flag of the enclosing WormGoal; with none found, the last value stays.
 */
#include "pieces/Goal2UV.h"

#include "pieces/WormGoal.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void Goal2UV::Update()
{
    if (WormGoal* goal = GetGameObject().GetComponentInParent<WormGoal>()) open = goal->m_Open;
}
} // namespace ff
