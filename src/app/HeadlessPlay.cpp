/*
 * Drives the game from text: Run reads a line, looks its first word up in a table of commands and
 * calls the function found there with the remaining words. Commands advance the game through
 * RunFrames or Settle, and each frame is followed by a check for a newly loaded grid, which keeps
 * the level-completed flag up to date for dumps. Other code extends the table with Define and the
 * meaning of rest with AddBusyCheck.
 */
#include "app/HeadlessPlay.h"

#include "app/ActionScriptCommands.h"
#include "app/BoardDump.h"
#include "app/GameFrame.h"
#include "app/LevelFile.h"
#include "app/SceneDump.h"
#include "camera/GameCameraMovement.h"
#include "camera/InterfaceDump.h"
#include "grid/GridLogic.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace ff
{
HeadlessPlay::HeadlessPlay(Engine& a_Engine, std::ostream& a_Out, FrameRunner a_RunFrame)
    : m_Engine(a_Engine), m_Out(a_Out), m_RunFrame(std::move(a_RunFrame))
{
    // The default runner and the built-in commands capture this, so the object must stay where it
    // is for as long as they can be called.
    if (!m_RunFrame) m_RunFrame = [this] { RunGameFrame(m_Engine, kFrameTime); };
    DefineBuiltins();
}

void HeadlessPlay::Define(const std::string& a_Name, Command a_Command)
{
    // A name defined again replaces the earlier command.
    m_Commands[a_Name] = std::move(a_Command);
}

void HeadlessPlay::AddBusyCheck(std::function<bool()> a_Busy)
{
    m_BusyChecks.push_back(std::move(a_Busy));
}

GridLogic* HeadlessPlay::Grid() const
{
    // Looked up on every call rather than kept, because a scene load can replace the grid. Null
    // means there is no such object or it lacks the component.
    GameObject* object = m_Engine.CurrentScene().Find("GridLogic", true);
    return object != nullptr ? object->GetComponent<GridLogic>() : nullptr;
}

void HeadlessPlay::WatchGrid()
{
    GridLogic* grid = Grid();
    // Returning early for a known grid keeps the handler below from being added again on each
    // frame.
    if (grid == nullptr || grid == m_WatchedGrid.Get()) return;
    // A new grid is a level played afresh (the scene was loaded again).
    m_WatchedGrid = grid;
    m_LevelCompleted = false; // a new level (the next one, say) starts unfinished
    m_LevelCompleted = false;
    // The handler writes to this object, so the object must outlive any grid that can still raise
    // the event.
    grid->FinnishedLevel.Add([this] { m_LevelCompleted = true; });
}

char HeadlessPlay::SelectedSnake() const
{
    GameObject* camera = m_Engine.Find("GameCamera");
    const GameCameraMovement* movement =
        camera != nullptr ? camera->GetComponent<GameCameraMovement>() : nullptr;
    if (movement == nullptr) return '-';
    // The active snake, while there is one (a snake gone into the goal leaves none).
    GameObject* snake = movement->m_CurSnake.Get();
    if (snake == nullptr) return '-';
    const char letter = SnakeLetter(*snake);
    return letter != 0 ? letter : '-';
}

void HeadlessPlay::RunFrames(int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        m_RunFrame();
        // Checked after every frame, not once per call, since any frame can bring in a new scene.
        WatchGrid();
    }
}

bool HeadlessPlay::AtRest() const
{
    if (ShellBusy(m_Engine)) return false;
    GridLogic* grid = Grid();
    // Outside a level only the game around the board can be busy.
    if (grid == nullptr) return true;
    if (!grid->IsSetup() || !grid->IsResolved() || !grid->PiecesResolved() || !grid->m_SpawningFood.empty())
        return false;
    // The extra checks are asked only in a level whose own grid is already at rest.
    for (const auto& busy : m_BusyChecks)
        if (busy()) return false;
    return true;
}

