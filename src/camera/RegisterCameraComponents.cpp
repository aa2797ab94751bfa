#include "camera/RegisterCameraComponents.h"

#include "camera/GameCameraMovement.h"
#include "camera/LevelSelectorCamera.h"
#include "camera/TitleScreenCamera.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterCameraComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<GameCameraMovement>();
    r.Register<LevelSelectorCamera>();
    r.Register<TitleScreenCamera>();
}
} // namespace ff
