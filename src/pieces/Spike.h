// Spike: an immovable occupier that refuses moves and pushes like a wall and holds up every falling
// object except a snake, which falls into the spike's cell and dies there one frame later.
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/IOccupier.h"

namespace ff
{
class GridLogic;

class Spike : public StaticOccupier, public IIsResolved, public IGridEntryNotified
{
  public:
    Ref<GameObject> m_ToKill; // entered the spike's cell and is still to be killed

    template <class Self> static void Describe(ClassBuilder<Self>& b) { IOccupier::Describe(b); }

    void Update() override; // sends "Kill" to the caught object

    bool Blocks(GameObject* a_GO) override; // true unless a_GO is a snake
    bool IsResolved() override { return m_ToKill.IsNone(); }
    void AddedGrid() override;
    void RemovedGrid() override;
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object);

  private:
    GridLogic* Grid() const;
    Point2DI m_WatchedCell; // the cell Entered is subscribed to
};
} // namespace ff
