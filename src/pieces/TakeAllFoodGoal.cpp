/*
 * Searches for Food afresh on each call; an empty result, even on a board that started without
 * any, completes the goal.
 */
#include "pieces/TakeAllFoodGoal.h"

#include "pieces/Food.h"
#include "platform/scene/GameObject.h"

namespace ff
{
bool TakeAllFoodGoal::Completed()
{
    return GetGameObject().GetComponentsInChildren<Food>().empty();
}
} // namespace ff
