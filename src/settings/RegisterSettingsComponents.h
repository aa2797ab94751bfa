// The component classes of the settings screens and the grid overlay.
#pragma once

namespace ff
{
void RegisterSettingsComponents();
} // namespace ff
