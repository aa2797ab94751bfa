#include "pieces/Portal.h"

#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "pieces/PieceAnimation.h"
#include "pieces/PieceEffects.h"
#include "pieces/Snake.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

#include <algorithm>

namespace ff
{
namespace
{
bool IsPortal(const GameObject* a_Object)
{
    return a_Object->GetComponent<Portal>() != nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Helpers

GridLogic* Portal::Grid() const
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<GridLogic>() : nullptr;
}

Point2DI Portal::Cell() const
{
    GridLogic* grid = Grid();
    return grid != nullptr ? grid->GetPosition(&GetGameObject()) : Point2DI();
}

GameObject* Portal::TeleportAnimator() const
{
    GameObject& self = GetGameObject();
    return self.ChildCount() > 0 ? self.Child(0) : nullptr;
}

Portal* Portal::Twin() const
{
    GameObject* twin = m_EndPoint.Get();
    return twin != nullptr ? twin->GetComponent<Portal>() : nullptr;
}

bool Portal::HoldsOthers(const Portal& a_Portal) const
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return false;
    const GameObject* self = &a_Portal.GetGameObject();
    for (GameObject* other : grid->WhatOccupies(a_Portal.Cell()))
        if (other != self) return true;
    return false;
}

bool Portal::InTransit(const GameObject* a_Object) const
{
    GameObject* animator = TeleportAnimator();
    return a_Object != nullptr && animator != nullptr && a_Object->Parent() == animator;
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and the registry

void Portal::Setup()
{
    GridLogic* grid = Grid();
    if (grid != nullptr)
    {
        grid->FinnishedLoad.Add(this, &Portal::LoadDone);
        grid->ResolvedStep.Add(this, &Portal::StepResolved);
    }
    GameObject* look = PieceEffects::Spawn(m_DeactivatedEffect, GetTransform().Position());
    m_DeactivatedInstance = look;
    if (look == nullptr) return;
    if (GameObject* joint = m_DeactivatedEffectJoint.Get())
        look->GetTransform().SetPosition(joint->GetTransform().Position());
    else
        EngineLog("portal fx attach joint not specified");
    look->SetActive(false);
}

void Portal::AddedGrid()
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    m_WatchedCell = grid->GetPosition(&GetGameObject());
    grid->SubCellEntered(m_WatchedCell, this, &Portal::Entered);
    grid->SubCellLeft(m_WatchedCell, this, &Portal::Left);
}

void Portal::RemovedGrid()
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    grid->UnSubCellEntered(m_WatchedCell, this, &Portal::Entered);
    grid->UnSubCellLeft(m_WatchedCell, this, &Portal::Left);
}

void Portal::LoadDone()
{
    // Whatever rests in the cell after a load is not sent until it has left and come back, a box as
    // much as a snake: the same board must play the same however it was reached.
    m_CurrentTeleporting = nullptr;
    m_CurrentRecieving = nullptr;
    m_SentThisStep.clear();
    if (GridLogic* grid = Grid())
        for (GameObject* other : grid->WhatOccupies(Cell()))
            if (other != &GetGameObject() && !IsPortal(other))
            {
                m_CurrentRecieving = other;
                break;
            }
}

// ---------------------------------------------------------------------------------------------------------
// Cell watchers

