// The input module's component classes: menus driven by the game's actions.
#pragma once

namespace ff
{
void RegisterInputComponents();
} // namespace ff
