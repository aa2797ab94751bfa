// Every component class of the game, in one list: the factory by class name that templates and
// scenes use. Nothing registers itself at start-up; this is the one place to look.
#include "app/register_components.h"

#include "animation/VertexAnimator.h"
#include "art/GroundLook.h"
#include "art/LevelBackdrop.h"
#include "art/PieceLooks.h"
#include "audio/PlaylistController.h"
#include "audio/SoundEffect.h"
#include "camera/GameCameraMovement.h"
#include "grid/DynamicOccupier.h"
#include "grid/GridLogic.h"
#include "grid/IOccupier.h"
#include "persistence/TransformSaver.h"
#include "pieces/AllSnakesInGoal.h"
#include "pieces/BoxLogic.h"
#include "pieces/EffectLifetime.h"
#include "pieces/FillAllWormHolesGoal.h"
#include "pieces/Food.h"
#include "pieces/FoodArrow.h"
#include "pieces/FruitFXToGoal.h"
#include "pieces/FruitLegacyController.h"
#include "pieces/Goal2UV.h"
#include "pieces/GoalDirectionIndicator.h"
#include "pieces/PointOfInterest.h"
#include "pieces/Portal.h"
#include "pieces/Snake.h"
#include "pieces/SnakeBody.h"
#include "pieces/SnakeEyeUVcontrol.h"
#include "pieces/SnakeHead.h"
#include "pieces/SnakeHeadAnimatorControl.h"
#include "pieces/SnakeHeadSleepFX.h"
#include "pieces/Spike.h"
#include "pieces/TakeAllFoodGoal.h"
#include "pieces/TeleporterSaturation.h"
#include "pieces/WormGoal.h"
#include "pieces/WormPartGoalSlot.h"
#include "platform/anim/Animator.h"
#include "platform/scene/BoxVolume.h"
#include "platform/render/Camera.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "camera/EraseProgress.h"
#include "camera/GUICallbacks.h"
#include "camera/LevelHud.h"
#include "camera/MenuButtonHandler.h"
#include "camera/MouseCursorSetup.h"
#include "camera/UndoEffect.h"
#include "input/ActionMenuInput.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "transitions/ColorFadeTransition.h"
#include "transitions/ScreenFaderFinalLevel.h"
#include "transitions/SimpleFade.h"
#include "transitions/ScreenTransitionHandler.h"

namespace ff
{
void RegisterComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // ---- engine seam: animation
    r.Register<Animator>("Animator");
    r.Register<ClipPlayer>("ClipPlayer");
    // ---- grid
    r.Register<GridLogic>("GridLogic");
    r.Register<StaticOccupier>("StaticOccupier");
    r.Register<StaticTransparentOccupier>("StaticTransparentOccupier");
    r.Register<DynamicOccupier>("DynamicOccupier");
    // ---- snakes
    r.Register<Snake>("Snake");
    r.Register<SnakeBody>("SnakeBody");
    r.Register<SnakeHead>("SnakeHead");
    r.Register<SnakeEyeUVcontrol>("SnakeEyeUVcontrol");
    r.Register<SnakeHeadAnimatorControl>("SnakeHeadAnimatorControl");
    r.Register<SnakeHeadSleepFX>("SnakeHeadSleepFX");
    r.Register<PointOfInterest>("PointOfInterest");
    // ---- fruit, boxes, spikes, portals
    r.Register<Food>("Food");
    r.Register<FruitLegacyController>("FruitLegacyController");
    r.Register<FoodArrow>("FoodArrow");
    r.Register<FruitFXToGoal>("FruitFXToGoal");
    r.Register<BoxLogic>("BoxLogic");
    r.Register<Spike>("Spike");
    r.Register<Portal>("Portal");
    r.Register<TeleporterSaturation>("TeleporterSaturation");
    // ---- goals and slots
    r.Register<WormGoal>("WormGoal");
    r.Register<Goal2UV>("Goal2UV");
    r.Register<WormPartGoalSlot>("WormPartGoalSlot");
    r.Register<GoalDirectionIndicator>("GoalDirectionIndicator");
    // ---- effects
    r.Register<EffectLifetime>("EffectLifetime");
    // ---- level conditions (on the grid object)
    r.Register<AllSnakesInGoal>("AllSnakesInGoal");
    r.Register<TakeAllFoodGoal>("TakeAllFoodGoal");
    r.Register<FillAllWormHolesGoal>("FillAllWormHolesGoal");
    // ---- cameras and transitions
    r.Register<GameCameraMovement>("GameCameraMovement");
    r.Register<ScreenTransitionHandler>("ScreenTransitionHandler");
    r.Register<SimpleFade>("SimpleFade");
    r.Register<ColorFadeTransition>("ColorFadeTransition");
    r.Register<ScreenFaderFinalLevel>("ScreenFaderFinalLevel");
    // ---- the interface: widget kit, menu handlers, navigation by actions, cursor
    r.Register<UICamera>("UICamera");
    r.Register<UILabel>("UILabel");
    r.Register<UIButton>("UIButton");
    r.Register<UIToggle>("UIToggle");
    r.Register<UISlider>("UISlider");
    r.Register<UIPopupList>("UIPopupList");
    r.Register<UIScrollPanel>("UIScrollPanel");
    r.Register<UIPanel>("UIPanel");
    r.Register<GUICallbacks>("GUICallbacks");
    r.Register<MenuButtonHandler>("MenuButtonHandler");
    r.Register<MouseCursorSetup>("MouseCursorSetup");
    r.Register<LevelHud>("LevelHud");
    r.Register<EraseProgress>("EraseProgress");
    r.Register<UndoEffect>("UndoEffect");
    r.Register<ActionMenuInput>("ActionMenuInput");
    r.Register<ActionButtonMapping>("ActionButtonMapping");
    r.Register<ActionNavigation>("ActionNavigation");
    // ---- persistence
    r.Register<TransformSaver>("TransformSaver");
    // ---- vertex animation
    r.Register<VertexAnimator>("VertexAnimator");
    // ---- sound
    r.Register<SoundEffect>("SoundEffect");
    r.Register<PlaylistController>("PlaylistController");
    // ---- rendering
    r.Register<Camera>("Camera");
    r.Register<BoxVolume>("BoxVolume");
    r.Register<MeshFilter>("MeshFilter");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<ParticleSystem>("ParticleSystem");
    // ---- board art
    r.Register<GroundLook>("GroundLook");
    r.Register<SlotLook>("SlotLook");
    r.Register<FruitLook>("FruitLook");
    r.Register<CrateLook>("CrateLook");
    r.Register<PortalLook>("PortalLook");
    r.Register<GoalLook>("GoalLook");
    r.Register<LevelBackdrop>("LevelBackdrop");
}
} // namespace ff