void Portal::Entered(OptPoint a_From, OptPoint a_To, GameObject* a_Object)
{
    m_ChangeEffectActive = true;
    if (a_Object == m_CurrentRecieving.Get()) return;
    if (!a_From)
    {
        // Registered here rather than moved in: it rests in the portal.
        m_CurrentRecieving = a_Object;
        return;
    }
    GridLogic* grid = Grid();
    Portal* twin = Twin();
    if (grid == nullptr || twin == nullptr || !a_To) return;
    // An object the twin has just delivered, or still holds in its cell (a snake lying across both
    // portals), is not sent back: the pair would hand it to and fro for ever.
    if (a_Object == twin->m_CurrentRecieving.Get() || a_Object == twin->m_CurrentTeleporting.Get()) return;
    // Sent once already in this step, it has fallen back in (the twin stands above this portal): it
    // would go round for ever. It stays here instead, as if it had come to rest in the cell.
    if (std::any_of(m_SentThisStep.begin(), m_SentThisStep.end(),
                    [&](const Ref<GameObject>& r) { return r.Get() == a_Object; }))
    {
        m_CurrentRecieving = a_Object;
        return;
    }
    Point2DI offset = grid->GetPosition(a_Object) - *a_To;

    if (twin->Accomodates(a_Object, offset))
    {
        if (Snake* snake = a_Object->GetComponent<Snake>())
        {
            if (snake->m_Killed) return; // caught by a spike: neither sent nor remembered
            snake->m_GotKilled.Add(this, &Portal::GOKilled);
        }
        m_CurrentTeleporting = a_Object;
        m_SentThisStep.emplace_back(a_Object);
        return;
    }

    // Refused.
    MarkRefusedTarget(a_Object, offset, *twin);
    PieceEffects::Spawn(m_TeleportFailedEffect, GetTransform().Position());
    m_CurrentRecieving = a_Object;
}

void Portal::MarkRefusedTarget(GameObject* a_Object, Point2DI a_Offset, Portal& a_Twin)
{
    GridLogic* grid = Grid();
    Point2DI twinCell = a_Twin.Cell();
    std::vector<GameObject*> there = grid->WhatOccupies(twinCell);
    // Something other than portals in the twin's cell itself: no markers.
    if (!std::all_of(there.begin(), there.end(), IsPortal)) return;
    const Transform& gridPlace = grid->GetGameObject().GetTransform();
    for (Point2DI part : IOccupier::GetShape(a_Object))
    {
        Point2DI target = twinCell + part + a_Offset;
        glm::vec3 at = gridPlace.TransformPoint(static_cast<glm::vec3>(target));
        at.z = kMarkerZ;
        PieceEffects::Spawn(
            grid->CheckCellOnlyOccupy(a_Object, target) ? m_FailedNotBlocked : m_FailedBlocked, at);
    }
}

