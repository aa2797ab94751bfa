// RegisterPlatformComponents(): registers the component classes of the engine seam (animation, rendering,
// volumes) with the class registry, each under its own class name, the name that templates and scenes use.
// Called from the one list in app/register_components.cpp.
#pragma once

#include <typeindex>

namespace ff
{
void RegisterPlatformComponents();

// Whether a class is one of those: the engine's own components (drawing, animation, the widget kit),
// as against the game's. False for every class before RegisterPlatformComponents() has run.
bool IsPlatformComponentClass(std::type_index a_Type);
} // namespace ff
