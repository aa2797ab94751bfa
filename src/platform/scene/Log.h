// Diagnostics of the game and the engine.
//
// The game's own diagnostic sink (`Utility::Log`) is silent unless switched on with `--log` or
// FRUITFALL_LOG=1, so that a shipped game prints nothing; the engine log (`EngineLog`) always goes to
// standard error, for the few lines the engine itself must report.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ff
{
// Turns the game's diagnostic sink on or off (off at start unless FRUITFALL_LOG=1).
void SetDiagnosticsEnabled(bool a_Enabled);
bool DiagnosticsEnabled();

// Writes one line of the game's diagnostics (when enabled) and passes it to the capture hook.
void DiagnosticLog(std::string_view a_Line);

// Writes one line to the engine log: standard error, always.
void EngineLog(std::string_view a_Line);

// Tests capture every diagnostic and engine line through this hook, whether printing is on or not.
using LogCapture = std::function<void(std::string_view)>;
void SetLogCapture(LogCapture a_Capture);
} // namespace ff
