/*
 * Answers a hint request by solving the live board on another thread and then playing the first
 * move found. Request starts the search, Update polls it each frame, and Play checks that the
 * board is unchanged before it stores the solution as a plan and makes a move. Later requests take
 * their move straight from the plan while the board still matches it. Only the solver call runs on
 * the other thread; the grid, snakes and camera are touched from the component's own methods.
 */
#include "app/HintGiver.h"

#include "app/BoardDump.h"
#include "app/SolverBoards.h"
#include "camera/GameCameraMovement.h"
#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/Utility.h"
#include "platform/ui/Gui.h"

#include <chrono>

namespace ff
{
namespace
{
const char* DirName(solver::Dir a_Dir)
{
    switch (a_Dir)
    {
    case solver::Dir::Left:
        return "left";
    case solver::Dir::Right:
        return "right";
    case solver::Dir::Up:
        return "up";
    case solver::Dir::Down:
        return "down";
    }
    // Reached only by a value outside the four directions; it keeps the function from ending
    // without a result.
    return "";
}

// The y axis points up, so Up is +1 and Down is -1.
glm::vec3 DirVector(solver::Dir a_Dir)
{
    switch (a_Dir)
    {
    case solver::Dir::Left:
        return {-1.0f, 0.0f, 0.0f};
    case solver::Dir::Right:
        return {1.0f, 0.0f, 0.0f};
    case solver::Dir::Up:
        return {0.0f, 1.0f, 0.0f};
    case solver::Dir::Down:
        return {0.0f, -1.0f, 0.0f};
    }
    return {};
}

// The live board as the model's state (the portals as they remember, the pieces in their order).
std::vector<uint64_t> LiveState(const GridLogic& a_Grid, std::shared_ptr<solver::BoardModel>& a_Model)
{
    // Filled in by LayoutFromGrid and handed on to Initial, so the state also records whether the
    // board is at its starting step.
    bool atStep0 = false;
    solver::BoardLayout layout = LayoutFromGrid(a_Grid, atStep0);
    a_Model = std::make_shared<solver::BoardModel>(layout);
    // The length depends on the layout, so the model must exist before the state can be sized.
    std::vector<uint64_t> state(static_cast<size_t>(a_Model->StateWords()));
    a_Model->Initial(state.data(), false, atStep0);
    return state;
}
} // namespace

GridLogic* HintGiver::Grid() const
{
    // The engine is tested first because this can be called from OnDestroy, when it may be gone.
    GameObject* grid = Engine::Exists() ? Engine::Instance().Find("GridLogic") : nullptr;
    return grid != nullptr ? grid->GetComponent<GridLogic>() : nullptr;
}

GameCameraMovement* HintGiver::Camera() const
{
    GameObject* camera = Engine::Exists() ? Engine::Instance().Find("GameCamera") : nullptr;
    return camera != nullptr ? camera->GetComponent<GameCameraMovement>() : nullptr;
}

void HintGiver::Start()
{
    if (GameCameraMovement* camera = Camera()) camera->HintRequested.Add(this, &HintGiver::Request);
}

void HintGiver::OnDestroy()
{
    // Without this the camera's event would keep calling a destroyed component.
    if (GameCameraMovement* camera = Camera()) camera->HintRequested.Remove(this, &HintGiver::Request);
    if (m_Search)
    {
        // The order matters: the thread reads the flag through a pointer into the Search, so it is
        // told to stop and waited for before the Search is freed.
        m_Search->Cancel = true;
        if (m_Search->Result.valid()) m_Search->Result.wait();
        m_Search.reset();
    }
}

bool HintGiver::Busy() const
{
    // Stays true after the solver has finished, until Update finds the board at rest and takes the
    // result.
    return m_Search != nullptr;
}

void HintGiver::Say(std::string a_Message)
{
    Utility::Log("Hint: " + a_Message);
    m_Message = std::move(a_Message);
    m_MessageLeft = kMessageSeconds;
}

void HintGiver::Request()
{
    GridLogic* grid = Grid();
    // A request is dropped silently while a search is running or the board is not ready, so there
    // is at most one search at a time.
    if (m_Search || grid == nullptr || !grid->IsSetup() || !grid->IsResolved()) return;
    if (FollowsPlan(*grid))
    {
        PlayPlannedMove();
        return;
    }
    // The board has left the old plan or used it up, so the plan is cleared before a new search.
    m_Plan = {};
    auto search = std::make_unique<Search>();
    search->Board = LiveState(*grid, search->Model);
    if (search->Model->SnakeCount() == 0) return;
    // The search owns its model and board; the flag lets a scene change stop it early.
    std::shared_ptr<solver::BoardModel> model = search->Model;
    std::vector<uint64_t> board = search->Board;
    // The address stays good when the Search changes owner below, because moving a unique_ptr does
    // not move the object it points to.
    const std::atomic<bool>* cancel = &search->Cancel;
    search->Result = std::async(std::launch::async,
                                [model, board, cancel]
                                {
                                    solver::SolveOptions options;
                                    // Caps the search, so that a board with too many states ends
                                    // as OverBudget instead of running on.
                                    options.StateBudget = kStateBudget;
                                    options.Cancel = cancel;
                                    return solver::Solve(*model, board.data(), options);
                                });
    m_Search = std::move(search);
    // Set directly rather than through Say, which would log it and give it the usual short display
    // time.
    m_Message = "searching...";
    m_MessageLeft = kMessageSeconds * 100.0f; // until the search answers
}

void HintGiver::Update()
{
    // Uses unscaled time, so the message runs out even while game time is slowed or stopped.
    if (m_MessageLeft > 0.0f) m_MessageLeft -= Time::UnscaledDeltaTime();
    if (!m_Search) return;
    // A zero wait only polls, so a long search never holds up a frame.
    if (m_Search->Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    GridLogic* grid = Grid();
    // The move waits for the board to be at rest, like any move.
    if (grid == nullptr || !grid->IsResolved()) return;
    // A future gives its result once, so this comes after all the checks that may put it off to a
    // later frame.
    const solver::SolveResult result = m_Search->Result.get();
    // Emptying the member first makes Busy false during Play, while the local pointer keeps the
    // searched board alive until Play returns.
    std::unique_ptr<Search> search = std::move(m_Search);
    Play(result, *search);
}

void HintGiver::Play(const solver::SolveResult& a_Result, const Search& a_Search)
{
    GridLogic* grid = Grid();
    std::shared_ptr<solver::BoardModel> now;
    // The whole state is compared, since a solution holds only for the board it was searched from.
    if (grid == nullptr || LiveState(*grid, now) != a_Search.Board)
    {
        Say("the board changed during the search; ask again");
        return;
    }
    switch (a_Result.Outcome)
    {
    case solver::SolveResult::Status::Solved:
        break;
    case solver::SolveResult::Status::Unsolvable:
        Say("no solution from here: undo to get out");
        return;
    case solver::SolveResult::Status::OverBudget:
        Say("no hint: too many ways to search from here");
        return;
    case solver::SolveResult::Status::Cancelled:
        m_MessageLeft = 0.0f;
        return;
    }
    if (a_Result.Moves.empty()) return;
    // The rest of the solution is kept: while the player follows the hints, the next one needs no search.
    m_Plan.Model = a_Search.Model;
    m_Plan.Moves = a_Result.Moves;
    // States[i] is the board expected before Moves[i], so three moves that all replay give four
    // states, with the searched board first.
    m_Plan.States.assign(1, a_Search.Board);
    for (const solver::SolveStep& step : a_Result.Moves)
    {
        std::vector<uint64_t> next(a_Search.Board.size());
        // A step the model does not report as Moved ends the replay. The plan then has fewer
        // states than moves, and FollowsPlan turns down any step with no state, which leads to a
        // new search.
        if (m_Plan.Model->Apply(m_Plan.States.back().data(), step.Snake, step.Direction, next.data())
                .Result != solver::MoveOutcome::Kind::Moved)
            break;
        m_Plan.States.push_back(std::move(next));
    }
    m_Plan.Next = 0;
    PlayPlannedMove();
}

bool HintGiver::FollowsPlan(const GridLogic& a_Grid)
{
    // Only where the drawn board says everything: with portals, what they remember does not show.
    if (!m_Plan.Model || m_Plan.Next >= m_Plan.Moves.size() || m_Plan.Next >= m_Plan.States.size() ||
        !m_Plan.Model->Layout().Portals.empty())
        return false;
    std::shared_ptr<solver::BoardModel> live;
    const std::vector<uint64_t> state = LiveState(a_Grid, live);
    // The live board has a model of its own, so the two are compared by their dumps and the
    // starting-step flag. After one hint Next is 1 and the board must match States[1]; an undo
    // brings back States[0], so the next request searches again.
    return live->Dump(state.data()) == m_Plan.Model->Dump(m_Plan.States[m_Plan.Next].data()) &&
           live->AtStep0(state.data()) == m_Plan.Model->AtStep0(m_Plan.States[m_Plan.Next].data());
}

void HintGiver::PlayPlannedMove()
{
    GridLogic* grid = Grid();
    if (grid == nullptr || m_Plan.Next >= m_Plan.Moves.size()) return;
    // Copied, not referenced, because the plan may be cleared below while the step is still in
    // use.
    const solver::SolveStep step = m_Plan.Moves[m_Plan.Next];
    // Counted before Next advances, so it includes the move about to be made: with 5 moves and
    // Next at 2 the message says 3 to go.
    const size_t left = m_Plan.Moves.size() - m_Plan.Next;
    ++m_Plan.Next;
    // The model knows snakes by index and the scene by letter, so the letter links the planned
    // step to a live snake.
    const char letter = m_Plan.Model->Layout().Snakes[static_cast<size_t>(step.Snake)].Letter;
    GameCameraMovement* camera = Camera();
    for (Snake* snake : grid->GetGameObject().GetComponentsInChildren<Snake>())
    {
        if (snake->IsDead() || SnakeLetter(snake->GetGameObject()) != letter) continue;
        // Selected and moved as the player would: an ordinary, undoable step.
        if (camera != nullptr) camera->SetSnake(snake);
        if (snake->Move(DirVector(step.Direction)))
        {
            ++m_Given;
            Say(std::string(1, letter) + " moves " + DirName(step.Direction) + " (" + std::to_string(left) +
                " to go)");
        }
        else
        {
            // Dropping the plan makes the next request search from the real board instead of
            // repeating a move that failed.
            m_Plan = {};
            Say("the game refused the move the search found");
        }
        // Only the first living snake with the letter is tried, whether or not it moved.
        return;
    }
    m_Plan = {};
    Say("the snake to move is gone");
}

void HintGiver::OnGUI()
{
    if (m_MessageLeft <= 0.0f || m_Message.empty()) return;
    GuiStyle style;
    style.m_FontSize = 22;
    style.m_Alignment = TextAnchor::UpperCenter;
    style.m_Bold = true;
    style.m_TextColor = Color{0.12f, 0.16f, 0.28f, 1.0f}; // dark on the light sky
    // The label spans the full window width, so the upper-centre alignment puts the text in the
    // middle.
    const float w = static_cast<float>(Screen::Width());
    Gui::Label(Rect{0.0f, 16.0f, w, 40.0f}, "Hint: " + m_Message, style);
}
} // namespace ff
