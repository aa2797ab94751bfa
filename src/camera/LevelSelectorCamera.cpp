/*
 * Turns keys, mouse and touch into a marker position on the map and finally into a level start.
 * Start looks for the component that implements ILevelMap; Update then works through gates
 * (overlay shown, level loading, no map, intro lock) before it reads moves, Accept, clicks and
 * hovering, in that order. Keys, clicks and hovering share PlayableNodeAt as their filter, so none
 * of them can select or start a locked node. StartLevel sets m_Loading, and while that is set
 * Update only keeps the view up to date.
 */
#include "camera/LevelSelectorCamera.h"

#include "camera/FindInScene.h"
#include "camera/ILevelMap.h"
#include "input/MappedInput.h"
#include "persistence/SaveStateManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "transitions/ScreenTransitionHandler.h"

#include <glm/geometric.hpp>

namespace ff
{
void LevelSelectorCamera::Start()
{
    const Input& in = Input::Instance();
    m_LastMousePos = in.MousePosition();
    if (GameObject* gui = FirstActiveWith("GUICallbacks"))
        m_GUI = Utility::RecurseFind("SettingsOverlay", gui);
    if (Engine::Exists()) Engine::Instance().SetTargetFrameRate(60);
    screenTransitionHandler = GetComponent<ScreenTransitionHandler>();
    if (Engine::Exists())
        for (GameObject* root : Engine::Instance().CurrentScene().Roots())
        {
            // ILevelMap is not a Component, so each component is tested by a cast. The component
            // itself is what gets stored, and Map() casts it again on each use.
            for (Component* c : root->GetComponentsInChildren<Component>())
                if (dynamic_cast<ILevelMap*>(c) != nullptr)
                {
                    m_MapComponent = c;
                    m_Grid = &c->GetGameObject();
                    break;
                }
            // The inner break leaves only the loop over components; this one stops the search at
            // the first map.
            if (m_MapComponent.Get() != nullptr) break;
        }
    if (m_MapComponent.Get() == nullptr) Utility::Log("LevelSelectorCamera: the scene has no map");
    SaveStateManager::Instance(); // the store exists from here on
    CameraMovementBase::Start();
}

// Gives nullptr when no map was found or its component is gone, so callers test the result.
ILevelMap* LevelSelectorCamera::Map() const
{
    return dynamic_cast<ILevelMap*>(m_MapComponent.Get());
}

// An absent map, an empty cell, a hidden node and a locked node all give nullptr, which spares
// callers separate checks.
GameObject* LevelSelectorCamera::PlayableNodeAt(Point2DI a_Cell) const
{
    ILevelMap* map = Map();
    GameObject* node = map != nullptr ? map->GetCell(a_Cell) : nullptr;
    if (node == nullptr || !node->ActiveInHierarchy() || map->NodeState(*node) == LevelState::Locked)
        return nullptr;
    return node;
}

Point2DI LevelSelectorCamera::CellUnder(glm::vec2 a_ScreenPos) const
{
    // Cells are the map root's local coordinates.
    const glm::vec3 world = ScreenToXYPlane(a_ScreenPos);
    GameObject* mapObject = m_Grid.Get();
    // The inverse transform takes the root's placement out: with an unrotated, unscaled root at
    // (10, 0, 0), the world point (13, 2, 0) becomes (3, 2, 0). Without a map object the world
    // point is used as it is.
    return Point2DI(mapObject != nullptr ? mapObject->GetTransform().InverseTransformPoint(world) : world);
}

void LevelSelectorCamera::Update()
{
    // These two calls stand before the gates, so the view is still updated under the overlay and
    // while a level loads.
    HandleLookAt();
    Clip();

    if (GameObject* gui = m_GUI.Get(); gui != nullptr && gui->ActiveInHierarchy()) return;
    if (m_Loading) return;
    ILevelMap* map = Map();
    if (map == nullptr) return;

    const Input& in = Input::Instance();
    // While locked, a key or touch starts the intro clip if it is not already playing. The lock
    // opens in a later frame that has no new press or touch and finds the clip stopped. With no
    // clip player, the first such frame after the press opens it.
    if (m_Locked)
    {
        m_CurPan = in.MousePosition();
        ClipPlayer* intro = GetComponent<ClipPlayer>();
        if (in.AnyKeyPressed() || in.TouchCount() > 0)
        {
            if (intro != nullptr && !intro->IsPlaying()) intro->Play();
            m_StartedAnim = true;
        }
        else if (m_StartedAnim && (intro == nullptr || !intro->IsPlaying()))
        {
            m_Locked = false;
        }
        return;
    }

    const glm::vec2 mouse = in.MousePosition();
    // Hovering takes over from the keys only after a clear movement within one frame, so a resting
    // mouse that jitters does not pull the marker back.
    if (glm::length(mouse - m_LastMousePos) > kMouseMovedPixels) m_MouseSelect = true;
    m_LastMousePos = mouse;
    const MappedInput& actions = MappedInput::Instance();
    m_LastSelectAxis = actions.m_Move->Value();

    if (actions.m_Move->WasPressed())
    {
        const glm::vec2 value = actions.m_Move->Value();
        const Point2DI step(value.x, value.y);
        // Cleared even if the step leads nowhere; otherwise the hover code below could move the
        // marker to the cell under the pointer in the same frame. From (2, 3), a value of (1, 0)
        // aims at (3, 3).
        m_MouseSelect = false;
        const Point2DI target = map->GetSelected() + step;
        if (GameObject* node = PlayableNodeAt(target))
        {
            m_TargetLookAt = node;
            map->SetSelected(target);
        }
    }

    if (actions.m_Accept->WasPressed())
    {
        if (GameObject* node = PlayableNodeAt(map->GetSelected())) StartLevel(node);
        return;
    }

    HandleZoom();
    HandlePan();
    // Zooming and panning may have moved the view since the first Clip, and the cell lookups below
    // depend on where it ends up.
    Clip();

    std::optional<Point2DI> clicked = ClickedCell();
    if (clicked)
    {
        if (GameObject* node = PlayableNodeAt(*clicked))
        {
            StartLevel(node);
            return;
        }
    }
    // A click or tap that started nothing still counts as the hovered cell. A JustUnlocked node is
    // left out of hover selection, though keys can select it and a click can start it.
    const Point2DI hovered = clicked.value_or(CellUnder(mouse));
    if (m_MouseSelect && !(hovered == map->GetSelected()))
        if (GameObject* node = PlayableNodeAt(hovered);
            node != nullptr && map->NodeState(*node) != LevelState::JustUnlocked)
            map->SetSelected(hovered);
}

// Needs to run in each frame that reads input, since it also tracks the finger count and the path
// length between frames. After two fingers, lifting one still leaves taps denied; the count must
// reach 0 first.
std::optional<Point2DI> LevelSelectorCamera::ClickedCell()
{
    const Input& in = Input::Instance();
    // Touch gate: more than one finger since the screen was last free never starts a level. (The
    // widget kit's hovered object joins this gate once the interface has widgets.)
    if (in.TouchCount() == 0)
        m_DenyLevelSelect = false;
    else if (in.TouchCount() > 1)
        m_DenyLevelSelect = true;

    if (in.MousePressed(MouseButton::Left)) return CellUnder(in.MousePosition());
    if (in.TouchCount() == 1 && !m_DenyLevelSelect)
    {
        const Touch& touch = in.Touches().front();
        switch (touch.m_Phase)
        {
        case TouchPhase::Began:
            m_MovedTotal = 0.0f;
            break;
        case TouchPhase::Moved:
            m_MovedTotal += glm::length(touch.m_DeltaPosition);
            break;
        case TouchPhase::Ended:
            // The path is summed, not measured from start to end: 30 pixels out and 30 back count
            // as 60, so a drag that returns to its start is not mistaken for a short tap.
            if (m_MovedTotal < kTapInches * in.ScreenDpi()) return CellUnder(touch.m_Position);
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

void LevelSelectorCamera::StartLevel(GameObject* a_GO)
{
    ILevelMap* map = Map();
    if (a_GO == nullptr || map == nullptr) return;
    const glm::vec3 position = GetTransform().LocalPosition();
    // The view is stored as one vector, position in xyz and the camera's size in w.
    SaveStateManager::Instance().m_LastWorldCamPos = glm::vec4(position, Size());
    const std::string level = map->NodeLevel(*a_GO);
    if (ScreenTransitionHandler* transition = screenTransitionHandler.Get())
        transition->FadeOut(level, 0.1f);
    else
        Utility::Log("LevelSelectorCamera: no transition to start " + level + " with");

    const LevelState state = map->NodeState(*a_GO);
    // JustCompleted shares the effect of Completed; other states get the unlocked one. An empty
    // effect path spawns nothing.
    const bool completed = state == LevelState::Completed || state == LevelState::JustCompleted;
    const std::string& effect = completed ? m_ClickEffectCompleted : m_ClickEffectUnlocked;
    if (!effect.empty())
        if (GameObject* fx = Resources::Instantiate(effect))
        {
            fx->GetTransform().SetPosition(a_GO->GetTransform().Position());
            fx->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    RecurseApplyTrigger("clicked", a_GO);
    m_Loading = true;
}

// Visits the node and its whole subtree, parents before children. An object with both an Animator
// and a ClipPlayer gets the trigger as well as the "Clicked" message.
void LevelSelectorCamera::RecurseApplyTrigger(const std::string& a_Trigger, GameObject* a_Current)
{
    if (a_Current == nullptr) return;
    if (Animator* animator = a_Current->GetComponent<Animator>()) animator->SetTrigger(a_Trigger);
    if (a_Current->GetComponent<ClipPlayer>() != nullptr)
        a_Current->SendMessage("Clicked", {}, SendOptions::DontRequireReceiver);
    for (GameObject* child : a_Current->Children())
        RecurseApplyTrigger(a_Trigger, child);
}
} // namespace ff
