/*
 * Enters the component classes of the settings screen, the controls screen and the grid overlay in
 * the one shared ClassRegistry.
 */
#include "settings/RegisterSettingsComponents.h"

#include "platform/scene/ClassRegistry.h"
#include "settings/ControlRemapping.h"
#include "settings/GridPainter.h"
#include "settings/ScreenResolutionChange.h"
#include "settings/SettingsScreen.h"

namespace ff
{
void RegisterSettingsComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    // ---- the settings screen
    r.Register<SettingsMenu>();
    // The classes that fill a list and those that act on its selection are separate components, so
    // both kinds are registered.
    r.Register<PopulateScreenSettings>();
    r.Register<PopulateQualitySettings>();
    r.Register<ChangeResolution>();
    r.Register<ChangeQualityLevel>();
    r.Register<ChangeFullScreen>();
    r.Register<GFXQualityToggle>();
    r.Register<AudioVolume>();
    r.Register<MuteSound>();
    r.Register<GridToggle>();
    r.Register<AnimationSpeedChoice>();
    r.Register<ColorBlindToggle>();
    r.Register<ScreenResolutionChange>();
    r.Register<ApplyChangesResolution>();
    r.Register<ControlRemapping>();
    // Each row of the controls screen is a component in its own right and needs its own entry
    // beside ControlRemapping.
    r.Register<RemapRow>();
    // ---- the grid overlay
    r.Register<GridPainter>();
}
} // namespace ff
