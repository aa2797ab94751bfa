/*
 * Registers each component class of the tutorials and hints with the shared class registry, one
 * call per class.
 */
#include "tutorials/RegisterTutorialComponents.h"

#include "platform/scene/ClassRegistry.h"
#include "tutorials/HintCard.h"
#include "tutorials/HintCue.h"
#include "tutorials/RemoveWhenGridLogicSteps.h"
#include "tutorials/SwitchBirdTutorial.h"
#include "tutorials/TriggerEffectOnUndo.h"
#include "tutorials/TriggerFoodUndoFireTV.h"
#include "tutorials/TriggerStuckFoodUndo.h"
#include "tutorials/TutorialStuff.h"
#include "tutorials/UndoFireTV.h"
#include "tutorials/UndoRipple.h"

namespace ff
{
// A new component that the registry should know needs its include and its own Register line here;
// the class is passed as the template argument, so a missing include stops the build.
void RegisterTutorialComponents()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<RemoveWhenGridLogicSteps>();
    registry.Register<TriggerStuckFoodUndo>();
    registry.Register<TriggerFoodUndoFireTV>();
    registry.Register<UndoFireTV>();
    registry.Register<TriggerEffectOnUndo>();
    registry.Register<SwitchBirdTutorial>();
    registry.Register<TutorialStuff>();
    registry.Register<HintCard>();
    registry.Register<HintCue>();
    registry.Register<UndoRipple>();
}
} // namespace ff
