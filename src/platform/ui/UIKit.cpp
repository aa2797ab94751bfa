#include "platform/ui/UIKit.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace ff
{
const char* UIKit::SchemeName(ControlScheme a_Scheme)
{
    switch (a_Scheme)
    {
    case ControlScheme::Mouse:
        return "Mouse";
    case ControlScheme::Touch:
        return "Touch";
    case ControlScheme::Controller:
        return "Controller";
    }
    return "Mouse";
}

void UIKit::SetSelected(GameObject* a_Object)
{
    s_Selected = a_Object;
}

glm::vec2 UIKit::PointerPosition()
{
    const Input& in = Input::Instance();
    const glm::vec2 p = in.TouchCount() > 0 ? in.Touches().front().m_Position : in.MousePosition();
    return {p.x, static_cast<float>(Screen::Height()) - p.y};
}

std::vector<Widget*> UIKit::WidgetsInDrawOrder()
{
    std::vector<Widget*> out;
    if (!Engine::Exists()) return out;
    // The widgets of the active tree in tree order, walked again only when the tree has changed (the
    // pointer asks every frame).
    static std::uint64_t s_TreeVersion = ~std::uint64_t(0);
    static const Engine* s_Engine = nullptr;
    static std::vector<Ref<Widget>> s_InTree;
    if (s_TreeVersion != GameObject::TreeVersion() || s_Engine != &Engine::Instance())
    {
        s_TreeVersion = GameObject::TreeVersion();
        s_Engine = &Engine::Instance();
        s_InTree.clear();
        for (Scene* scene : {&Engine::Instance().CurrentScene(), &Engine::Instance().PersistentScene()})
            for (GameObject* root : scene->Roots())
                for (Widget* w : root->GetComponentsInChildren<Widget>())
                    s_InTree.emplace_back(w);
    }
    for (const Ref<Widget>& ref : s_InTree)
        if (Widget* w = ref.Get(); w != nullptr && w->IsEnabled()) out.push_back(w);
    // Gui draws higher depths first; within a depth, in tree order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Widget* a, const Widget* b)
                     { return a->EffectiveDepth() > b->EffectiveDepth(); });
    return out;
}

Widget* UIKit::WidgetAt(glm::vec2 a_Point)
{
    const std::vector<Widget*> widgets = WidgetsInDrawOrder();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        if ((*it)->m_Interactable && (*it)->IsShown() && (*it)->HitTest(a_Point)) return *it;
    return nullptr;
}

Widget* UIKit::HoveredWidget()
{
    // Worked out once per input frame, on first use, so that every reader sees the same answer.
    static std::uint64_t s_Frame = ~std::uint64_t(0);
    static Ref<Widget> s_Hovered;
    const std::uint64_t frame = Input::Instance().FrameNumber();
    if (frame != s_Frame)
    {
        s_Frame = frame;
        const Input& in = Input::Instance();
        UpdateScheme();
        // Without a mouse over the window and with no finger down there is no pointer to hover.
        s_Hovered =
            (in.TouchCount() > 0 || s_Scheme != ControlScheme::Touch) ? WidgetAt(PointerPosition()) : nullptr;
    }
    return s_Hovered.Get();
}

void UIKit::UpdateScheme()
{
    // The scheme follows the device last used: a finger going down is touch, a mouse click or movement
    // the mouse (key and pad navigation switch to the controller scheme themselves).
    static glm::vec2 s_LastMouse{-1.0f};
    const Input& in = Input::Instance();
    bool began = false;
    for (const Touch& t : in.Touches())
        began = began || t.m_Phase == TouchPhase::Began;
    const glm::vec2 mouse = in.MousePosition();
    const bool mouseMoved = s_LastMouse.x >= 0.0f && mouse != s_LastMouse;
    if (began)
        s_Scheme = ControlScheme::Touch;
    else if (in.TouchCount() == 0 && (in.MousePressed(MouseButton::Left) || mouseMoved))
        s_Scheme = ControlScheme::Mouse;
    s_LastMouse = mouse;
}

GameObject* UIKit::HoveredObject()
{
    Widget* w = HoveredWidget();
    return w != nullptr ? &w->GetGameObject() : nullptr;
}

UIKit::RaisedBy::RaisedBy(UIToggle* a_Toggle) : m_PrevToggle(s_CurrentToggle), m_PrevSlider(s_CurrentSlider)
{
    s_CurrentToggle = a_Toggle;
}

UIKit::RaisedBy::RaisedBy(UISlider* a_Slider) : m_PrevToggle(s_CurrentToggle), m_PrevSlider(s_CurrentSlider)
{
    s_CurrentSlider = a_Slider;
}

UIKit::RaisedBy::~RaisedBy()
{
    s_CurrentToggle = m_PrevToggle;
    s_CurrentSlider = m_PrevSlider;
}

void UIKit::RunCustomInput()
{
    if (s_CustomInput) s_CustomInput();
}

void UIKit::Broadcast(std::string_view a_Message)
{
    if (!Engine::Exists()) return;
    for (GameObject* root : Engine::Instance().CurrentScene().Roots())
        root->BroadcastMessage(a_Message, {}, SendOptions::DontRequireReceiver);
}

float UIKit::Scale()
{
    const float byWindow = std::min(static_cast<float>(Screen::Width()) / 1280.0f,
                                    static_cast<float>(Screen::Height()) / 720.0f);
    // A small window on a dense screen still gets readable buttons.
    const float byDpi = Input::Instance().ScreenDpi() / 96.0f * 0.6f;
    return std::max({byWindow, byDpi, 0.4f});
}

void UIKit::Reset()
{
    s_Scheme = ControlScheme::Mouse;
    s_Selected = nullptr;
    s_CurrentToggle = nullptr;
    s_CurrentSlider = nullptr;
    s_ControllerTouch = UITouch{};
    s_CurrentTouch = nullptr;
}
} // namespace ff
