// RegisterPieceComponents(): registers the component classes of the level pieces (snakes, fruit, boxes,
// spikes, portals, goals) with the class registry, each under its own class name, the name that templates and
// scenes use. Called from the one list in app/register_components.cpp.
#pragma once

namespace ff
{
void RegisterPieceComponents();

// The snakes' part of the list (RegisterSnakeComponents.cpp); RegisterPieceComponents() calls it.
void RegisterSnakeComponents();
} // namespace ff
