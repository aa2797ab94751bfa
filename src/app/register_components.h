// Registers every component class of the game with the class registry.
#pragma once

namespace ff
{
void RegisterComponents();
}
