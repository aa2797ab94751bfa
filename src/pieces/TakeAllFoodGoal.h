// TakeAllFoodGoal: the level condition "no fruit is left", on the grid object.
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/scene/Component.h"

namespace ff
{
class TakeAllFoodGoal : public Component, public IGoal
{
  public:
    // True exactly when no active fruit remains below the object carrying the condition.
    bool Completed() override;
};
} // namespace ff
