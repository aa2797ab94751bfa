/*
 * Registers GridLogic and the three concrete occupier classes with the shared ClassRegistry;
 * IOccupier, a base with a protected constructor, is not registered.
 */
#include "grid/RegisterGridComponents.h"

#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterGridComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<GridLogic>();
    r.Register<StaticOccupier>();
    r.Register<StaticTransparentOccupier>();
    r.Register<DynamicOccupier>();
}
} // namespace ff
