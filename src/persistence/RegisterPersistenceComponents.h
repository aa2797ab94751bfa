// RegisterPersistenceComponents(): registers the component classes of the persistence layer with the class
// registry, each under its own class name, the name that templates and scenes use. Called from the one list
// in app/register_components.cpp.
#pragma once

namespace ff
{
void RegisterPersistenceComponents();
}
