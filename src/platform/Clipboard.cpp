/*
 * Hands out the installed clipboard or, while the pointer is null, a shared in-memory one created
 * on first use.
 */
#include "platform/Clipboard.h"

namespace ff
{
namespace
{
IClipboard* g_Installed = nullptr;

MemoryClipboard& InMemory()
{
    static MemoryClipboard s_Clipboard;
    return s_Clipboard;
}
} // namespace

IClipboard& Clipboard()
{
    return g_Installed != nullptr ? *g_Installed : InMemory();
}

void InstallClipboard(IClipboard* a_Clipboard)
{
    g_Installed = a_Clipboard;
}
} // namespace ff
