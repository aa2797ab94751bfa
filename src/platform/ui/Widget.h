// Widget: the base of every component of the widget kit. A widget has a rectangle on the interface,
// laid out from data, links for key / pad navigation, and answers the kit's messages:
//   "OnClick"         clicked (pointer released over it, or the accept action on the selected widget)
//   "OnPress" (bool)  pressed down / let go
//   "OnKey" (int)     an arrow key (Key code) while selected: follows the navigation links
//   "Refresh"         the kit's broadcast: pick up values again (labels, toggles)
//
// Layout: the rectangle is placed inside the nearest ancestor widget's rectangle, or the screen:
//   position = parent corner + m_Anchor x parent size + m_Offset x scale - m_Pivot x size
//   size     = m_Size x scale        (scale: UIKit::Scale(), layouts are written for 1280 x 720)
// or, with m_Stretch, the parent's rectangle itself.
// with the interface's top-left origin and y down. Widgets are drawn by m_Depth (higher first, as Gui
// does), ties in tree order; the pointer meets the topmost.
//
// An operation bound to a widget is an object and a message name: {"target": "path", "method": "Undo"},
// the path as for any reference of a template ("" is the template's root). Calling it sends the message
// to the target, which must answer it.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace ff
{
class UIScrollPanel;

struct UIOperation
{
    Ref<GameObject> m_Target;
    std::string m_Method;
};
// Calls each operation in order.
void CallOperations(const std::vector<UIOperation>& a_Operations);

class Widget : public Component
{
  public:
    // ---- layout (layout units; see above)
    glm::vec2 m_Anchor{0.0f, 0.0f};
    glm::vec2 m_Offset{0.0f, 0.0f};
    glm::vec2 m_Size{100.0f, 40.0f};
    glm::vec2 m_Pivot{0.0f, 0.0f};
    int m_Depth = 0;
    bool m_Stretch = false; // fill the parent's rectangle (or the screen) instead
    // ---- behaviour
    bool m_Interactable = true; // takes the pointer and the selection
    bool m_TouchOnly = false;   // shown and usable only while the touch scheme is in use
    bool m_DrawBackground = true;
    Color m_Color{0.98f, 0.93f, 0.80f, 0.95f};
    // ---- key / pad navigation
    Ref<GameObject> m_Up, m_Down, m_Left, m_Right;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Anchor", &Widget::m_Anchor);
        b.Field("m_Offset", &Widget::m_Offset);
        b.Field("m_Size", &Widget::m_Size);
        b.Field("m_Pivot", &Widget::m_Pivot);
        b.Field("m_Depth", &Widget::m_Depth);
        b.Field("m_Stretch", &Widget::m_Stretch);
        b.Field("m_Interactable", &Widget::m_Interactable);
        b.Field("m_TouchOnly", &Widget::m_TouchOnly);
        b.Field("m_DrawBackground", &Widget::m_DrawBackground);
        b.Field("m_Color", &Widget::m_Color);
        b.Field("m_Up", &Widget::m_Up);
        b.Field("m_Down", &Widget::m_Down);
        b.Field("m_Left", &Widget::m_Left);
        b.Field("m_Right", &Widget::m_Right);
        b.Message("OnClick", &Widget::OnClick);
        b.Message("OnPress", &Widget::OnPress);
        b.Message("OnKey", &Widget::KeyMessage);
        b.Message("Refresh", &Widget::Refresh);
    }

    // ---- messages (override to react)
    virtual void OnClick() {}
    virtual void OnPress(bool /*a_Down*/) {}
    // An arrow key while selected; true when the widget used it. The base follows the links.
    virtual bool OnKey(int a_Key);
    virtual void Refresh() {}
    // The pointer moved to a_Point while this widget is held down (sliders drag).
    virtual void OnDrag(glm::vec2 /*a_Point*/) {}

    // ---- layout and state
    Rect ScreenRect() const;
    // Whether the point hits the widget (an open list also hits its items).
    virtual bool HitTest(glm::vec2 a_Point) const;
    bool IsShown() const;     // active, enabled, not hidden by the scheme or clipped away by a scroll panel
    bool IsAvailable() const; // as IsShown, but a widget scrolled out of view counts (it can be scrolled to)
    bool IsSelected() const;
    bool IsHovered() const;
    bool IsHeld() const { return m_Held; }
    virtual int EffectiveDepth() const { return m_Depth; } // the depth the pointer meets it at
    UIScrollPanel* ScrollPanel() const;                    // the scroll panel this widget lies in, if any

    // ---- engine callbacks
    void OnGUI() override;
    void OnDisable() override;

  protected:
    // Draws the widget (the base draws the background box and the selection ring).
    virtual void Draw(const Rect& a_Rect);
    // The colour of the background for the widget's state.
    Color StateColor() const;

  private:
    friend class UICamera;
    void KeyMessage(int a_Key) { OnKey(a_Key); }
    bool m_Held = false;
};

namespace detail
{
template <> struct FieldCodec<UIOperation>
{
    static void Load(UIOperation& a_Field, const nlohmann::json& a_Json, LoadContext& a_Ctx)
    {
        a_Field.m_Method = a_Json.value("method", std::string());
        FieldCodec<Ref<GameObject>>::Load(a_Field.m_Target, a_Json.value("target", nlohmann::json(nullptr)),
                                          a_Ctx);
    }
    static nlohmann::json Save(const UIOperation& a_Field)
    {
        return {{"target", FieldCodec<Ref<GameObject>>::Save(a_Field.m_Target)},
                {"method", a_Field.m_Method}};
    }
    static void Copy(const UIOperation& a_From, UIOperation& a_To, CopyContext& a_Ctx)
    {
        a_To.m_Method = a_From.m_Method;
        FieldCodec<Ref<GameObject>>::Copy(a_From.m_Target, a_To.m_Target, a_Ctx);
    }
};
template <> struct FieldCodec<std::vector<UIOperation>>
{
    static void Load(std::vector<UIOperation>& a_Field, const nlohmann::json& a_Json, LoadContext& a_Ctx)
    {
        a_Field.assign(a_Json.size(), UIOperation());
        for (size_t i = 0; i < a_Json.size(); ++i)
            FieldCodec<UIOperation>::Load(a_Field[i], a_Json[i], a_Ctx);
    }
    static nlohmann::json Save(const std::vector<UIOperation>& a_Field)
    {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& op : a_Field)
            j.push_back(FieldCodec<UIOperation>::Save(op));
        return j;
    }
    static void Copy(const std::vector<UIOperation>& a_From, std::vector<UIOperation>& a_To,
                     CopyContext& a_Ctx)
    {
        a_To.assign(a_From.size(), UIOperation());
        for (size_t i = 0; i < a_From.size(); ++i)
            FieldCodec<UIOperation>::Copy(a_From[i], a_To[i], a_Ctx);
    }
};
} // namespace detail
} // namespace ff
