// AllSnakesInGoal: the level condition "every living snake has been drawn into the goal", on the grid
// object. The goal completes it when the last living snake's last part has gone in.
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class AllSnakesInGoal : public Component, public IGoal
{
  public:
    bool m_Completed = false;

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Complete() { m_Completed = true; }
    bool Completed() override { return m_Completed; }
};
} // namespace ff
