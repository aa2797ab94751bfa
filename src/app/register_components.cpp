// Every component class of the game, in one list: the factory by class name that templates and
// scenes use. Nothing registers itself at start-up; this is the one place to look.
#include "app/register_components.h"

#include "animation/VertexAnimator.h"
#include "camera/GameCameraMovement.h"
#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/TransformSaver.h"
#include "pieces/BoxLogic.h"
#include "pieces/EffectLifetime.h"
#include "pieces/Food.h"
#include "pieces/FruitLegacyController.h"
#include "pieces/PointOfInterest.h"
#include "pieces/Snake.h"
#include "pieces/WormGoal.h"
#include "platform/Animator.h"
#include "platform/BoxVolume.h"
#include "platform/Camera.h"
#include "platform/ClassRegistry.h"
#include "platform/ClipPlayer.h"
#include "transitions/ScreenTransitionHandler.h"

namespace ff
{
void RegisterComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // ---- engine seam: animation
    r.Register<Animator>("Animator");
    r.Register<ClipPlayer>("ClipPlayer");
    // ---- engine seam: view and bounds
    r.Register<Camera>("Camera");
    r.Register<BoxVolume>("BoxVolume");
    // ---- grid
    r.Register<GridLogic>("GridLogic");
    r.Register<StaticOccupier>("StaticOccupier");
    r.Register<StaticTransparentOccupier>("StaticTransparentOccupier");
    r.Register<DynamicOccupier>("DynamicOccupier");
    // ---- pieces
    r.Register<Food>("Food");
    r.Register<FruitLegacyController>("FruitLegacyController");
    r.Register<BoxLogic>("BoxLogic");
    r.Register<Snake>("Snake");
    r.Register<PointOfInterest>("PointOfInterest");
    r.Register<WormGoal>("WormGoal");
    r.Register<EffectLifetime>("EffectLifetime");
    // ---- cameras and transitions
    r.Register<GameCameraMovement>("GameCameraMovement");
    r.Register<ScreenTransitionHandler>("ScreenTransitionHandler");
    // ---- persistence
    r.Register<TransformSaver>("TransformSaver");
    // ---- vertex animation
    r.Register<VertexAnimator>("VertexAnimator");
}
} // namespace ff
