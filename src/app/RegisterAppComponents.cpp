#include "app/RegisterAppComponents.h"

#include "app/HintGiver.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterAppComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<HintGiver>();
}
} // namespace ff
