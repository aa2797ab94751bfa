/*
 * Registers the engine's component classes and keeps a record of their types.
 * PlatformRegistry::Register does both in one call, so IsPlatformComponentClass answers for the
 * classes listed in RegisterPlatformComponents. A class registered straight with ClassRegistry
 * would not count as one of the engine's.
 */
#include "platform/RegisterPlatformComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/scene/BoxVolume.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIPopupList.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"

#include <set>

namespace ff
{
namespace
{
std::set<std::type_index>& PlatformClasses()
{
    // Built on first use, so a lookup that comes before registration finds an empty set, whatever
    // the order in which other statics are initialised.
    static std::set<std::type_index> classes;
    return classes;
}

// Registers the engine's classes and remembers them as its own.
struct PlatformRegistry
{
    template <class T> void Register()
    {
        ClassRegistry::Instance().Register<T>();
        // Exact types are stored: a class derived from a listed one is not matched, and inserting
        // a type again changes nothing.
        PlatformClasses().insert(typeid(T));
    }
};
} // namespace

bool IsPlatformComponentClass(std::type_index a_Type)
{
    return PlatformClasses().contains(a_Type);
}

void RegisterPlatformComponents()
{
    PlatformRegistry r;
    // animation
    r.Register<Animator>();
    r.Register<ClipPlayer>();
    // rendering
    r.Register<Camera>();
    r.Register<MeshFilter>();
    r.Register<MeshRenderer>();
    r.Register<SpriteRenderer>();
    r.Register<ParticleSystem>();
    // volumes
    r.Register<BoxVolume>();
    // the widget kit
    r.Register<UICamera>();
    r.Register<UILabel>();
    r.Register<UIButton>();
    r.Register<UIToggle>();
    r.Register<UISlider>();
    r.Register<UIPopupList>();
    r.Register<UIScrollPanel>();
    r.Register<UIPanel>();
}
} // namespace ff
