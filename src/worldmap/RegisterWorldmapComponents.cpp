/*
 * Hands the component classes of the map and the scene flow to the shared ClassRegistry, one
 * Register call per class. The field and message names come from each class's static Describe, so
 * a new class needs both a Describe and a line here.
 */
#include "worldmap/RegisterWorldmapComponents.h"

#include "platform/scene/ClassRegistry.h"
#include "worldmap/DisplayLevel.h"
#include "worldmap/LastLevelUnlock.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/LevelNode.h"
#include "worldmap/SceneFlowComponents.h"
#include "worldmap/SelectedLevelCaption.h"

namespace ff
{
void RegisterWorldmapComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // ---- the map
    r.Register<LevelGrid>();
    r.Register<LevelNode>();
    r.Register<LastLevelUnlock>();
    r.Register<DisplayLevel>();
    r.Register<SelectedLevelCaption>();
    // ---- boot and hand-overs between scenes
    r.Register<TitleScreenSaver>();
    r.Register<AnyKeyToScene>();
    r.Register<SplashToWorldmap>();
    r.Register<CreditsDone>();
    r.Register<EventRelay>();
    r.Register<RetailDemoHandler>();
}
} // namespace ff
