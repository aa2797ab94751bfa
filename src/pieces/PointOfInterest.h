// PointOfInterest: marks a level object that snakes look at when it is near their head. The snake's
// list of POIEntry says which kinds (m_ID) it cares about, how far it looks and in which order.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class PointOfInterest : public Component
{
  public:
    std::string m_ID; // the kind of interest

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_ID", &PointOfInterest::m_ID);
    }
};
} // namespace ff
