// The game's action map: the named, rebindable actions through which all play input goes,
// the rules for binding them, and the two bindings files (the shipped defaults and the player's own).
//
// Each frame: Input::BeginFrame(), then MappedInput::Instance().Update(), then the game reads, e.g.
// `MappedInput::Instance().m_Undo->WasPressed()` or `m_Move->Value()`.
#pragma once

#include "platform/input/ActionSet.h"

#include <array>
#include <memory>
#include <string>

namespace ff
{
class MappedInput : public ActionSet
{
  public:
    // ---- the single instance (created on the first call: actions, rules, then the bindings files)
    static MappedInput& Instance();
    // Where Instance() looks for the files; call before the first Instance().
    static void SetFileRoots(std::string a_PackedRoot, std::string a_PersistentRoot);

    // A set of its own (tests, tools): the actions and the binding rules, no bindings and no file read.
    MappedInput(const Input& a_Input, std::string a_PackedRoot, std::string a_PersistentRoot);

    // ---- the actions (fields in their documented order; the actions themselves are created in the
    // order Left, Right, Down, Up, Pan Left, Pan Right, Pan Down, Pan Up, Zoom In, Zoom Out, Undo,
    // Switch Bird, Reset Level, Menu, Accept, Cancel, then the later additions: Redo, Hint. Bindings files
    // name the actions, so a file written before an action existed still loads; the new action then has no
    // bindings from it until the defaults are loaded again.)
    Action* m_Undo = nullptr;
    Action* m_ResetLevel = nullptr;
    Action* m_Menu = nullptr;
    Action* m_Accept = nullptr;
    Action* m_Cancel = nullptr;
    Action* m_ChangeBird = nullptr;
    Action* m_Redo = nullptr;              // steps the history forward again (Y, pad right shoulder)
    std::array<Action*, 6> m_AllActions{}; // Undo, Switch Bird, Reset Level, Menu, Accept, Cancel
    Action* m_Hint = nullptr;              // play the next move of a shortest solution
    TwoAxisAction* m_Move = nullptr;       // Left, Right, Down, Up; dead zones 0.5
    TwoAxisAction* m_Pan = nullptr;        // Pan Left, Pan Right, Pan Down, Pan Up
    OneAxisAction* m_Zoom = nullptr;       // Zoom In (negative), Zoom Out (positive)

    static constexpr int kMaxBindingsPerAction = 3;

    // ---- files
    const std::string& DefFile() const { return m_DefFile; } // packed root + "/Mappings_default.dat"
    const std::string& MappingsFile() const
    {
        return m_MappingsFile;
    } // persistent + "/SavesDir/Mappings.dat"

    // The start-up load: the player's file if it exists, else the defaults. A player's file that
    // cannot be read (or is larger than any bindings file) is reported and the defaults are used
    // instead; the file itself stays until the player saves new bindings. Then the single actions are
    // logged.
    void LoadAtStart();
    // Replaces the bindings with those of the file. A file that cannot be read leaves the bindings as
    // they were (the report says why, m_Read false); damaged lines are reported and skipped. A file
    // that was read but is damaged (a skipped line, or no binding at all) never leaves an action
    // without a binding: those left with none get their default bindings. In a sound file an action
    // that the player unbound stays unbound.
    BindingsLoadReport LoadBindingsFromFile(const std::string& a_File);
    BindingsLoadReport LoadDefaults() { return LoadBindingsFromFile(m_DefFile); }
    // Writes the bindings to MappingsFile() (safely: a failed write leaves the previous file).
    bool SaveFile();

  private:
    void LogActions() const;
    void GiveDefaultsToUnboundActions(const std::string& a_DamagedFile);

    static std::unique_ptr<MappedInput> m_Instance;
    std::string m_DefFile;
    std::string m_MappingsFile;
};
} // namespace ff
