// GameCameraMovement: the in-level camera, on the object named "GameCamera". All player input reaches
// the snakes and the undo history through it.
//
// Each frame (Update) it runs the control step, then places the goal arrows:
//   - reselects the active snake by colour after a load, glides to it, keeps the view in the level
//   - reads the action map: a move goes to the active snake only while the grid's step is resolved (no
//     repeat, no queue); "Switch Bird" cycles the snakes in child order; "Undo" (or the middle mouse
//     button) steps the history back, "Redo" (or Ctrl+Shift+Z) forward again; "Reset Level" goes to
//     step 0 at once, even mid-step
//   - a press or touch that begins on an interface widget is left to the interface
//   - mouse: a click on a snake selects it; dragging from there moves it one cell per cell of drag,
//     shown by the two drag arrows (index 0 horizontal, 1 vertical); the right button pans, the wheel
//     zooms (CameraMovementBase)
//   - touch: a tap on a snake selects it; a swipe of more than 40 pixels moves it; after the active
//     snake has been reset with a finger down, the finger steers it towards itself; two fingers pan
//     and pinch, and single-finger control stays off until every finger has been lifted
//   - "Hint" raises HintRequested (the game's hint giver searches and plays the move)
//   - an edge arrow per goal outside the view points at it
// When the level is finished it spawns m_FinnishedLevelEffect and asks the transition handler to fade
// out to m_FinnishedLevel after m_FinnishedFadeTime; from then on input only hurries the transition
// (a click on a widget or Accept on the focused one, such as the panel's "Copy solution", does not).
//
// Snakes are known by colour: m_CurSnakeColor survives snapshot loads (the grid reads it before a load
// and hands it back through SetCurColor), and the snake of that colour is selected again afterwards.
// White means that no snake has been chosen yet.
#pragma once

