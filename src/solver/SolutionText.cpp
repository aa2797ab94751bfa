/*
 * Converts between lists of solver moves and a compact text of direction letters and '/', where
 * '/' hands the controls to the next living snake. Both the writer and the player of such texts
 * replay every move on the BoardModel, because whose turn it is depends on which snakes are left
 * and on their current order. They share the same selection rules, so a text written from a start
 * board selects the same snakes when played from that board. Two state buffers are swapped after a
 * move, and the selection is then worked out from the new board.
 */
#include "solver/SolutionText.h"

#include <algorithm>
#include <cctype>

namespace ff::solver
{
namespace
{
int FirstAliveSnake(BoardModel& a_Model, const uint64_t* a_State)
{
    return InitialSelection(a_Model, a_State);
}

// The selection after a move: the selected snake stays unless it left the board; then the controls go
// to the first snake left in the level's order, as the game's camera hands them on.
int AfterMove(BoardModel& a_Model, const std::vector<int>&, const uint64_t* a_State, int a_Selected,
              uint32_t a_Removed)
{
    // Bit n of a_Removed stands for snake n: with snake 2 selected and a_Removed equal to 4, the
    // controls move on. Testing for a negative selection first keeps the shift valid. a_State must
    // already be the board after the move, or the snake that left could be picked again.
    if (a_Selected < 0 || (a_Removed & (1u << a_Selected)) == 0) return a_Selected;
    const std::vector<int> alive = a_Model.SnakeOrder(a_State);
    return alive.empty() ? -1 : alive.front();
}

bool DirOf(char a_Letter, Dir& a_Dir)
{
    switch (a_Letter)
    {
    case 'L':
        a_Dir = Dir::Left;
        return true;
    case 'R':
        a_Dir = Dir::Right;
        return true;
    case 'U':
        a_Dir = Dir::Up;
        return true;
    case 'D':
        a_Dir = Dir::Down;
        return true;
    default:
        return false;
    }
}
} // namespace

int InitialSelection(BoardModel& a_Model, const uint64_t* a_State)
{
    // The controls take the first snake of the level before anything falls or travels.
    for (int s = 0; s < a_Model.SnakeCount(); ++s)
        if (a_Model.SnakeAlive(a_State, s)) return s;
    return -1;
}

int SelectionAfterMove(BoardModel& a_Model, const std::vector<int>& a_OrderBefore, const uint64_t* a_State,
                       int a_Selected, uint32_t a_Removed)
{
    return AfterMove(a_Model, a_OrderBefore, a_State, a_Selected, a_Removed);
}

// Steps through SnakeOrder rather than snake indices, wrapping at the end: with order 2, 0, 1,
// snake 0 leads to 1 and snake 1 back to 2. A current snake that is not in the list, including -1,
// gives the first one, and a lone snake gives itself.
int NextAliveSnake(BoardModel& a_Model, const uint64_t* a_State, int a_Current)
{
    const std::vector<int> order = a_Model.SnakeOrder(a_State);
    if (order.empty()) return -1;
    auto it = std::find(order.begin(), order.end(), a_Current);
    if (it == order.end()) return order.front();
    return ++it == order.end() ? order.front() : *it;
}

std::string FormatSolution(BoardModel& a_Model, const uint64_t* a_Start,
                           const std::vector<SolveStep>& a_Moves)
{
    std::vector<uint64_t> state(a_Start, a_Start + a_Model.StateWords());
    std::vector<uint64_t> next(state.size());
    int selected = FirstAliveSnake(a_Model, state.data());
    std::string text;
    for (const SolveStep& step : a_Moves)
    {
        // Adds one '/' per switch until the step's snake is selected: from 0 to 2 in order 0, 1, 2
        // takes two. The guard ends the loop when that snake is no longer on the board.
        for (int guard = 0; selected != step.Snake && guard < a_Model.SnakeCount(); ++guard)
        {
            selected = NextAliveSnake(a_Model, state.data(), selected);
            text += '/';
        }
        // The letter is written before the move is tried, so a step that does not end as Moved is
        // still the last letter of the text.
        text += DirLetter(step.Direction);
        const std::vector<int> before = a_Model.SnakeOrder(state.data());
        const MoveOutcome out = a_Model.Apply(state.data(), step.Snake, step.Direction, next.data());
        if (out.Result != MoveOutcome::Kind::Moved) break;
        state.swap(next);
        selected = AfterMove(a_Model, before, state.data(), selected, out.RemovedSnakes);
    }
    return text;
}

std::optional<std::string> NormalizeSolution(const std::string& a_Text)
{
    std::string out;
    for (char c : a_Text)
    {
        // The cast matters because isspace is undefined for negative char values. Letters are
        // case-sensitive, and an empty text is accepted and stays empty.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        Dir d{};
        if (c != '/' && !DirOf(c, d)) return std::nullopt;
        out += c;
    }
    return out;
}

bool PlaySolution(BoardModel& a_Model, const uint64_t* a_Start, const std::string& a_Text,
                  std::string* a_Error, std::vector<uint64_t>* a_FinalState)
{
    auto fail = [&](const std::string& a_Why)
    {
        if (a_Error != nullptr) *a_Error = a_Why;
        return false;
    };
    const std::optional<std::string> letters = NormalizeSolution(a_Text);
    if (!letters) return fail("a solution has only the letters L, R, U, D and '/'");
    std::vector<uint64_t> state(a_Start, a_Start + a_Model.StateWords());
    std::vector<uint64_t> next(state.size());
    int selected = FirstAliveSnake(a_Model, state.data());
    bool won = false;
    for (size_t i = 0; i < letters->size(); ++i)
    {
        const char c = (*letters)[i];
        if (won) break; // the game takes no more moves once the level is completed
        if (c == '/')
        {
            selected = NextAliveSnake(a_Model, state.data(), selected);
            continue;
        }
        Dir d{};
        // The result can be ignored: normalizing let only direction letters and '/' through, and
        // '/' was handled above.
        DirOf(c, d);
        if (selected < 0) return fail("no snake left to move at move " + std::to_string(i + 1));
        const std::vector<int> before = a_Model.SnakeOrder(state.data());
        const MoveOutcome out = a_Model.Apply(state.data(), selected, d, next.data());
        // For a take-back, next holds the restored board, so play goes on from that one while the
        // selection stays as it was.
        if (out.Result == MoveOutcome::Kind::TakenBack) state.swap(next);
        if (out.Result != MoveOutcome::Kind::Moved) continue; // a refused or taken-back move changes no board
        state.swap(next);
        won = out.Won;
        selected = AfterMove(a_Model, before, state.data(), selected, out.RemovedSnakes);
    }
    // Reached even when the level is not completed, so the caller can inspect the last board; the
    // earlier failures leave a_FinalState untouched.
    if (a_FinalState != nullptr) *a_FinalState = state;
    if (!won) return fail("the moves end with the level not completed");
    return true;
}
} // namespace ff::solver
