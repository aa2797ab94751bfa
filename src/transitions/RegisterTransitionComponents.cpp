#include "transitions/RegisterTransitionComponents.h"

#include "transitions/ScreenTransitionHandler.h"
#include "transitions/ColorFadeTransition.h"
#include "transitions/ScreenFaderFinalLevel.h"
#include "transitions/SimpleFade.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterTransitionComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<ScreenTransitionHandler>();
    r.Register<SimpleFade>();
    r.Register<ColorFadeTransition>();
    r.Register<ScreenFaderFinalLevel>();
}
} // namespace ff
