// HintGiver: the game's half of the "Hint" action, on the object "Hint" of every level scene.
//
// When the in-level camera reports a press of "Hint" (while the step is resolved), the giver takes the
// board as it stands, searches a shortest solution from there on a worker thread with a state budget
// (the game never waits for it), and, once the search is done and the board is still the one it
// searched, plays the first move of that solution as an ordinary move of that snake: the camera selects
// the snake and moves it, so the step is recorded and undone like any other. When the board cannot be
// solved any more it says so: "undo to get out". The message shows on screen for a few seconds. While
// the player follows the hints, the rest of the solution found is played without searching again.
#pragma once

#include "platform/scene/Component.h"
#include "solver/Solver.h"

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace ff
{
class GameCameraMovement;
class GridLogic;

class HintGiver : public Component
{
  public:
    static constexpr uint64_t kStateBudget = 2'000'000;
    static constexpr float kMessageSeconds = 4.0f;

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    // ---- engine callbacks
    void Start() override;     // listens to the camera's HintRequested
    void Update() override;    // takes a finished search and plays its move
    void OnGUI() override;     // the last message, for a few seconds
    void OnDestroy() override; // stops a running search and waits for it

    // ---- operations
    void Request();    // starts a search from the board as it stands (ignored while one runs)
    bool Busy() const; // a search runs, or its move is still to be played
    const std::string& LastMessage() const { return m_Message; }
    int HintsGiven() const { return m_Given; }

  private:
    struct Search
    {
        std::shared_ptr<solver::BoardModel> Model;
        std::vector<uint64_t> Board; // the state searched from
        std::atomic<bool> Cancel{false};
        std::future<solver::SolveResult> Result;
    };
    // The solution of the last search, while the player follows it: the board before each move.
    struct Plan
    {
        std::shared_ptr<solver::BoardModel> Model;
        std::vector<solver::SolveStep> Moves;
        std::vector<std::vector<uint64_t>> States;
        size_t Next = 0;
    };
    GridLogic* Grid() const;
    GameCameraMovement* Camera() const;
    void Play(const solver::SolveResult& a_Result, const Search& a_Search);
    bool FollowsPlan(const GridLogic& a_Grid); // the board is the one the plan's next move starts from
    void PlayPlannedMove();
    void Say(std::string a_Message);

    std::unique_ptr<Search> m_Search;
    Plan m_Plan;
    std::string m_Message;
    float m_MessageLeft = 0.0f;
    int m_Given = 0;
};
} // namespace ff
