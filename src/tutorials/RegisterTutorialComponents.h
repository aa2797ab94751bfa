// RegisterTutorialComponents(): registers the step-bound hints, the tutorials and their pictures with
// the class registry, each under its own class name. Called from the one list in
// app/register_components.cpp.
#pragma once

namespace ff
{
void RegisterTutorialComponents();
} // namespace ff
