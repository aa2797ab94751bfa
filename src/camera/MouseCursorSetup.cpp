/*
 * Draws a texture at the pointer in place of the system cursor, from one instance that outlives
 * scene loads. Awake claims the static instance, Start hides the system cursor and looks up two
 * scene objects, and Update repeats that lookup when the scene changes. On each OnGUI call, Choose
 * picks a picture from the input and those objects, and the matching texture is drawn shifted by
 * its offset.
 */
#include "camera/MouseCursorSetup.h"

#include "camera/GameCameraMovement.h"
#include "grid/GridLogic.h"
#include "pieces/Snake.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"

namespace ff
{
void MouseCursorSetup::Awake()
{
    if (s_Instance.Get() != nullptr) return; // a later copy: it removes itself when it starts
    s_Instance = this;
    if (Engine::Exists()) Engine::Instance().DontDestroyOnLoad(&GetGameObject());
}

void MouseCursorSetup::OnDestroy()
{
    // A discarded copy is destroyed too, so only the registered instance may clear the reference;
    // otherwise the surviving cursor would stop drawing.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

void MouseCursorSetup::Start()
{
    if (s_Instance.Get() != this)
    {
        GameObject::Destroy(&GetGameObject()); // one cursor for the whole run
        return;
    }
    Input::Instance().SetCursorVisible(false);
    FindSceneObjects();
}

void MouseCursorSetup::FindSceneObjects()
{
    if (!Engine::Exists()) return;
    Scene& scene = Engine::Instance().CurrentScene();
    m_SeenScene = &scene;
    m_SeenSceneName = scene.Name();
    m_GridLogic = scene.Find("GridLogic");
    m_Camera = scene.Find("GameCamera");
}

void MouseCursorSetup::Update()
{
    if (!Engine::Exists()) return;
    const Scene& scene = Engine::Instance().CurrentScene();
    // The address alone may not reveal a load, since a new scene can take the memory of the old
    // one, so the name is compared as well. While both objects are missing the search repeats on
    // every update, which picks up objects that appear late.
    if (&scene != m_SeenScene || scene.Name() != m_SeenSceneName ||
        (m_Camera.IsNone() && m_GridLogic.IsNone()))
        FindSceneObjects();
}

MouseCursorSetup::Picture MouseCursorSetup::Choose() const
{
    if (UIKit::CurrentScheme() == ControlScheme::Touch) return Picture::None; // no mouse in use
    const Input& in = Input::Instance();
    GameObject* grid = m_GridLogic.Get();
    GameObject* camera = m_Camera.Get();
    if (in.MouseHeld(MouseButton::Left))
    {
        if (grid == nullptr || camera == nullptr) return Picture::Click;
        auto* movement = camera->GetComponent<GameCameraMovement>();
        return movement != nullptr && movement->m_CurSnake.Get() != nullptr ? Picture::Drag : Picture::Normal;
    }
    if (grid != nullptr && camera != nullptr)
    {
        auto* logic = grid->GetComponent<GridLogic>();
        auto* movement = camera->GetComponent<GameCameraMovement>();
        if (logic != nullptr && movement != nullptr)
            for (GameObject* o : logic->WhatOccupies(movement->CellUnder(in.MousePosition())))
                if (o != nullptr && o->GetComponent<Snake>() != nullptr) return Picture::Hover;
    }
    return Picture::Normal;
}

void MouseCursorSetup::OnGUI()
{
    if (s_Instance.Get() != this) return; // a copy on its way out
    const Picture picture = Choose();
    const std::shared_ptr<Texture>* tex = nullptr;
    glm::vec2 offset{0.0f};
    switch (picture)
    {
    case Picture::None:
        return;
    case Picture::Normal:
        tex = &m_CursorTexture;
        offset = m_CursorOffset;
        break;
    case Picture::Hover:
        tex = &m_HoverTexture;
        offset = m_HoverOffset;
        break;
    case Picture::Click:
        tex = &m_ClickTexture;
        offset = m_ClickOffset;
        break;
    case Picture::Drag:
        tex = &m_DragTexture;
        offset = m_DragOffset;
        break;
    }
    if (tex == nullptr || !*tex) return;
    const glm::vec2 mouse = Input::Instance().MousePosition();
    // The depth is shared by all GUI drawing, so it is saved here and put back after the draw.
    const int depth = Gui::Depth();
    Gui::SetDepth(-2000); // over everything, the fades included
    // Mouse y counts up from the bottom and GUI y down from the top: on a screen 1080 high, mouse
    // y 1000 with offset y 10 puts the top edge at 70.
    Gui::DrawTexture({mouse.x - offset.x, static_cast<float>(Screen::Height()) - (mouse.y + offset.y),
                      static_cast<float>((*tex)->Width()), static_cast<float>((*tex)->Height())},
                     *tex);
    Gui::SetDepth(depth);
}
} // namespace ff
