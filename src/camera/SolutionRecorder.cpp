/*
 * Rebuilds the key presses behind the board by following the grid's step number. Moved appends the
 * presses and letter of each move to m_Pending. Sync, run on every LateUpdate and from Moved,
 * Loaded and Text, notices that the step rose by one and files the pending text under the new
 * step. Loaded drops the pending text and marks the next step seen as a loaded one. Text joins the
 * steps up to the shown one with whatever is still pending.
 */
#include "camera/SolutionRecorder.h"

#include "camera/FindInScene.h"
#include "camera/GameCameraMovement.h"
#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/Clipboard.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace ff
{
namespace
{
char LetterOf(Point2DI a_Direction)
{
    if (a_Direction.X < 0) return 'L';
    if (a_Direction.X > 0) return 'R';
    return a_Direction.Y > 0 ? 'U' : 'D';
}
} // namespace

SolutionRecorder* SolutionRecorder::InScene()
{
    GameObject* holder = FirstActiveWith("SolutionRecorder");
    return holder != nullptr ? holder->GetComponent<SolutionRecorder>() : nullptr;
}

void SolutionRecorder::Start()
{
    Engine& engine = Engine::Instance();
    m_CameraObject = engine.Find("GameCamera");
    GameObject* gridObject = engine.Find("GridLogic");
    GridLogic* grid = gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
    // Without a grid Sync returns at once, so m_LastStep stays -1 and Text yields nothing.
    if (grid == nullptr) return;
    m_Grid = grid;
    grid->MoverMoved.Add(this, &SolutionRecorder::Moved);
    grid->FinnishedLoad.Add(this, &SolutionRecorder::Loaded);
}

void SolutionRecorder::OnDestroy()
{
    Unwatch();
    if (GridLogic* grid = m_Grid.Get())
    {
        grid->MoverMoved.Remove(this, &SolutionRecorder::Moved);
        grid->FinnishedLoad.Remove(this, &SolutionRecorder::Loaded);
    }
}

void SolutionRecorder::LateUpdate()
{
    Sync();
}

GameCameraMovement* SolutionRecorder::Camera() const
{
    GameObject* camera = m_CameraObject.Get();
    return camera != nullptr ? camera->GetComponent<GameCameraMovement>() : nullptr;
}

void SolutionRecorder::Unwatch()
{
    if (Snake* mover = m_Mover.Get()) mover->m_DropControls.Remove(this, &SolutionRecorder::MoverLeft);
    m_Mover = nullptr;
}

void SolutionRecorder::Sync()
{
    GridLogic* grid = m_Grid.Get();
    if (grid == nullptr) return;
    const int step = grid->CurrentStep();
    if (step < 0) return; // not set up yet
    if (m_LastStep < 0)
    {
        // The first board: the level's start, or a step of a resumed level whose moves are not known.
        m_Steps.assign(static_cast<size_t>(step) + 1, Step{});
        // Step 0 gets an empty but known text, while later entries have no value. Resuming at step
        // 3 leaves steps 1 to 3 unknown, so Text yields nothing there, but does again once the
        // board is back at step 0.
        m_Steps[0].Moves = std::string();
        m_LastStep = step;
        m_LoadPending = false;
        return;
    }
    if (m_LoadPending)
    {
        // Only the number is taken over and the recorded steps stay. Without the flag, a redo from
        // step 2 to 3 would look like a new move and replace step 3 with an empty text.
        m_LoadPending = false;
        m_LastStep = step;
        return;
    }
    if (step == m_LastStep) return;
    if (step == m_LastStep + 1)
    {
        // The moves since the shown step made a new step; the steps ahead of it are gone.
        m_Steps.resize(static_cast<size_t>(step));
        Step made;
        if (!m_PendingUnknown) made.Moves = m_Pending;
        made.SelectionAfter = m_PendingSelection;
        // The resize kept indexes 0 to step - 1, so the new entry lands at its own step number:
        // going from step 2 to 3 with five entries keeps three and adds index 3.
        m_Steps.push_back(made);
    }
    else if (static_cast<size_t>(step) >= m_Steps.size())
    {
        m_Steps.resize(static_cast<size_t>(step) + 1, Step{}); // a jump never seen: nothing known
    }
    m_LastStep = step;
    m_Pending.clear();
    m_PendingUnknown = false;
    Unwatch();
}

// Sync has to run before the pending text is cleared, so that a step made just before this load is
// still filed with its moves.
void SolutionRecorder::Loaded()
{
    // A snapshot is being loaded (undo, redo, restart, a take-back): the moves since the shown step
    // are gone with the board they were made on.
    Sync();
    m_Pending.clear();
    m_PendingUnknown = false;
    Unwatch();
    m_LoadPending = true;
}

// Walks the camera's switching order one snake at a time and counts the hops: in the order A, B,
// C, going from A to C gives 2, and from A to A gives 0. The snake count bounds the walk, which
// could otherwise circle forever without meeting a_To.
int SolutionRecorder::PressesBetween(const Color& a_From, const Color& a_To) const
{
    GameCameraMovement* camera = Camera();
    GridLogic* grid = m_Grid.Get();
    if (camera == nullptr || grid == nullptr) return -1;
    const size_t snakes = grid->GetGameObject().GetComponentsInChildren<Snake>().size();
    Snake* at = camera->FindSnake(a_From, 0);
    for (size_t presses = 0; at != nullptr && presses <= snakes; ++presses)
    {
        if (at->m_SnakeColor == a_To) return static_cast<int>(presses);
        at = camera->FindSnake(at->m_SnakeColor, 1);
    }
    return -1;
}

void SolutionRecorder::Moved(GameObject* a_Piece, Point2DI a_Direction)
{
    Snake* snake = a_Piece != nullptr ? a_Piece->GetComponent<Snake>() : nullptr;
    if (snake == nullptr) return;
    Sync();
    // The snake the text has now: the one after the shown step, or after the moves since.
    const Color from =
        m_Pending.empty() && !m_PendingUnknown && static_cast<size_t>(m_LastStep) < m_Steps.size()
            ? m_Steps[static_cast<size_t>(m_LastStep)].SelectionAfter
            : m_PendingSelection;
    // With nothing pending, the start is the selection stored with the shown step, so after an
    // undo the count begins from that step's snake and not from the one moved last.
    const int presses = PressesBetween(from, snake->m_SnakeColor);
    // Two presses before a move to the right append two slashes and an R. Once a move cannot be
    // written, the flag holds until the pending text is cleared.
    if (presses < 0)
        m_PendingUnknown = true;
    else
        m_Pending += std::string(static_cast<size_t>(presses), '/') + LetterOf(a_Direction);
    m_PendingSelection = snake->m_SnakeColor;
    // Only the latest mover is watched. Removing the handler first also keeps it from being added
    // twice when the same snake moves again.
    Unwatch();
    m_Mover = snake;
    snake->m_DropControls.Add(this, &SolutionRecorder::MoverLeft);
}

void SolutionRecorder::MoverLeft()
{
    // The snake that moved left the board: the controls go on to the snake after it, as the camera's do.
    Snake* mover = m_Mover.Get();
    GameCameraMovement* camera = Camera();
    // This has to happen before Sync files the step, because Sync copies m_PendingSelection and
    // then ends the watch. If no other snake is found, the selection stays.
    if (mover != nullptr && camera != nullptr)
        if (Snake* next = camera->FindSnake(mover->m_SnakeColor, 1); next != nullptr && next != mover)
            m_PendingSelection = next->m_SnakeColor;
    Unwatch();
}

std::optional<std::string> SolutionRecorder::Text()
{
    Sync();
    if (m_LastStep < 0 || m_PendingUnknown || static_cast<size_t>(m_LastStep) >= m_Steps.size())
        return std::nullopt;
    std::string text;
    for (int step = 1; step <= m_LastStep; ++step)
    {
        const std::optional<std::string>& moves = m_Steps[static_cast<size_t>(step)].Moves;
        // One unknown step voids the whole text, since the remaining moves alone would not lead
        // from the start to this board.
        if (!moves) return std::nullopt;
        text += *moves;
    }
    return text + m_Pending;
}

bool SolutionRecorder::CopyToClipboard(std::string& a_Message)
{
    const std::optional<std::string> text = Text();
    if (!text)
    {
        a_Message = "The moves from before this session are not known";
        return false;
    }
    // An empty text means the path is known but holds no moves, unlike the missing value above.
    if (text->empty())
    {
        a_Message = "No moves to copy";
        return false;
    }
    if (!Clipboard().SetText(*text))
    {
        a_Message = "The clipboard cannot be reached";
        return false;
    }
    EngineLog("Solution copied: " + *text);
    a_Message = "Solution copied";
    return true;
}
} // namespace ff
