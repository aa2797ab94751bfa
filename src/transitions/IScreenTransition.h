// IScreenTransition: the base of transitions that report when they are over. BeginFade() starts one;
// m_FadeCompleted is raised once when it ends.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ff
{
class IScreenTransition : public Component
{
  public:
    using DFadeCompleted = Event<>;
    DFadeCompleted m_FadeCompleted;

    virtual void BeginFade() = 0;
};
} // namespace ff
