/*
 * Passes each line to the capture hook first, then to standard error, where only diagnostic lines
 * depend on the switch.
 */
#include "platform/scene/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ff
{
namespace
{
bool InitialDiagnostics()
{
    const char* env = std::getenv("FRUITFALL_LOG");
    // Unset, empty and "0" mean off; other values, such as "1", mean on.
    return env != nullptr && std::strcmp(env, "0") != 0 && *env != '\0';
}

bool g_Diagnostics = InitialDiagnostics();
LogCapture g_Capture;
} // namespace

void SetDiagnosticsEnabled(bool a_Enabled)
{
    g_Diagnostics = a_Enabled;
}
bool DiagnosticsEnabled()
{
    return g_Diagnostics;
}

void DiagnosticLog(std::string_view a_Line)
{
    if (g_Capture) g_Capture(a_Line);
    // The explicit length is needed because a string_view may lack a terminating zero.
    if (g_Diagnostics) std::fprintf(stderr, "%.*s\n", static_cast<int>(a_Line.size()), a_Line.data());
}

void EngineLog(std::string_view a_Line)
{
    if (g_Capture) g_Capture(a_Line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(a_Line.size()), a_Line.data());
}

void SetLogCapture(LogCapture a_Capture)
{
    g_Capture = std::move(a_Capture);
}
} // namespace ff
