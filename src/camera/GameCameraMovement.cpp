/*
 * Drives the level camera and turns keys, mouse and touch into moves of the selected snake.
 * ControlStep glides and clips the view, handles pan, zoom and pointer, clips again and then reads
 * the action keys; the goal arrows are placed afterwards from the resulting view. The input paths
 * share one selection: SetSnake keeps the object, its colour and the m_DropControls subscription
 * together, and ResetSnake looks for a successor when a snake gives up control. Board moves wait
 * until the grid is resolved. m_Swiping has opposite senses: false lets the mouse drag, true makes
 * a finger swipe.
 */
#include "camera/GameCameraMovement.h"

#include "camera/FindInScene.h"
#include "grid/GridLogic.h"
#include "input/MappedInput.h"
#include "pieces/Snake.h"
#include "pieces/WormGoal.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"
#include "platform/ui/UIKit.h"
#include "transitions/ScreenTransitionHandler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
// FindSnake treats this colour as "no particular snake" and takes the first live one.
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::quat RotationZ(float a_Degrees)
{
    return glm::angleAxis(glm::radians(a_Degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The unit step along the dominant axis of a vector's whole-number part (ties: x).
Point2DI StepOf(float a_X, float a_Y)
{
    Point2DI p(static_cast<int32_t>(a_X), static_cast<int32_t>(a_Y));
    return p.Normalize();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// First frame

void GameCameraMovement::Start()
{
    CameraMovementBase::Start();
    screenTransitionHandler = GetComponent<ScreenTransitionHandler>();

    // The settings overlay lives below the in-level interface's button handlers.
    if (GameObject* gui = FirstActiveWith("GUICallbacks"))
        m_GUI = Utility::RecurseFind("SettingsOverlay", gui);

    GridLogic* grid = nullptr;
    // The assignment inside the condition leaves grid at the first hit, or null after the last
    // root; the test below relies on that.
    if (Engine::Exists())
        for (GameObject* root : Engine::Instance().CurrentScene().Roots())
            if ((grid = root->GetComponentInChildren<GridLogic>()) != nullptr) break;
    if (grid == nullptr)
    {
        Utility::Log("GameCamera: the scene has no grid");
        return;
    }
    m_Grid = &grid->GetGameObject();
    grid->FinnishedLoad.Add(this, &GameCameraMovement::GLFinnishedLoad);

    for (WormGoal* goal : grid->GetGameObject().GetComponentsInChildren<WormGoal>(true))
    {
        // An empty prefab name means no arrows, and a goal component on the grid object itself
        // gets none.
        if (&goal->GetGameObject() == &grid->GetGameObject() || m_GoalPointer.empty()) continue;
        GameObject* arrow = Resources::Instantiate(m_GoalPointer);
        if (arrow == nullptr) continue;
        arrow->GetTransform().SetPosition(goal->GetTransform().Position());
        arrow->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The pair is arrow first, goal second; UpdateGoalArrows reads it in that order.
        m_GoalPointersInst.emplace_back(arrow, &goal->GetGameObject());
    }

    for (auto& slot : m_MoveHelperInst)
    {
        GameObject* helper =
            m_SnakeMouseMoveHelper.empty() ? nullptr : Resources::Instantiate(m_SnakeMouseMoveHelper);
        // The helpers stay hidden until a drag shows them. A slot may remain empty, so its users
        // test for null.
        if (helper != nullptr) helper->SetActive(false);
        slot = helper;
    }

    grid->FinnishedLevel.Add(this, &GameCameraMovement::ResetSnake);
    grid->FinnishedLevel.Add(this, &GameCameraMovement::FinnishedLevel);
}

void GameCameraMovement::OnDestroy()
{
    if (GridLogic* grid = Grid())
    {
        grid->FinnishedLoad.Remove(this, &GameCameraMovement::GLFinnishedLoad);
        grid->FinnishedLevel.Remove(this, &GameCameraMovement::FinnishedLevel);
        grid->FinnishedLevel.Remove(this, &GameCameraMovement::ResetSnake);
    }
    // The selected snake holds a handler into this object too, separate from the grid's, and it
    // must go before this object does.
    if (Snake* active = ActiveSnake()) active->m_DropControls.Remove(this, &GameCameraMovement::ResetSnake);
}

GridLogic* GameCameraMovement::Grid() const
{
    GameObject* grid = m_Grid.Get();
    return grid != nullptr ? grid->GetComponent<GridLogic>() : nullptr;
}

Snake* GameCameraMovement::ActiveSnake() const
{
    GameObject* snake = m_CurSnake.Get();
    return snake != nullptr ? snake->GetComponent<Snake>() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Each frame

void GameCameraMovement::Update()
{
    ControlStep();
    UpdateGoalArrows();
}

void GameCameraMovement::ControlStep()
{
    // One attempt per request: the flag is cleared even if no snake is found. Offset 0 asks for
    // the snake of the remembered colour itself, not its neighbour.
    if (m_FindSnake)
    {
        if (Snake* s = FindSnake(m_CurSnakeColor, 0)) SetSnake(s);
        m_FindSnake = false;
    }
    // Done ahead of the early returns, so the view goes on gliding to its target while the
    // settings are open or the level is ending.
    HandleLookAt();
    Clip();

    if (GameObject* gui = m_GUI.Get(); gui != nullptr && gui->ActiveInHierarchy()) return;

    const Input& in = Input::Instance();
    // From here on a finished level takes presses only as a wish to shorten the fade; the return
    // keeps them from the board.
    if (m_Finnished && m_SupportHurry)
    {
        bool began = false;
        for (const Touch& t : in.Touches())
            began = began || t.m_Phase == TouchPhase::Began;
        // A press meant for the level-complete panel (a click on a widget, Accept on the focused one)
        // is the interface's, not a wish to go on.
        const bool forInterface =
            UIKit::IsPointerOverWidget() ||
            (UIKit::Selected() != nullptr && MappedInput::Instance().m_Accept->WasPressed());
        if ((in.MousePressed(MouseButton::Left) || in.AnyKeyPressed() || began) && !forInterface)
            if (ScreenTransitionHandler* handler = screenTransitionHandler.Get()) handler->Hurry();
        return;
    }

    // Once two fingers have been down, one-finger control stays off until the screen is free.
    // Lifting one finger of a pinch leaves a count of 1, which would otherwise be read as steering
    // or a swipe.
    if (in.TouchCount() == 0) m_DenyingSingle = false;
    if (in.TouchCount() >= 2) m_DenyingSingle = true;

    const MappedInput& actions = MappedInput::Instance();
    GridLogic* grid = Grid();
    if (actions.m_ResetLevel->WasPressed())
    {
        if (grid != nullptr) grid->SetCurrentStep(0);
        return;
    }

    HandlePan();
    HandleZoom();
    PointerControl();
    // Pan and zoom may have pushed the view over the edge since the first Clip.
    Clip();

    // Camera movement above works while pieces are still moving; the commands below would act on
    // an unsettled board.
    if (grid == nullptr || !grid->IsResolved()) return;

    if (actions.m_Hint != nullptr && actions.m_Hint->WasPressed() && HintRequested.HasHandlers())
        HintRequested.Invoke();
    if (actions.m_ChangeBird->WasPressed())
    {
        Snake* before = ActiveSnake();
        if (Snake* s = FindSnake(m_CurSnakeColor, 1)) SetSnake(s);
        // With a single snake the search returns the same one, so the event is raised only on a
        // real change.
        if (ActiveSnake() != before) SwappedBird.Invoke();
    }
    else if (Snake* active = ActiveSnake();
             active != nullptr && !actions.m_Accept->IsPressed() && actions.m_Move->WasPressed())
    {
        const glm::vec2 v = actions.m_Move->Value();
        Point2DI d(v.x, v.y);
        d.Normalize();
        active->Move(static_cast<glm::vec3>(d));
        // A pan clears the glide target; a move by key brings the view back to the snake.
        m_TargetLookAt = m_CurSnake;
    }

    // Ctrl+Shift+Z is redo, not undo, on keyboards that have learnt it from editors.
    const bool ctrlShift = (in.KeyHeld(Key::LeftCtrl) || in.KeyHeld(Key::RightCtrl)) &&
                           (in.KeyHeld(Key::LeftShift) || in.KeyHeld(Key::RightShift));
    const bool redoChord = ctrlShift && in.KeyPressed(Key::Z);
    // The chord contains Z and might trigger the undo action as well, so it is ruled out here
    // first. Step 0 has nothing to undo.
    if (!redoChord && (actions.m_Undo->WasPressed() || in.MousePressed(MouseButton::Middle)) &&
        grid->CurrentStep() > 0)
        Undo();
    else if ((redoChord || actions.m_Redo->WasPressed()) && grid->CurrentStep() < grid->MaxStep())
        grid->SetCurrentStep(grid->CurrentStep() + 1);
}

// The caller must have checked that a grid exists and that its step is above 0; neither is tested
// here.
void GameCameraMovement::Undo()
{
    GridLogic* grid = Grid();
    if (GameObject* gui = m_GUI.Get()) gui->SendMessage("UndoEffect", {}, SendOptions::DontRequireReceiver);
    grid->SetCurrentStep(grid->CurrentStep() - 1);
}

// Entry for the interface's arrow buttons. Unlike a key move it leaves the glide target alone.
void GameCameraMovement::Move(glm::vec3 a_Dir)
{
    GridLogic* grid = Grid();
    Snake* active = ActiveSnake();
    if (active == nullptr || grid == nullptr || !grid->IsResolved()) return;
    active->Move(a_Dir);
}

// ---------------------------------------------------------------------------------------------------------
// Pointer and touch

glm::vec3 GameCameraMovement::GridPlanePoint(glm::vec2 a_ScreenPos) const
{
    const Camera* camera = GetCamera();
    if (camera == nullptr) return glm::vec3(0.0f);
    const Ray ray = camera->ScreenPointToRay(a_ScreenPos);
    glm::vec3 o = ray.m_Origin, d = ray.m_Direction;
    if (const GameObject* grid = m_Grid.Get())
    {
        // The ray is taken into the grid's own space, where the board is the plane z = 0. The
        // fourth component is 1 for the origin and 0 for the direction, so the grid's position
        // shifts only the origin.
        const glm::mat4 toLocal = grid->GetTransform().WorldToLocal();
        o = glm::vec3(toLocal * glm::vec4(o, 1.0f));
        d = glm::vec3(toLocal * glm::vec4(d, 0.0f));
    }
    // A ray parallel to the board has no intersection, and the division below would fail; the
    // origin's x and y stand in.
    if (d.z == 0.0f) return glm::vec3(o.x, o.y, 0.0f);
    // With an origin at z = -10 and a direction of z = 1 the factor is 10, which brings z to 0.
    return o + d * std::abs(o.z / d.z);
}

Point2DI GameCameraMovement::CellUnder(glm::vec2 a_ScreenPos) const
{
    return Point2DI(GridPlanePoint(a_ScreenPos));
}

// The first snake among the cell's occupants wins, and a cell without one keeps the selection.
// SetSnake already starts a glide for a new snake, so a_Follow matters for a press on the one
// already selected: the mouse returns the view to it, a finger does not.
void GameCameraMovement::SelectFromCell(Point2DI a_Cell, bool a_Follow)
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return;
    for (GameObject* o : grid->WhatOccupies(a_Cell))
        if (Snake* s = o->GetComponent<Snake>())
        {
            Snake* before = ActiveSnake();
            SetSnake(s);
            if (a_Follow) m_TargetLookAt = &s->GetGameObject();
            if (ActiveSnake() != before) SwappedBird.Invoke();
            return;
        }
}

void GameCameraMovement::PointerControl()
{
    const Input& in = Input::Instance();
    GridLogic* grid = Grid();
    const bool resolved = grid != nullptr && grid->IsResolved();
    // A press that lands on a button belongs to the interface until it is let go: it neither selects
    // a snake nor starts a drag or a swipe.
    bool touchBegan = false;
    for (const Touch& t : in.Touches())
        touchBegan = touchBegan || t.m_Phase == TouchPhase::Began;
    if ((in.MousePressed(MouseButton::Left) || (touchBegan && in.TouchCount() == 1)) &&
        UIKit::IsPointerOverWidget())
        m_PointerOnInterface = true;
    if (m_PointerOnInterface)
    {
        // The flag is dropped in the frame of the release, but the return still swallows that
        // release, so it cannot act on the board.
        if (!in.MouseHeld(MouseButton::Left) && in.TouchCount() == 0) m_PointerOnInterface = false;
        return;
    }
    if (in.MousePressed(MouseButton::Left))
    {
        SelectFromCell(CellUnder(in.MousePosition()), true);
        m_Swiping = false;
        // The anchor is kept in screen pixels and projected anew each frame, so a gliding camera
        // is not mistaken for a drag.
        m_Start = glm::vec3(in.MousePosition(), 0.0f);
        return;
    }
    if (in.MouseHeld(MouseButton::Left))
    {
        if (ActiveSnake() != nullptr && !m_Swiping && resolved) MouseDrag();
        return;
    }
    if (in.MouseReleased(MouseButton::Left))
    {
        // Ends the drag. Its arrows disappear through the branch below, in a later frame without a
        // button or a single finger.
        m_Swiping = true;
        return;
    }
    if (in.TouchCount() != 1 || m_DenyingSingle)
    {
        SetDragArrowsActive(false);
        return;
    }
    TouchControl();
}

void GameCameraMovement::TouchControl()
{
    const Touch& t = Input::Instance().Touches().front();
    if (t.m_Phase == TouchPhase::Began)
    {
        SelectFromCell(CellUnder(t.m_Position), false);
        m_StartTouch = t.m_Position;
        m_Swiping = true;
        return;
    }
    GridLogic* grid = Grid();
    Snake* active = ActiveSnake();
    if (active == nullptr || grid == nullptr || !grid->IsResolved()) return;

    const glm::vec3 p = GridPlanePoint(t.m_Position);
    const Point2DI headCell = grid->GetPosition(&active->GetGameObject());
    const glm::vec3 h = static_cast<glm::vec3>(headCell);
    // Steering mode: ResetSnake clears m_Swiping, and a finger still down then leads the snake one
    // step at a time towards itself. Close to the head nothing happens, which avoids jitter around
    // the cell.
    if (!m_Swiping)
    {
        if (glm::length(p - h) > kSteerMinDistance)
        {
            Point2DI d = Point2DI(p) - headCell;
            d.Normalize();
            if (d != Point2DI(0, 0)) active->Move(static_cast<glm::vec3>(d));
        }
        return;
    }
    if (t.m_Phase != TouchPhase::Ended) return;
    const glm::vec2 swipe = t.m_Position - m_StartTouch;
    // A shorter movement counts as a tap, which has done its work by selecting at the start.
    if (glm::length(swipe) <= kSwipeMinPixels) return;
    const glm::vec2 v = glm::normalize(swipe);
    // The plane is cut into four quarters centred on the axes. A swipe of (30, 40) has an angle of
    // about 0.93, between 0.79 and 2.36, and so means up.
    const float a = std::atan2(v.y, v.x);
    const float quarter = glm::quarter_pi<float>();
    glm::vec3 dir(-1.0f, 0.0f, 0.0f); // left, also on the exact boundaries
    if (a > quarter && a < 3.0f * quarter)
        dir = {0.0f, 1.0f, 0.0f};
    else if (a > -quarter && a < quarter)
        dir = {1.0f, 0.0f, 0.0f};
    else if (a > -3.0f * quarter && a < -quarter)
        dir = {0.0f, -1.0f, 0.0f};
    active->Move(dir);
    m_TargetLookAt = m_CurSnake;
}

void GameCameraMovement::MouseDrag()
{
    Snake* active = ActiveSnake();
    const Input& in = Input::Instance();
    const glm::vec3 a = GridPlanePoint(in.MousePosition());
    const glm::vec3 b = GridPlanePoint(glm::vec2(m_Start));
    // Start minus pointer, so it points against the drag: from x = 2 to x = 3.5 gives -1.5. The
    // arrow rotations and the negated steps below turn it round again.
    const glm::vec3 delta = b - a;

    SetDragArrowsActive(true);
    const glm::vec3 s = active->GetTransform().Position();
    PositionMoveHelper(0, {delta.x, 0.0f, 0.0f}, s,
                       delta.x > 0.0f ? RotationZ(180.0f) : glm::quat(1, 0, 0, 0));
    PositionMoveHelper(1, {0.0f, delta.y, 0.0f}, s, delta.y > 0.0f ? RotationZ(-90.0f) : RotationZ(90.0f));

    const bool alongX = std::abs(delta.x) > std::abs(delta.y);
    const float main = alongX ? delta.x : delta.y;
    const float other = alongX ? delta.y : delta.x;
    if (std::abs(main) <= 1.0f) return;
    // For a delta.x of -1.5 StepOf gives (-1, 0), negated to (1, 0): the snake follows the drag to
    // the right.
    const Point2DI u = -(alongX ? StepOf(main, 0.0f) : StepOf(0.0f, main));
    const Point2DI w = -(alongX ? StepOf(0.0f, other) : StepOf(other, 0.0f));
    // If the longer axis is blocked, the other is tried, provided it also exceeds one unit. A
    // successful move restarts the drag at the pointer, so the next step needs a further unit;
    // after a failure the anchor stays and the move is tried again next frame.
    if (active->Move(static_cast<glm::vec3>(u)) ||
        (std::abs(other) > 1.0f && active->Move(static_cast<glm::vec3>(w))))
        m_Start = glm::vec3(in.MousePosition(), 0.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Drag arrows

void GameCameraMovement::SetDragArrowsActive(bool a_Active)
{
    for (const auto& slot : m_MoveHelperInst)
        if (GameObject* helper = slot.Get()) helper->SetActive(a_Active);
}

void GameCameraMovement::PositionMoveHelper(int a_Idx, glm::vec3 a_Diff, glm::vec3 a_SnakePos,
                                            glm::quat a_Rot)
{
    if (a_Idx < 0 || a_Idx >= static_cast<int>(m_MoveHelperInst.size())) return;
    GameObject* arrow = m_MoveHelperInst[static_cast<size_t>(a_Idx)].Get();
    if (arrow == nullptr) return;
    arrow->GetTransform().SetPosition(a_SnakePos);
    // The arrow grows with the drag up to one unit: 0.4 units give offset and scale 0.4, 2.5 units
    // give 1. The offset is along local x, and the parent's rotation turns it to the right side.
    const float v = std::min(1.0f, glm::length(a_Diff));
    if (GameObject* moving = arrow->FindChild("MovingArrow"))
        moving->GetTransform().SetLocalPosition({v, 0.0f, -2.0f});
    arrow->GetTransform().SetRotation(a_Rot);
    RecurseSetAlpha(arrow, v);
}

// The value is applied as a uniform scale to objects with a renderer; the others keep theirs but
// are still descended into.
void GameCameraMovement::RecurseSetAlpha(GameObject* a_Cur, float a_Val)
{
    if (a_Cur == nullptr) return;
    if (a_Cur->GetComponent<Renderer>() != nullptr) a_Cur->GetTransform().SetLocalScale(glm::vec3(a_Val));
    for (GameObject* child : a_Cur->Children())
        RecurseSetAlpha(child, a_Val);
}

// ---------------------------------------------------------------------------------------------------------
// Selection

void GameCameraMovement::SetSnake(Snake* a_Snake)
{
    Snake* active = ActiveSnake();
    // Besides saving work, this keeps the handler from being added twice to the same snake.
    if (a_Snake == active) return;
    if (active != nullptr)
    {
        active->m_DropControls.Remove(this, &GameCameraMovement::ResetSnake);
        active->LostSelected();
    }
    m_CurSnake = a_Snake != nullptr ? &a_Snake->GetGameObject() : nullptr;
    // Clearing the selection leaves m_CurSnakeColor as it was, so a later search can start from
    // the last snake's colour.
    if (a_Snake == nullptr) return;
    m_TargetLookAt = m_CurSnake;
    a_Snake->m_DropControls.Add(this, &GameCameraMovement::ResetSnake);
    a_Snake->GotSelected();
    m_CurSnakeColor = a_Snake->m_SnakeColor;
}

Snake* GameCameraMovement::FindSnake(const Color& a_Color, int a_Offset)
{
    GridLogic* grid = Grid();
    if (grid == nullptr) return nullptr;
    const std::vector<Snake*> snakes = grid->GetGameObject().GetComponentsInChildren<Snake>();
    if (snakes.empty()) return nullptr;
    if (a_Color == kWhite)
    {
        for (Snake* s : snakes)
            if (!s->IsDead()) return s;
        return nullptr;
    }
    const auto n = static_cast<long>(snakes.size());
    for (long i = 0; i < n; ++i)
        if (Snake* s = snakes[static_cast<size_t>(i)]; s->m_SnakeColor == a_Color && !s->IsDead())
            return snakes[static_cast<size_t>(((i + n + a_Offset) % n + n) % n)];
    return snakes.front()->IsDead() ? nullptr : snakes.front();
}

void GameCameraMovement::ResetSnake()
{
    Snake* active = ActiveSnake();
    if (active != nullptr) active->m_DropControls.Remove(this, &GameCameraMovement::ResetSnake);
    Snake* s = FindSnake(m_CurSnakeColor, 1);
    if (s != nullptr && s != active)
    {
        if (active != nullptr) active->LostSelected();
        // Emptied first, otherwise SetSnake would still see the old snake and send it LostSelected
        // a second time.
        m_CurSnake = nullptr;
        SetSnake(s);
    }
    m_Swiping = false;
}

// ---------------------------------------------------------------------------------------------------------
// End of the level

void GameCameraMovement::FinnishedLevel()
{
    m_Finnished = true;
    Utility::Log("GameCamera: level finished");
    // The effect becomes a child of the camera, so it stays in view if the camera still moves.
    if (!m_FinnishedLevelEffect.empty())
        if (GameObject* effect = Resources::Instantiate(m_FinnishedLevelEffect, &GetGameObject()))
        {
            effect->GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.5f));
            effect->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
    if (ScreenTransitionHandler* handler = screenTransitionHandler.Get())
        handler->FadeOut(m_FinnishedLevel, m_FinnishedFadeTime);
}

// ---------------------------------------------------------------------------------------------------------
// Goal arrows

void GameCameraMovement::UpdateGoalArrows()
{
    const float h = Size(), w = h * Aspect();
    const glm::vec3 c = GetTransform().Position();
    for (const GOPair& pair : m_GoalPointersInst)
    {
        GameObject* arrow = pair.m_First.Get();
        GameObject* goal = pair.m_Second.Get();
        if (arrow == nullptr || goal == nullptr) continue;
        const glm::vec3 g = goal->GetTransform().Position();
        glm::vec2 d(g.x - c.x, g.y - c.y);
        // A goal must lie beyond the view's edge by the extra distance, on either axis, before its
        // arrow shows.
        const bool shown =
            std::abs(d.x) > w + m_GoalArrowVisibleDistance || std::abs(d.y) > h + m_GoalArrowVisibleDistance;
        arrow->SendMessage("Visible", shown, SendOptions::DontRequireReceiver);
        // Limited to 0 because clamp needs its lower bound not above its upper one, and a view
        // smaller than the padding would swap them. With w = 8 and padding 1, a goal 12 to the
        // right puts the arrow 7 from the centre.
        const float px = std::max(0.0f, w - m_GoalArrowPadding), py = std::max(0.0f, h - m_GoalArrowPadding);
        d.x = std::clamp(d.x, -px, px);
        d.y = std::clamp(d.y, -py, py);
        Transform& t = arrow->GetTransform();
        t.SetPosition({c.x + d.x, c.y + d.y, c.z + 1.0f});
        if (!shown) continue;
        const glm::vec3 at = t.Position();
        const glm::vec2 to(g.x - at.x, g.y - at.y);
        // An arrow exactly over its goal has no direction, and normalizing a zero vector would
        // give invalid numbers; it keeps its last rotation.
        if (to == glm::vec2(0.0f)) continue;
        const glm::vec2 e = glm::normalize(to);
        // Radians to degrees, less a quarter turn because the unrotated arrow points up: a goal
        // straight to the right has angle 0 and gives -90.
        t.SetRotation(RotationZ(std::atan2(e.y, e.x) * 57.29578f - 90.0f));
    }
}
} // namespace ff
