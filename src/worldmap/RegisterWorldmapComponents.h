// The component classes of the world map and the scene flow, registered in one place.
#pragma once

namespace ff
{
void RegisterWorldmapComponents();
} // namespace ff
