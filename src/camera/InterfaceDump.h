// InterfaceDump: what the interface adds to a scene's dump, one line each and only when it applies:
//   menu: open      while the menu (the "SettingsOverlay" of the active interface) is shown
//   focus: NAME     the object name of the widget selected for key / pad navigation
#pragma once

#include <string>

namespace ff
{
std::string DumpInterface();
// Whether the menu of the active interface is shown now.
bool InterfaceMenuOpen();
} // namespace ff
