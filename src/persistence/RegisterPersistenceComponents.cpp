/*
 * Fills the shared ClassRegistry with two component types; a further persistence component needs a
 * Register call of its own here.
 */
#include "persistence/RegisterPersistenceComponents.h"

#include "persistence/SaveStateRestore.h"
#include "persistence/TransformSaver.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterPersistenceComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<TransformSaver>();
    r.Register<SaveStateRestore>();
}
} // namespace ff
