// WormGoal: the exit of a level, registered in the grid on a cell it does not block. It is locked
// while any fruit remains and opens on the first frame with none left. Once open, a snake whose head
// walks or falls into its cell is drawn in part by part (the snake's GetSucked); when the last living
// snake is in, the goal completes the grid object's AllSnakesInGoal. The snakes outside are counted
// afresh at every load and whenever one has gone in, so the dead are never waited for and an undo
// that brings a snake back out takes the completion back too.
//
// The goal object has a child "SnakeMask" that covers the snake while it disappears, turned towards
// the snake's body.
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace ff
{
class Goal2UV;
class GridLogic;

class WormGoal : public Component, public IGridEntryNotified, public IHoldsFaller
{
  public:
    static constexpr const char* kMaskName = "SnakeMask";

    // ---- fields, in declared order
    bool m_Open = false;      // the goal accepts snakes
    int32_t m_SnakesLeft = 0; // living snakes still outside
    std::string m_SuckingEffect;
    Ref<GameObject> m_CurSucking; // the snake being drawn in
    Ref<Goal2UV> m_Goal2UV;
    Ref<GameObject> anim; // the object of the goal's first state-machine animator

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Open", &WormGoal::m_Open);
        b.Field("m_SuckingEffect", &WormGoal::m_SuckingEffect);
        b.Message("Setup", &WormGoal::Setup);
    }

    // ---- engine callbacks
    void Awake() override;
    void Update() override; // opens once no fruit is left

    // ---- operations
    void Setup();
    void AddedGrid() override;
    void RemovedGrid() override;
    bool HoldsFaller(GameObject* a_Faller) override; // an open goal holds the snake whose head is in it
    void FinnishedLoad();
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object);
    void StartSuckingWorm(bool& a_StillUnresolved);
    void StartAnimateMask();
    void Sucking(int32_t a_Left);

    GameObject* Mask() const; // the child "SnakeMask", or none

  private:
    GridLogic* Grid() const;
    bool AnyFruitLeft() const;
    int32_t CountSnakesOutside(const GameObject* a_Except) const; // living snakes on the board
    Point2DI m_WatchedCell;
    mutable uint64_t m_FruitLookedAt = ~uint64_t{0}; // the tree version AnyFruitLeft last looked at
    mutable bool m_FruitLeft = false;
};
} // namespace ff
