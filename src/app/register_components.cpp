// Every component class of the game, by module, bottom layer first: the factory by class name that
// templates and scenes use. Nothing registers itself at start-up; each module lists its own classes
// next to them, and this is the one list of modules.
#include "app/register_components.h"

#include "animation/RegisterAnimationComponents.h"
#include "app/RegisterAppComponents.h"
#include "art/RegisterArtComponents.h"
#include "audio/RegisterAudioComponents.h"
#include "camera/RegisterCameraComponents.h"
#include "grid/RegisterGridComponents.h"
#include "input/RegisterInputComponents.h"
#include "persistence/RegisterPersistenceComponents.h"
#include "pieces/RegisterPieceComponents.h"
#include "platform/RegisterPlatformComponents.h"
#include "platform/scene/ClassRegistry.h"
#include "settings/RegisterSettingsComponents.h"
#include "transitions/RegisterTransitionComponents.h"
#include "tutorials/RegisterTutorialComponents.h"
#include "worldmap/RegisterWorldmapComponents.h"

namespace ff
{
void RegisterComponents()
{
    RegisterPlatformComponents();
    RegisterPersistenceComponents();
    RegisterGridComponents();
    RegisterPieceComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterInputComponents();
    RegisterTransitionComponents();
    RegisterCameraComponents();
    RegisterArtComponents();
    RegisterWorldmapComponents();
    RegisterSettingsComponents();
    RegisterTutorialComponents();
    RegisterAppComponents();
}
} // namespace ff
