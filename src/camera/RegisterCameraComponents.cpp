#include "camera/RegisterCameraComponents.h"

#include "camera/GameCameraMovement.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterCameraComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<GameCameraMovement>();
}
} // namespace ff
