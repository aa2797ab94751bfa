// The component classes of the app module: what the game adds to every level scene.
#pragma once

namespace ff
{
void RegisterAppComponents();
} // namespace ff
