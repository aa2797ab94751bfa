/*
 * Enters the audio components in the shared ClassRegistry; a new audio component needs its own
 * Register line here.
 */
#include "audio/RegisterAudioComponents.h"

#include "audio/PlaylistController.h"
#include "audio/SoundEffect.h"
#include "platform/scene/ClassRegistry.h"

namespace ff
{
void RegisterAudioComponents()
{
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register<SoundEffect>();
    r.Register<PlaylistController>();
}
} // namespace ff
