/*
 * Queues texture and label draws as commands while a pass is open, stamping each with the colour
 * and depth in force at the call, and hands the list over in drawing order when the pass ends. All
 * state is static, so one pass is open at a time; beginning another discards whatever is still
 * queued.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

namespace ff
{
void Gui::DrawTexture(const Rect& a_Rect, const std::shared_ptr<Texture>& a_Texture)
{
    if (!s_InPass) return;
    GuiCommand c;
    c.m_Kind = GuiCommand::Kind::Texture;
    c.m_Rect = a_Rect;
    c.m_Texture = a_Texture;
    c.m_Color = s_Color;
    c.m_Depth = s_Depth;
    s_Commands.push_back(std::move(c));
}

void Gui::Label(const Rect& a_Rect, std::string_view a_Text, const GuiStyle& a_Style)
{
    if (!s_InPass || a_Text.empty()) return;
    GuiCommand c;
    c.m_Kind = GuiCommand::Kind::Label;
    c.m_Rect = a_Rect;
    c.m_Text = std::string(a_Text);
    c.m_Style = a_Style;
    c.m_Color = s_Color;
    c.m_Depth = s_Depth;
    s_Commands.push_back(std::move(c));
}

// Without a measure function, "ab\ncde" at font size 10 has a longest line of 3 and 2 lines,
// giving 18 by 23.4 pixels.
glm::vec2 Gui::CalcSize(std::string_view a_Text, const GuiStyle& a_Style)
{
    if (s_Measure) return s_Measure(a_Text, a_Style);
    // Without font metrics: DejaVu Sans averages a little over half an em per character.
    size_t lines = 1 + static_cast<size_t>(std::count(a_Text.begin(), a_Text.end(), '\n'));
    size_t longest = 0, run = 0;
    for (char ch : a_Text)
    {
        if (ch == '\n')
            run = 0;
        else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) // count code points, not bytes
            longest = std::max(longest, ++run);
    }
    const float size = static_cast<float>(a_Style.m_FontSize);
    return {static_cast<float>(longest) * size * 0.6f, static_cast<float>(lines) * size * 1.17f};
}

void Gui::BeginPass()
{
    s_InPass = true;
    s_Color = Color{1, 1, 1, 1};
    s_Depth = 0;
    s_Commands.clear();
}

std::vector<GuiCommand> Gui::EndPass()
{
    s_InPass = false;
    std::vector<GuiCommand> out = std::move(s_Commands);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    s_Commands.clear();
    // The sort must be stable: a box drawn before its text at the same depth has to stay beneath
    // it.
    std::stable_sort(out.begin(), out.end(),
                     [](const GuiCommand& a, const GuiCommand& b) { return a.m_Depth > b.m_Depth; });
    return out;
}
} // namespace ff
