#include "worldmap/RegisterWorldmapComponents.h"

#include "platform/scene/ClassRegistry.h"
#include "worldmap/DisplayLevel.h"
#include "worldmap/LastLevelUnlock.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/LevelNode.h"
#include "worldmap/SaveStateRestore.h"
#include "worldmap/SceneFlowComponents.h"

namespace ff
{
void RegisterWorldmapComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // ---- the map
    r.Register<LevelGrid>("LevelGrid");
    r.Register<LevelNode>("LevelNode");
    r.Register<LastLevelUnlock>("LastLevelUnlock");
    r.Register<DisplayLevel>("DisplayLevel");
    // ---- boot and hand-overs between scenes
    r.Register<SaveStateRestore>("SaveStateRestore");
    r.Register<TitleScreenSaver>("TitleScreenSaver");
    r.Register<AnyKeyToScene>("AnyKeyToScene");
    r.Register<SplashToWorldmap>("SplashToWorldmap");
    r.Register<CreditsDone>("CreditsDone");
    r.Register<EventRelay>("EventRelay");
    r.Register<RetailDemoHandler>("RetailDemoHandler");
}
} // namespace ff
