#include "app/RegisterAppComponents.h"

#include "app/HintGiver.h"
#include "app/StandaloneLevel.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterAppComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<HintGiver>();
    r.Register<StandaloneLevel>(); // the end of a level played on its own
}
} // namespace ff
