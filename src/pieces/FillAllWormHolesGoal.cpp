/*
 * Gathers the slots from the grid object's hierarchy on every call, so slots created or removed in
 * between need no registering.
 */
#include "pieces/FillAllWormHolesGoal.h"

#include "pieces/WormPartGoalSlot.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace ff
{
bool FillAllWormHolesGoal::Completed()
{
    std::vector<WormPartGoalSlot*> slots = GetGameObject().GetComponentsInChildren<WormPartGoalSlot>();
    return std::all_of(slots.begin(), slots.end(), [](WormPartGoalSlot* s) { return s->IsComplete(); });
}
} // namespace ff
