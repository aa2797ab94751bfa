#include "tutorials/HintCard.h"

#include "input/MappedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISkin.h"

#include <algorithm>
#include <cmath>

namespace ff
{
namespace
{
Color Faded(Color a_Color, float a_Alpha)
{
    a_Color.a *= a_Alpha;
    return a_Color;
}
} // namespace

std::vector<PromptLine> HintCard::CurrentLines() const
{
    return ExpandPrompt(m_Prompt, MappedInput::Instance(), UIKit::CurrentScheme());
}

std::string HintCard::CurrentText() const
{
    return PromptText(CurrentLines());
}

float HintCard::Presence() const
{
    return std::clamp(GetGameObject().GetTransform().LocalScale().x, 0.0f, 1.2f);
}

void HintCard::Draw(const Rect& a_Rect)
{
    const float presence = Presence();
    if (presence < 0.02f) return;
    const float alpha = std::min(1.0f, presence);
    const float scale = UIKit::Scale() * presence;

    // The card grows from its middle.
    const Rect card{a_Rect.x + a_Rect.width * (1.0f - presence) * 0.5f,
                    a_Rect.y + a_Rect.height * (1.0f - presence) * 0.5f, a_Rect.width * presence,
                    a_Rect.height * presence};
    if (m_DrawBackground) UISkin::DrawBox(card, Faded(m_Color, alpha));

    GuiStyle text;
    text.m_FontSize = std::max(6, static_cast<int>(std::lround(m_FontSize * scale)));
    text.m_TextColor = Faded(m_TextColor, alpha);
    text.m_Alignment = TextAnchor::MiddleLeft;
    GuiStyle key = text;
    key.m_TextColor = Faded(m_KeyTextColor, alpha);
    key.m_Bold = true;
    key.m_Alignment = TextAnchor::MiddleCenter;

    const std::vector<PromptLine> lines = CurrentLines();
    const float lineHeight = m_FontSize * 1.75f * scale;
    const float capPad = m_FontSize * 0.45f * scale;
    const float gap = m_FontSize * 0.3f * scale;
    float y = card.y + (card.height - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    for (const PromptLine& line : lines)
    {
        // Measure the line, then draw it centred.
        std::vector<float> widths;
        float total = 0.0f;
        for (const PromptPiece& piece : line)
        {
            float w = Gui::CalcSize(piece.m_Text, piece.m_IsKey ? key : text).x;
            if (piece.m_IsKey) w += 2.0f * capPad;
            widths.push_back(w);
            total += w + (piece.m_IsKey ? gap : 0.0f);
        }
        float x = card.x + (card.width - total) * 0.5f;
        for (size_t i = 0; i < line.size(); ++i)
        {
            const PromptPiece& piece = line[i];
            if (piece.m_IsKey)
            {
                const Rect cap{x + gap * 0.5f, y + lineHeight * 0.1f, widths[i], lineHeight * 0.8f};
                UISkin::DrawBox(cap, Faded(m_KeyColor, alpha));
                Gui::Label(cap, piece.m_Text, key);
                x += widths[i] + gap;
            }
            else
            {
                Gui::Label({x, y, widths[i], lineHeight}, piece.m_Text, text);
                x += widths[i];
            }
        }
        y += lineHeight;
    }
}
} // namespace ff
