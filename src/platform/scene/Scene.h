// Scene: a named set of root objects. The engine holds the current scene and one persistent scene
// whose objects survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
class GameObject;

class Scene
{
  public:
    explicit Scene(std::string a_Name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    size_t RootCount() const { return m_Roots.size(); }
    GameObject* Root(size_t a_Index) const { return m_Roots[a_Index].get(); }
    std::vector<GameObject*> Roots() const;

    // The first object of that name, depth first over the roots in order (inactive ones included
    // when asked).
    GameObject* Find(std::string_view a_Name, bool a_IncludeInactive = false) const;

    // Destroys every root at once, with their callbacks.
    void Clear();

  private:
    friend class GameObject;
    friend class Engine;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};
} // namespace ff
