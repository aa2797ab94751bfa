/*
 * Walks the current scene's object tree with an explicit stack and returns the first match.
 */
#include "camera/FindInScene.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <vector>

namespace ff
{
GameObject* FirstActiveWith(std::string_view a_ClassName)
{
    if (!Engine::Exists()) return nullptr;
    std::vector<GameObject*> stack;
    const std::vector<GameObject*> roots = Engine::Instance().CurrentScene().Roots();
    // Pushed in reverse so that the first root is popped first; children go on top the same way,
    // ahead of the waiting siblings.
    stack.assign(roots.rbegin(), roots.rend());
    while (!stack.empty())
    {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->ActiveInHierarchy() && o->GetComponent(a_ClassName) != nullptr) return o;
        const std::vector<GameObject*> children = o->Children();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}
} // namespace ff
