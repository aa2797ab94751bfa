/*
 * Makes the vertex animator and the mesh combiner known to the class registry shared through
 * Instance().
 */
#include "animation/RegisterAnimationComponents.h"

#include "animation/MeshCombiner.h"
#include "animation/VertexAnimator.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterAnimationComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<VertexAnimator>();
    r.Register<MeshCombiner>();
}
} // namespace ff
