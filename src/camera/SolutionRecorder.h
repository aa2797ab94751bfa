// SolutionRecorder: the moves that lead from the level's start to the step on the board, as a solution
// text (L R U D for the moves, '/' for a press of "Switch Bird"; see solver/SolutionText.h), which the
// level-complete panel copies to the clipboard.
//
// Only the path to the shown step counts: a move undone is not in it, and a move made after an undo
// replaces the steps that were ahead. Each step keeps the letters of the move that made it, with the
// presses of "Switch Bird" a player needs before that move: whoever picked the snake (a click, a tap,
// the switch key, a hint), the text counts the presses from the snake a player who only followed the
// text would have, in the camera's own switching order on the board of that moment. After a move that
// snake is the one that moved, unless it left the board (drawn into the goal), when the controls go on
// as the camera's do. The move that completes the level makes no step of its own; it ends the text.
//
// A level resumed from an earlier run starts at a step whose moves this run never saw: until the path
// no longer runs through them (a restart, say), there is no text.
//
// On an object of every level scene; it finds "GridLogic" and "GameCamera" by name.
#pragma once

#include "grid/Point2DI.h"
#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace ff
{
class GameCameraMovement;
class GridLogic;
class Snake;

class SolutionRecorder : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The text from the start to the shown step (and the completing move, once the level is done);
    // nothing while the path runs through steps from before this run.
    std::optional<std::string> Text();
    // Puts Text() on the clipboard; a_Message says what happened, for the player.
    bool CopyToClipboard(std::string& a_Message);

    // The recorder of the current scene, if it has one.
    static SolutionRecorder* InScene();

  private:
    struct Step
    {
        std::optional<std::string> Moves;             // the presses and the letter that made the step
        Color SelectionAfter{1.0f, 1.0f, 1.0f, 1.0f}; // the text's snake after it; white: the first
    };

    void Sync();
    void Moved(GameObject* a_Piece, Point2DI a_Direction);
    void Loaded();
    void MoverLeft();
    void Unwatch();
    // Presses of "Switch Bird" from the snake of a_From (white: the first living one) to a_To; -1
    // when a_To cannot be reached.
    int PressesBetween(const Color& a_From, const Color& a_To) const;
    GameCameraMovement* Camera() const;

    Ref<GridLogic> m_Grid;
    Ref<GameObject> m_CameraObject;
    std::vector<Step> m_Steps;     // by step number; step 0 has no moves
    int m_LastStep = -1;           // the grid's step as last seen; -1 before the board is set up
    bool m_LoadPending = false;    // a load has begun: the next step seen is the one loaded
    std::string m_Pending;         // the moves since the shown step (not a step of their own yet)
    bool m_PendingUnknown = false; // one of them could not be written
    Color m_PendingSelection{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<Snake> m_Mover; // the snake moved last, watched for leaving the board
};
} // namespace ff
