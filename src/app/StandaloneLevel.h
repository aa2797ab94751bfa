// StandaloneLevel: the end of a level played on its own (--level-file). Such a level writes no
// progress and leads nowhere: once it is completed it shows "level complete" with its two ways on,
// Reset Level (play it again from the start) and Menu or Cancel (quit); moves do nothing any more.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class StandaloneLevel : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Start() override;
    void Update() override;
    void OnGUI() override;

    bool Completed() const { return m_Completed; }

  private:
    void LevelFinished() { m_Completed = true; }

    bool m_Completed = false;
};
} // namespace ff
