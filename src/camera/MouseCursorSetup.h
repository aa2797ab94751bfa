// MouseCursorSetup: the software mouse cursor. Its picture tells what a click would do: the normal
// arrow; a pointing hand over a snake; a fist while the button is held with a snake active (dragging
// it); the clicking arrow while the button is held outside a level. It hides the system cursor, lives
// across scene loads (the first one made stays; later copies remove themselves), and finds the scene's
// "GridLogic" and "GameCamera" again after every load. Nothing is drawn while touch is in use.
#pragma once

#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <memory>

namespace ff
{
class Scene;

class MouseCursorSetup : public Component
{
  public:
    enum class Picture
    {
        None,
        Normal,
        Hover,
        Click,
        Drag
    };

    Ref<GameObject> m_GridLogic;
    Ref<GameObject> m_Camera;
    glm::vec2 m_CursorOffset{0.0f}, m_HoverOffset{0.0f}, m_ClickOffset{0.0f}, m_DragOffset{0.0f};
    std::shared_ptr<Texture> m_CursorTexture, m_HoverTexture, m_ClickTexture, m_DragTexture;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_CursorOffset", &MouseCursorSetup::m_CursorOffset);
        b.Field("m_HoverOffset", &MouseCursorSetup::m_HoverOffset);
        b.Field("m_ClickOffset", &MouseCursorSetup::m_ClickOffset);
        b.Field("m_DragOffset", &MouseCursorSetup::m_DragOffset);
        b.Field("m_CursorTexture", &MouseCursorSetup::m_CursorTexture);
        b.Field("m_HoverTexture", &MouseCursorSetup::m_HoverTexture);
        b.Field("m_ClickTexture", &MouseCursorSetup::m_ClickTexture);
        b.Field("m_DragTexture", &MouseCursorSetup::m_DragTexture);
    }

    void Awake() override;
    void Start() override;
    void Update() override; // notices a scene load
    void OnGUI() override;
    void OnDestroy() override;

    // The picture for the pointer now (what OnGUI draws).
    Picture Choose() const;
    void FindSceneObjects();

  private:
    const Scene* m_SeenScene = nullptr;
    std::string m_SeenSceneName;
    static inline Ref<MouseCursorSetup> s_Instance;
};
} // namespace ff