#include "camera/CameraMovementBase.h"
#include "grid/GridInterfaces.h"
#include "grid/Point2DI.h"
#include "platform/render/Color.h"
#include "platform/scene/Event.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace ff
{
class GridLogic;
class ScreenTransitionHandler;
class Snake;

// A value pair of scene objects: an edge-arrow instance and the goal it points at.
struct GOPair
{
    Ref<GameObject> m_First;  // the arrow
    Ref<GameObject> m_Second; // the goal
    GOPair() = default;
    GOPair(GameObject* a_First, GameObject* a_Second) : m_First(a_First), m_Second(a_Second) {}
};

class GameCameraMovement : public CameraMovementBase, public ISnakeColorHolder
{
  public:
    using SwappedBirdDelegate = Event<>;

    // ---- fields, in declared order (templates are resource paths; empty spawns nothing)
    Ref<ScreenTransitionHandler> screenTransitionHandler; // set at start: the one on this object
    glm::vec3 m_Start{0.0f};                              // screen position the mouse drag is anchored at
    Ref<GameObject> m_GUI;                                // the settings overlay; set at start
    bool m_SupportHurry = true;                           // input may hurry the end-of-level transition
    Ref<GameObject> m_CurSnake;                           // the active snake, or none
    std::string m_FinnishedLevelEffect;                   // spawned in front of the camera at the end
    std::string m_SnakeMouseMoveHelper;                   // the drag arrow; has a direct child "MovingArrow"
    std::string m_RestartLevel;                           // the effect the restart button spawns
    std::string m_GoalPointer;                            // the edge arrow of a goal
    std::array<Ref<GameObject>, 2> m_MoveHelperInst;      // 0 horizontal, 1 vertical
    std::vector<GOPair> m_GoalPointersInst;
    glm::vec2 m_StartTouch{0.0f};            // where the current single-finger touch began
    bool m_DenyingSingle = false;            // two or more fingers were down since the screen was free
    bool m_FindSnake = false;                // reselect by colour on the next frame
    float m_GoalArrowPadding = 0.2f;         // world units between an edge arrow and the border
    float m_GoalArrowVisibleDistance = 0.2f; // how far out of view a goal must be to get its arrow
    float m_FinnishedFadeTime = 3.1f;        // seconds before the end-of-level transition
    Color m_CurSnakeColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_Swiping = true;    // mouse: no drag running; finger: read as a swipe
    bool m_Finnished = false; // the level has been finished
    std::string m_FinnishedLevel = "LevelSelector";
    SwappedBirdDelegate SwappedBird; // the player picked another snake (Switch Bird, click, tap)
    Event<> HintRequested;           // "Hint" was pressed while the step is resolved

    static constexpr float kSwipeMinPixels = 40.0f;
    static constexpr float kSteerMinDistance = 0.7f; // cells between finger and head before steering

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        CameraMovementBase::Describe(b);
        b.Field("m_SupportHurry", &GameCameraMovement::m_SupportHurry);
        b.Field("m_FinnishedLevelEffect", &GameCameraMovement::m_FinnishedLevelEffect);
        b.Field("m_SnakeMouseMoveHelper", &GameCameraMovement::m_SnakeMouseMoveHelper);
        b.Field("m_RestartLevel", &GameCameraMovement::m_RestartLevel);
        b.Field("m_GoalPointer", &GameCameraMovement::m_GoalPointer);
        b.Field("m_GoalArrowPadding", &GameCameraMovement::m_GoalArrowPadding);
        b.Field("m_GoalArrowVisibleDistance", &GameCameraMovement::m_GoalArrowVisibleDistance);
        b.Field("m_FinnishedFadeTime", &GameCameraMovement::m_FinnishedFadeTime);
        b.Field("m_FinnishedLevel", &GameCameraMovement::m_FinnishedLevel);
    }

    // ---- engine callbacks
    void Start() override;
    void Update() override; // the control step, then the goal arrows
    void OnDestroy() override;

    // ---- operations
    // Moves the active snake when the step is resolved (the on-screen move buttons call this too).
    void Move(glm::vec3 a_Dir);
    void SetSnake(Snake* a_Snake);
    // With a_Offset 0 the living snake of colour a_Color (white: the first living snake); with 1 the
    // snake after it in child order, wrapping. No snake of that colour: the first snake if it lives.
    Snake* FindSnake(const Color& a_Color, int a_Offset);
    void ResetSnake(); // the active snake left the grid, or the level is finished
    void GLFinnishedLoad() { m_FindSnake = true; }
    void FinnishedLevel();

    // ---- ISnakeColorHolder
    Color GetCurColor() const override { return m_CurSnakeColor; }
    void SetCurColor(const Color& a_Color) override { m_CurSnakeColor = a_Color; }

    // ---- drag arrows
    void PositionMoveHelper(int a_Idx, glm::vec3 a_Diff, glm::vec3 a_SnakePos, glm::quat a_Rot);
    // Sets the local scale (a_Val, a_Val, a_Val) on a_Cur and every descendant that draws.
    static void RecurseSetAlpha(GameObject* a_Cur, float a_Val);

    // ---- where the pointer is
    // The crossing of the camera ray through a screen point with the grid's local plane z = 0, in the
    // grid's local coordinates (cells).
    glm::vec3 GridPlanePoint(glm::vec2 a_ScreenPos) const;
    Point2DI CellUnder(glm::vec2 a_ScreenPos) const; // the nearest cell, halves to even

    // ---- the per-frame parts (public so that each can be driven on its own)
    void ControlStep();
    void PointerControl();
    void MouseDrag();
    void UpdateGoalArrows();

    GridLogic* Grid() const;
    Snake* ActiveSnake() const;

  private:
    bool m_PointerOnInterface = false; // the current press or touch began on a widget
    // The in-level interface root: it answers "UndoEffect" with the undo sound and the button's ripple.
    // The settings overlay cannot: the keys are read only while it is hidden, and hidden objects hear
    // no messages.
    Ref<GameObject> m_Interface;
    void SelectFromCell(Point2DI a_Cell, bool a_Follow);
    void TouchControl();
    void Undo();
    void SetDragArrowsActive(bool a_Active);
};
} // namespace ff
