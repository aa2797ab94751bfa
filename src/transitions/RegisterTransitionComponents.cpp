#include "transitions/RegisterTransitionComponents.h"

#include "transitions/ScreenTransitionHandler.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterTransitionComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<ScreenTransitionHandler>();
}
} // namespace ff