void Portal::Left(OptPoint, OptPoint, GameObject* a_Object)
{
    m_ChangeEffectActive = true;
    if (m_CurrentRecieving.IsNone()) return;
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    Point2DI cell = Cell();
    Point2DI at = grid->GetPosition(a_Object);
    for (Point2DI part : IOccupier::GetShape(a_Object))
        if (at + part == cell) return; // still partly in the portal
    m_CurrentRecieving = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The transfer

bool Portal::Accomodates(GameObject* a_GO, Point2DI a_Offset)
{
    GridLogic* grid = Grid();
    return grid != nullptr && grid->MayOccupy(a_GO, Cell() + a_Offset);
}

void Portal::Grab(GameObject* a_GO, Point2DI a_From)
{
    m_CurrentRecieving = a_GO;
    GridLogic* grid = Grid();
    IOccupier* occupier = a_GO->GetComponent<IOccupier>();
    GameObject* animator = TeleportAnimator();
    if (grid != nullptr && (occupier == nullptr || occupier->m_IsRigidShape))
    {
        Point2DI offset = grid->GetPosition(a_GO) - a_From;
        grid->MoveObjectToCell(a_GO, Cell() + offset);
        if (animator != nullptr)
        {
            a_GO->SetParent(animator);
            a_GO->GetTransform().SetLocalPosition(static_cast<glm::vec3>(offset));
        }
        a_GO->SendMessage("AdjustZ", {}, SendOptions::DontRequireReceiver);
    }
    PieceAnimation::Play(animator, kReceiveClip);
}

void Portal::RefuseAfterSwallowing(GameObject* a_GO, Point2DI a_Offset, Portal& a_Twin)
{
    GridLogic* grid = Grid();
    const glm::vec3 local = a_GO->GetTransform().LocalPosition();
    a_GO->SetParent(&grid->GetGameObject());
    a_GO->GetTransform().SetLocalPosition(local + GetTransform().LocalPosition());
    a_GO->SendMessage("AdjustZ", {}, SendOptions::DontRequireReceiver);
    MarkRefusedTarget(a_GO, a_Offset, a_Twin);
    PieceEffects::Spawn(m_TeleportFailedEffect, GetTransform().Position());
    m_CurrentRecieving = a_GO;
}

void Portal::StepResolved(bool&)
{
    m_SentThisStep.clear();
}

void Portal::GOKilled(GameObject* a_GO)
{
    if (a_GO == m_CurrentTeleporting.Get()) m_CurrentTeleporting = nullptr;
}

bool Portal::IsResolved()
{
    if (PieceAnimation::IsPlaying(TeleportAnimator(), kSendClip) || !m_CurrentTeleporting.IsNone())
        return false;
    GameObject* received = m_CurrentRecieving.Get();
    return received == nullptr || !InTransit(received);
}

void Portal::RecurseSetBool(const std::string& a_Name, bool a_Val, Transform& a_Transform)
{
    GameObject& object = a_Transform.Owner();
    for (GameObject* child : object.Children())
        RecurseSetBool(a_Name, a_Val, child->GetTransform());
    object.SendMessage(a_Val ? "Open" : "Close", {}, SendOptions::DontRequireReceiver);
    PieceAnimation::SetBoolIfPresent(&object, a_Name, a_Val);
}

void Portal::Update()
{
    GameObject& self = GetGameObject();
    GridLogic* grid = Grid();
    Portal* twin = Twin();
    if (grid == nullptr || twin == nullptr) return;

    // 1. The look of the pair.
    if (m_ChangeEffectActive)
    {
        bool occupied = HoldsOthers(*this) || HoldsOthers(*twin);
        m_ChangeEffectActiveValue = occupied;
        if (GameObject* look = twin->m_DeactivatedInstance.Get()) look->SetActive(occupied);
        if (GameObject* look = m_DeactivatedInstance.Get()) look->SetActive(occupied);
        m_ChangeEffectActive = false;
        RecurseSetBool("active", !occupied, twin->GetTransform());
        RecurseSetBool("active", !occupied, GetTransform());
    }

    GameObject* animator = TeleportAnimator();
    if (GameObject* sending = m_CurrentTeleporting.Get())
    {
        // 2. Sending: swallow the object, then hand it to the twin once "Teleport01" has run.
        if (animator != nullptr && sending->Parent() != animator)
        {
            PieceAnimation::Play(animator, kSendClip);
            Point2DI offset = grid->GetPosition(sending) - Cell();
            sending->SetParent(animator);
            sending->GetTransform().SetLocalPosition(static_cast<glm::vec3>(offset));
            sending->SendMessage("AdjustZ", {}, SendOptions::DontRequireReceiver);
            PieceEffects::Spawn(m_TeleportSoundEffect, GetTransform().Position());
        }
        if (PieceAnimation::IsPlaying(animator, kSendClip)) return;
        if (Snake* snake = sending->GetComponent<Snake>()) snake->m_GotKilled.Remove(this, &Portal::GOKilled);
        m_CurrentTeleporting = nullptr;
        // The exit may have been taken while the object was swallowed (another piece fell or was
        // pushed into it): then the transfer is refused after all, and the object comes back out here.
        Point2DI offset = grid->GetPosition(sending) - Cell();
        if (!twin->Accomodates(sending, offset))
        {
            RefuseAfterSwallowing(sending, offset, *twin);
            return;
        }
        twin->Grab(sending, Cell());
        return;
    }

    // 3. Receiving: release the object into the grid once "Teleport02" has run. Only what this portal
    // itself carries: an object the twin is swallowing is the twin's to hand on.
    GameObject* received = m_CurrentRecieving.Get();
    if (received != nullptr && InTransit(received) && !PieceAnimation::IsPlaying(animator, kReceiveClip))
    {
        glm::vec3 local = received->GetTransform().LocalPosition();
        received->SetParent(&grid->GetGameObject());
        received->GetTransform().SetLocalPosition(local + self.GetTransform().LocalPosition());
        received->SendMessage("AdjustZ", {}, SendOptions::DontRequireReceiver);
    }
}
} // namespace ff