bool HeadlessPlay::Settle(std::string& a_Error)
{
    int restFrames = 0;
    for (int frame = 0; frame < kSettleLimit; ++frame)
    {
        RunFrames(1);
        // One busy frame starts the count again. The sequence busy, rest, busy, rest, rest ends
        // after five frames. A frame runs before the first test, so a key just pressed can take
        // effect before rest is judged.
        restFrames = AtRest() ? restFrames + 1 : 0;
        if (restFrames >= 2) return true;
    }
    a_Error = (Grid() != nullptr ? "the board" : "the scene " + m_Engine.CurrentSceneName()) +
              " did not come to rest within " + std::to_string(kSettleLimit) + " frames";
    return false;
}

void HeadlessPlay::DefineBuiltins()
{
    auto noArgs = [](const std::vector<std::string>& a_Args, std::string& a_Error)
    {
        if (a_Args.empty()) return true;
        a_Error = "takes no argument";
        return false;
    };
    // The && stops a call with arguments before any frame runs.
    Define("settle", [this, noArgs](const auto& a_Args, std::string& a_Error)
           { return noArgs(a_Args, a_Error) && Settle(a_Error); });
    Define("wait",
           [this](const auto& a_Args, std::string& a_Error)
           {
               int n = -1;
               if (a_Args.size() == 1)
               {
                   const std::string& t = a_Args[0];
                   auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
                   // The whole word must be a number: "10x" stops at the x, and a value too large
                   // for an int reports an error, so both become -1. "-3" parses but is refused
                   // below, and "wait 0" is accepted and runs nothing.
                   if (ec != std::errc() || end != t.data() + t.size()) n = -1;
               }
               if (n < 0)
               {
                   a_Error = "wait needs a number of frames, e.g. 'wait 10'";
                   return false;
               }
               RunFrames(n);
               return true;
           });
    Define("dump",
           [this, noArgs](const auto& a_Args, std::string& a_Error)
           {
               if (!noArgs(a_Args, a_Error)) return false;
               std::string out = SceneLine(m_Engine.CurrentSceneName());
               // The board goes before the map; a scene with neither prints just its scene line
               // and the interface.
               if (GridLogic* grid = Grid())
                   out += DumpBoard(*grid, DumpContext{m_LevelCompleted, SelectedSnake()});
               else if (LevelGrid* map = FindMap(m_Engine))
                   out += DumpMap(*map);
               m_Out << out << DumpInterface();
               // Flushed at once, so that a program reading the output through a pipe has the dump
               // as soon as the command ends.
               m_Out.flush();
               return true;
           });
    // Redo has no key: it is the same assignment the history makes, one step forward.
    Define("redo",
           [this, noArgs](const std::vector<std::string>& a_Args, std::string& a_Error)
           {
               if (!noArgs(a_Args, a_Error)) return false;
               GridLogic* grid = Grid();
               if (grid == nullptr)
               {
                   a_Error = "the scene has no grid";
                   return false;
               }
               // At step 3 of 5 this sets 4. At the newest step nothing is assigned, and the
               // command still settles and succeeds.
               if (grid->CurrentStep() < grid->MaxStep()) grid->SetCurrentStep(grid->CurrentStep() + 1);
               return Settle(a_Error);
           });
    // Comes after the built-ins, so an action command with the same name as one of them would take
    // its place.
    DefineActionCommands(*this);
}

int HeadlessPlay::Run(std::istream& a_Script, std::ostream& a_Err)
{
    std::string error;
    // The level sets itself up on its first frame; every script starts from the board at rest.
    if (!Settle(error))
    {
        a_Err << "script: before the first line: " << error << "\n";
        return 1;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(a_Script, line))
    {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++lineNo;
        // Cuts from the first '#' wherever it stands: "wait 10 # pause" runs as "wait 10", and no
        // argument can contain that sign.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        auto it = m_Commands.find(command);
        if (it == m_Commands.end())
        {
            a_Err << "script:" << lineNo << ": unknown command '" << command
                  << "' (left, right, up, down, switch, undo, redo, restart, press ACTION, key NAME, wait N, "
                     "settle, dump)\n";
            // An unknown command returns 2 and a command that fails returns 1. Either ends the
            // script, and what earlier lines did to the game stays done.
            return 2;
        }
        if (!it->second(args, error))
        {
            a_Err << "script:" << lineNo << ": " << command << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
} // namespace ff
