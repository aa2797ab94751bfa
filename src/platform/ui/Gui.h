// Gui: immediate-mode drawing of textures and text labels for the interface pass.
//
// Components draw from their OnGUI() callback; the backend runs the pass once per rendered frame
// (Gui::BeginPass, Engine::RenderInterfacePass, Gui::EndPass) and draws the collected commands over
// the scene.
//
// Coordinates are screen pixels with the origin at the TOP-LEFT corner and y pointing down, as
// interface layouts are written (Input's y-up mouse is at Gui y = Screen::Height() - mouse y).
// Commands are drawn by depth, higher depth first (lower depth lies on top), ties in the order drawn.
// The colour and the depth go back to white and 0 at the start of every pass.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ff
{
enum class TextAnchor : uint8_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GuiStyle
{
    int m_FontSize = 16; // pixels
    Color m_TextColor{1, 1, 1, 1};
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_WordWrap = false; // wrap at the rectangle's width
    bool m_Bold = false;
};

struct GuiCommand
{
    enum class Kind : uint8_t
    {
        Texture,
        Label
    };
    Kind m_Kind = Kind::Texture;
    Rect m_Rect;
    std::shared_ptr<Texture> m_Texture; // Texture commands
    std::string m_Text;                 // Label commands
    GuiStyle m_Style;
    Color m_Color{1, 1, 1, 1}; // Gui colour at the time of the call (multiplies texture and text)
    int m_Depth = 0;
};

class Gui
{
  public:
    // ---- drawing (outside a pass these are ignored)
    // The texture stretched over the rectangle; a null texture draws a plain rectangle of the Gui colour.
    static void DrawTexture(const Rect& a_Rect, const std::shared_ptr<Texture>& a_Texture);
    static void Label(const Rect& a_Rect, std::string_view a_Text, const GuiStyle& a_Style = {});

    // ---- state for the calls that follow
    static Color GetColor() { return s_Color; }
    static void SetColor(Color a_Color) { s_Color = a_Color; }
    static int Depth() { return s_Depth; }
    static void SetDepth(int a_Depth) { s_Depth = a_Depth; }

    // Size in pixels of a text in a style (the backend's font metrics; an estimate without a backend).
    static glm::vec2 CalcSize(std::string_view a_Text, const GuiStyle& a_Style = {});
    using TextMeasure = std::function<glm::vec2(std::string_view, const GuiStyle&)>;
    static void SetTextMeasure(TextMeasure a_Measure) { s_Measure = std::move(a_Measure); }

    // ---- the pass (backend)
    static void BeginPass();
    // The commands of the pass, in drawing order.
    static std::vector<GuiCommand> EndPass();
    static bool InPass() { return s_InPass; }

  private:
    static inline bool s_InPass = false;
    static inline Color s_Color{1, 1, 1, 1};
    static inline int s_Depth = 0;
    static inline std::vector<GuiCommand> s_Commands;
    static inline TextMeasure s_Measure;
};
} // namespace ff
