/*
 * Enters the concrete component classes of the camera folder in the shared ClassRegistry, one
 * Register call per type. CameraMovementBase has no entry here; LevelSelectorCamera and
 * TitleScreenCamera pass its fields on by calling its Describe from their own.
 */
#include "camera/RegisterCameraComponents.h"

#include "camera/EraseProgress.h"
#include "camera/GUICallbacks.h"
#include "camera/GameCameraMovement.h"
#include "camera/LevelHud.h"
#include "camera/LevelSelectorCamera.h"
#include "camera/MenuButtonHandler.h"
#include "camera/MouseCursorSetup.h"
#include "camera/SolutionRecorder.h"
#include "camera/TitleScreenCamera.h"
#include "camera/UndoEffect.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterCameraComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<GameCameraMovement>();
    r.Register<LevelSelectorCamera>();
    r.Register<TitleScreenCamera>();
    r.Register<GUICallbacks>();
    r.Register<MenuButtonHandler>();
    r.Register<MouseCursorSetup>();
    r.Register<LevelHud>();
    r.Register<EraseProgress>();
    r.Register<UndoEffect>();
    r.Register<SolutionRecorder>();
}
} // namespace ff
