// FillAllWormHolesGoal: the level condition "every goal slot is filled", on the grid object. A level
// without slots meets it from the start.
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/scene/Component.h"

namespace ff
{
class FillAllWormHolesGoal : public Component, public IGoal
{
  public:
    bool Completed() override;
};
} // namespace ff
