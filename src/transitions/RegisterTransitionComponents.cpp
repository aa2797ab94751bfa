/*
 * Enters the transition components in the shared ClassRegistry. IScreenTransition has no entry,
 * since its pure virtual BeginFade means that only derived classes can be created.
 */
#include "transitions/RegisterTransitionComponents.h"

#include "platform/scene/ClassRegistry.h"
#include "transitions/ColorFadeTransition.h"
#include "transitions/FadeOutOnStart.h"
#include "transitions/ScreenFaderFinalLevel.h"
#include "transitions/ScreenTransitionHandler.h"
#include "transitions/SimpleFade.h"

namespace ff
{
void RegisterTransitionComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<ScreenTransitionHandler>();
    r.Register<SimpleFade>();
    r.Register<ColorFadeTransition>();
    r.Register<ScreenFaderFinalLevel>();
    r.Register<FadeOutOnStart>();
}
} // namespace ff
