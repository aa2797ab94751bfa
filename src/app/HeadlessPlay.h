// Scripted play without a window: runs the game at a fixed frame time of 1/60 s and carries out a
// script line by line, printing dumps to standard output. It plays in any scene: the boot scene, the
// title screens, the world map and the levels.
//
// Script lines ('#' starts a comment):
//   left, right, up, down, switch, undo, restart
//            one press of the key bound to that action, then frames until at rest
//            (see ActionScriptCommands.h; "press ACTION" presses any action, "key NAME" any key)
//   redo     one step forward in the undo history (no key does that), then frames until at rest
//   wait N   N frames
//   settle   frames until at rest
//   dump     print the scene line, then the board or the map (see SceneDump.h, BoardDump.h)
// "At rest" means that nothing of the game around the board is on its way (the splash, a scene
// transition or load, a map node's unlocking delay) and, in a level, the grid's step is resolved and
// has stayed so for one more frame with nothing busy (no fruit still to appear, no snake dying or
// being drawn in). A script that cannot settle within 3000 frames stops with an error.
#pragma once

#include "platform/scene/Object.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace ff
{
class Engine;
class GridLogic;

class HeadlessPlay
{
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr int kSettleLimit = 3000;

    // One frame of the game; by default raw input's frame around one engine frame of kFrameTime.
    using FrameRunner = std::function<void()>;
    HeadlessPlay(Engine& a_Engine, std::ostream& a_Out, FrameRunner a_RunFrame = {});

    // A script command: gets the words after the command; returns false with a message on failure.
    using Command = std::function<bool(const std::vector<std::string>& a_Args, std::string& a_Error)>;
    void Define(const std::string& a_Name, Command a_Command);
    // A check that holds the board busy while it answers true (a snake dying, say).
    void AddBusyCheck(std::function<bool()> a_Busy);

    // Runs the script; returns the process exit code (0 on success). Errors go to a_Err.
    int Run(std::istream& a_Script, std::ostream& a_Err);

    // ---- helpers for commands
    bool Settle(std::string& a_Error);
    void RunFrames(int a_Count);
    bool AtRest() const;
    GridLogic* Grid() const;
    // The letter of the in-level camera's active colour, '-' while none is chosen.
    char SelectedSnake() const;
    bool LevelCompleted() const { return m_LevelCompleted; }
    std::ostream& Out() { return m_Out; } // where dumps and command reports go

  private:
    void DefineBuiltins();
    void WatchGrid();

    Engine& m_Engine;
    std::ostream& m_Out;
    FrameRunner m_RunFrame;
    std::map<std::string, Command> m_Commands;
    std::vector<std::function<bool()>> m_BusyChecks;
    Ref<GridLogic> m_WatchedGrid;
    bool m_LevelCompleted = false;
};
} // namespace ff
