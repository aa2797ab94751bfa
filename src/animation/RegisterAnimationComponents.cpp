#include "animation/RegisterAnimationComponents.h"

#include "animation/VertexAnimator.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterAnimationComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<VertexAnimator>();
}
} // namespace ff
