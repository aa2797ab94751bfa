// Portal: one of a pair. An object that enters the portal's cell (a snake's head walking in, a pushed
// box, a falling object) is carried to the twin and set down there with the same offset, provided
// every cell it would cover there is free. The sending portal's clip "Teleport01" swallows the
// object, then the twin's "Teleport02" releases it; the step stays open until both have run. When
// the transfer is impossible the sender marks the target cells (blocked and free markers) and plays a
// failure effect, and the object stays where it is.
//
// Either cell of the pair holding another object switches both portals to their deactivated look
// (an instance of m_DeactivatedEffect, shown while occupied) and sends "Close" over both portals'
// hierarchies ("Open" once both cells are free), with the animator bool "active" to match.
//
// The portal's first child, "TeleportAnimator", carries the clip player; objects in transit are its
// children so that its clips move them, and a portal releases only its own. An object the twin holds
// (just delivered, or lying across both cells) is never sent back, and the exit is checked again when
// the swallowed object is handed over: taken meanwhile, the transfer is refused. A portal sends an
// object at most once per step: one that falls back in (the twin above it) stays in the cell rather
// than go round for ever. After a load a portal remembers whatever rests in its cell. Effect fields
// are template paths.
#pragma once

#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace ff
{
class GridLogic;
class Transform;

class Portal : public Component, public IIsResolved, public IGridEntryNotified
{
  public:
    static constexpr float kMarkerZ = -5.0f; // depth of the failure markers, in front of the board
    static constexpr const char* kSendClip = "Teleport01";
    static constexpr const char* kReceiveClip = "Teleport02";

    // ---- fields, in declared order
    Ref<GameObject> m_EndPoint;     // the twin
    std::string m_FailedBlocked;    // marker of an occupied target cell
    std::string m_FailedNotBlocked; // marker of a free target cell
    std::string m_DeactivatedEffect;
    std::string m_TeleportSoundEffect;
    std::string m_TeleportFailedEffect;
    Ref<GameObject> m_DeactivatedEffectJoint; // where the deactivated look goes; may be empty
    Ref<GameObject> m_DeactivatedInstance;
    bool m_ChangeEffectActive = false;      // re-evaluate the look next frame
    bool m_ChangeEffectActiveValue = false; // this or the twin's cell holds another object
    Ref<GameObject> m_CurrentTeleporting;   // the object being sent
    Ref<GameObject> m_CurrentRecieving;     // received, or resting in the cell: not to be sent

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_EndPoint", &Portal::m_EndPoint);
        b.Field("m_FailedBlocked", &Portal::m_FailedBlocked);
        b.Field("m_FailedNotBlocked", &Portal::m_FailedNotBlocked);
        b.Field("m_DeactivatedEffect", &Portal::m_DeactivatedEffect);
        b.Field("m_TeleportSoundEffect", &Portal::m_TeleportSoundEffect);
        b.Field("m_TeleportFailedEffect", &Portal::m_TeleportFailedEffect);
        b.Field("m_DeactivatedEffectJoint", &Portal::m_DeactivatedEffectJoint);
        b.Message("Setup", &Portal::Setup);
    }

    // ---- engine callbacks
    void Update() override; // the look, the two halves of a transfer

    // ---- overridable operations
    bool IsResolved() override;
    void AddedGrid() override;
    void RemovedGrid() override;

    // ---- operations
    void Setup(); // the message "Setup" at level set-up
    void Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object);
    void Left(OptPoint a_From, OptPoint a_To, GameObject* a_Object);
    bool Accomodates(GameObject* a_GO, Point2DI a_Offset);
    void Grab(GameObject* a_GO, Point2DI a_From); // a_From: the sending portal's cell
    void LoadDone();
    void StepResolved(bool& a_StillUnresolved); // the grid's ResolvedStep: a new step may send anew
    void GOKilled(GameObject* a_GO);
    // Children first, then "Open" (a_Val) or "Close" to a_Transform's object and its animator bool.
    static void RecurseSetBool(const std::string& a_Name, bool a_Val, Transform& a_Transform);

    GameObject* TeleportAnimator() const; // the first child, or none
    Portal* Twin() const;

  private:
    GridLogic* Grid() const;
    Point2DI Cell() const;
    void MarkRefusedTarget(GameObject* a_Object, Point2DI a_Offset, Portal& a_Twin);
    // The exit was taken while a_GO was being swallowed: it comes back out into this portal's cell.
    void RefuseAfterSwallowing(GameObject* a_GO, Point2DI a_Offset, Portal& a_Twin);
    bool HoldsOthers(const Portal& a_Portal) const; // its cell holds an object other than itself
    bool InTransit(const GameObject* a_Object) const;

    Point2DI m_WatchedCell;
    std::vector<Ref<GameObject>> m_SentThisStep; // each object is sent at most once per step
};
} // namespace ff
