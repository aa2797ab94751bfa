/*
 * Looks the colour keeper up afresh on each call, by object name and then by interface, and keeps
 * no pointer to it between calls.
 */
#include "grid/GridInterfaces.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace ff
{
ISnakeColorHolder* FindSnakeColorHolder()
{
    if (!Engine::Exists()) return nullptr;
    GameObject* camera = Engine::Instance().Find("GameCamera");
    if (camera == nullptr) return nullptr;
    for (Component* c : camera->Components())
        if (auto* holder = detail::CachedCast<ISnakeColorHolder>(c)) return holder;
    return nullptr;
}
} // namespace ff
