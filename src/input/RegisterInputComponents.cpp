/*
 * Adds the three menu component types to the shared class registry, which must happen before they
 * are looked up there.
 */
#include "input/RegisterInputComponents.h"

#include "input/ActionMenuInput.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterInputComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<ActionMenuInput>();
    r.Register<ActionButtonMapping>();
    r.Register<ActionNavigation>();
}
} // namespace ff
