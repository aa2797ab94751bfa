// WormGoal: the exit of a level. Locked while fruit remain; once open it draws in a snake whose head
// enters its cell.
// (To be completed by the goals work. For now it carries the open state that gravity reads: a snake
// whose head is in an open goal is held there.)
#pragma once

#include "platform/ClassRegistry.h"
#include "platform/Component.h"

namespace ff
{
class WormGoal : public Component
{
  public:
    bool m_Open = false; // the goal accepts snakes

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Open", &WormGoal::m_Open);
    }
};
} // namespace ff
