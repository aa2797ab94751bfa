/*
 * Carries a level's stored progress onto the map and back. StartNode copies the stored state into
 * m_State, DoUnlocks opens the neighbours of a just completed level, and ApplyGraphics builds the
 * look for the resulting state. DoUnlocks has to run on the nodes before ApplyGraphics, because
 * ApplyGraphics turns JustCompleted into Completed and the neighbours would then stay locked. A
 * fresh unlock is finished later by Update, when its countdown ends.
 */
#include "worldmap/LevelNode.h"

#include "camera/LevelSelectorCamera.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/NumberMesh.h"

namespace ff
{
namespace
{
// The four neighbours of a cell, in the order they are unlocked: right, down, left, up.
constexpr Point2DI kNeighbours[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
} // namespace

LevelGrid* LevelNode::Map() const
{
    GameObject* parent = GetGameObject().Parent();
    return parent != nullptr ? parent->GetComponent<LevelGrid>() : nullptr;
}

Point2DI LevelNode::Cell() const
{
    return Point2DI(GetTransform().LocalPosition());
}

void LevelNode::Start()
{
    StartNode();
}

void LevelNode::StartNode()
{
    // A second run would read the store again and undo the Unlocked state that DoUnlocks shows
    // without storing.
    if (m_NodeStarted) return;
    m_NodeStarted = true;
    m_State = SaveStateManager::Instance().GetLevelState(m_Level);
    if (Engine::Exists() && !Engine::Instance().CanLoadScene(m_Level))
    {
        Utility::Log("LevelNode: no scene " + m_Level + "; its node is hidden");
        GetGameObject().SetActive(false);
    }
}

void LevelNode::SetCurrentLevelState(LevelState a_State)
{
    m_State = a_State;
    SaveStateManager::Instance().SetLevelState(m_Level, a_State);
}

void LevelNode::DoUnlocks()
{
    if (!GetGameObject().ActiveInHierarchy()) return;
    // The map start may just have opened this node.
    if (m_SpecialUnlock) m_State = SaveStateManager::Instance().GetLevelState(m_Level);

    if (m_State == LevelState::JustCompleted)
    {
        LevelGrid* map = Map();
        if (map == nullptr) return;
        for (Point2DI offset : kNeighbours)
        {
            // A node at (2, 1) looks at (3, 1), (2, 0), (1, 1) and (2, 2); an empty cell or an
            // object without a LevelNode is skipped.
            GameObject* object = map->GetCell(Cell() + offset);
            LevelNode* neighbour = object != nullptr ? object->GetComponent<LevelNode>() : nullptr;
            if (neighbour == nullptr || neighbour->m_SpecialUnlock) continue;
            // Neighbours already past JustUnlocked are left alone, so finishing a level again does
            // not throw their progress back.
            if (neighbour->m_State == LevelState::Locked || neighbour->m_State == LevelState::JustUnlocked)
                neighbour->SetCurrentLevelState(LevelState::JustUnlocked);
        }
    }
    else if (m_State == LevelState::Locked && m_DefaultUnlocked)
    {
        m_State = LevelState::Unlocked; // shown only: the store keeps Locked until the level is played
    }
}

void LevelNode::ApplyGraphics()
{
    if (!GetGameObject().ActiveInHierarchy()) return;
    switch (m_State)
    {
    case LevelState::Locked:
        CreateLook(m_Locked);
        break;
    case LevelState::JustUnlocked:
        // No look is built yet: Update does it when the delay has run out. Until then the state
        // remains JustUnlocked.
        if (LevelGrid* map = Map()) m_UnlockOffset = map->TakeUnlockDelay();
        if (m_SpecialUnlock && Engine::Exists())
            for (GameObject* root : Engine::Instance().CurrentScene().Roots())
                if (auto* camera = root->GetComponentInChildren<LevelSelectorCamera>())
                {
                    camera->m_TargetLookAt = &GetGameObject();
                    break;
                }
        break;
    case LevelState::Unlocked:
        CreateLook(m_Unlocked);
        ApplyNumber(false);
        break;
    case LevelState::JustCompleted:
        CreateLook(m_JustCompleted);
        // Stored as soon as the look is built, so the completion look appears on one visit only.
        // The switch has already chosen its case, so the Completed look is not added as well.
        SetCurrentLevelState(LevelState::Completed);
        ApplyNumber(true);
        break;
    case LevelState::Completed:
        if (!m_Completed.empty())
        {
            CreateLook(m_Completed);
            ApplyNumber(true);
        }
        break;
    }
}

void LevelNode::Update()
{
    // Zero means no countdown is running. With 0.05 seconds left and frames of 0.02, the third
    // frame goes below zero and shows the look.
    if (m_UnlockOffset <= 0.0f) return;
    m_UnlockOffset -= Time::DeltaTime();
    if (m_UnlockOffset > 0.0f) return;
    m_UnlockOffset = 0.0f;
    CreateLook(m_JustUnlocked);
    SetCurrentLevelState(LevelState::Unlocked);
    ApplyNumber(false);
}

void LevelNode::CreateLook(const std::string& a_Template)
{
    if (a_Template.empty()) return;
    GameObject* look = Resources::Instantiate(a_Template, &GetGameObject());
    if (look == nullptr) return;
    look->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    GameObject* root = look->FindChild("levelnode_root");
    // A look without a body resets this to null, which sends the number to the node itself.
    numParent = root != nullptr ? root->FindChild("levelnode_body") : nullptr;
}

void LevelNode::ApplyNumber(bool a_Completed)
{
    if (!GetGameObject().ActiveInHierarchy() || m_Number.empty() || m_NumberGO.empty()) return;
    // Without a body on the look the number sits on the node itself.
    GameObject* parent = numParent.Get() != nullptr ? numParent.Get() : &GetGameObject();
    GameObject* carrier = Resources::Instantiate(m_NumberGO, parent);
    if (carrier == nullptr) return;
    carrier->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    MeshFilter* filter = carrier->GetComponent<MeshFilter>();
    if (filter == nullptr) filter = carrier->AddComponent<MeshFilter>();
    filter->SetSharedMesh(BuildNumberMesh(m_Number, a_Completed));
}
} // namespace ff
