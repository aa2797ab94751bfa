// UndoFireTV: an undo hint for a television remote that comes up a moment after it is created (its
// pictures are cued "SpawnDelayed" 0.1 s) and goes at the next load of the board ("Despawn").
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

namespace ff
{
class GridLogic;

class UndoFireTV : public Component
{
  public:
    Ref<GridLogic> m_GL;

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Awake() override;
    void OnDestroy() override;

    void Despawnit(); // the grid's FinnishedLoad
};
} // namespace ff
