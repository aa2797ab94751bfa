/*
 * Hands the art components of the board, the snakes and the shell screens to the one shared class
 * registry, together with the block that carries material values.
 */
#include "art/RegisterArtComponents.h"

#include "art/AnimatedMeshBridge.h"
#include "art/GroundLook.h"
#include "art/LevelBackdrop.h"
#include "art/MaterialBlock.h"
#include "art/PieceLooks.h"
#include "art/ShellArt.h"
#include "art/SnakeArtComponents.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
// Keeps no state of its own: the entries live in the registry instance, and a new component class
// of this folder needs its own line here.
void RegisterArtComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // board
    r.Register<GroundLook>();
    r.Register<SlotLook>();
    r.Register<FruitLook>();
    r.Register<BoxLook>();
    r.Register<PortalLook>();
    r.Register<GoalLook>();
    r.Register<LevelBackdrop>();
    // snakes
    r.Register<SnakePaint>();
    r.Register<SnakeHeadRig>();
    r.Register<SnakeSelectionGlow>();
    r.Register<StayUpright>();
    r.Register<AnimatedMeshBridge>();
    // the game around the levels: title, map
    r.Register<MapLookMotion>();
    r.Register<MapRegion>();
    r.Register<WorldMapBackdrop>();
    r.Register<ScreenCaption>();
    // material values reaching the renderers
    r.Register<MaterialBlock>();
}
} // namespace ff
