/*
 * Draws a prompt as centred lines of text and key caps on a card that scales and fades with its
 * object. Draw takes its lines from CurrentLines, which picks the prompt for the control scheme in
 * use and expands it afresh on each call. It then works in two passes: the first measures every
 * piece, and the second places the pieces using those widths. Presence drives both the size and
 * the opacity, and CurrentText gives the same lines as a string.
 */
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
    const ControlScheme scheme = UIKit::CurrentScheme();
    const std::string& prompt =
        scheme == ControlScheme::Touch && !m_TouchPrompt.empty() ? m_TouchPrompt : m_Prompt;
    return ExpandPrompt(prompt, MappedInput::Instance(), scheme);
}

std::string HintCard::CurrentText() const
{
    return PromptText(CurrentLines());
}

float HintCard::Presence() const
{
    // The range goes past 1 so that a clip can overshoot: at 1.2 the card is a fifth larger, while
    // Draw holds the opacity at 1.
    return std::clamp(GetGameObject().GetTransform().LocalScale().x, 0.0f, 1.2f);
}

void HintCard::Draw(const Rect& a_Rect)
{
    const float presence = Presence();
    // Skips the work for a card that is practically hidden, and keeps the divisions by presence
    // below well away from zero.
    if (presence < 0.02f) return;
    const float alpha = std::min(1.0f, presence);
    const float scale = UIKit::Scale() * presence;

    GuiStyle text;
    // Never below 6, however small the card: size 22 at interface scale 1 and presence 0.1 would
    // round to 2.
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

    // Measure every line first: the card is as wide as its longest line (at most its rectangle).
    std::vector<std::vector<float>> widths(lines.size());
    std::vector<float> totals(lines.size(), 0.0f);
    float widest = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        for (const PromptPiece& piece : lines[l])
        {
            float w = Gui::CalcSize(piece.m_Text, piece.m_IsKey ? key : text).x;
            if (piece.m_IsKey) w += 2.0f * capPad;
            widths[l].push_back(w);
            // Has to match how far x advances in the drawing loop, or the lines would sit off
            // centre.
            totals[l] += w + (piece.m_IsKey ? gap : 0.0f);
        }
        widest = std::max(widest, totals[l]);
    }
    // The widths were measured at the current presence, so dividing by it gives the full-size
    // width. With font size 22, interface scale 1 and presence 0.5, a widest line of 200 becomes
    // 400 + 52.8 = 452.8, drawn 226.4 wide. The first operand keeps the drawn card within a_Rect.
    const float fullWidth = std::min(a_Rect.width / std::max(presence, 0.01f),
                                     widest / std::max(presence, 0.01f) + 2.4f * m_FontSize * UIKit::Scale());

    // The card grows from its middle.
    const float width = fullWidth * presence, height = a_Rect.height * presence;
    const Rect card{a_Rect.x + (a_Rect.width - width) * 0.5f, a_Rect.y + (a_Rect.height - height) * 0.5f,
                    width, height};
    if (m_DrawBackground) UISkin::DrawBox(card, Faded(m_Color, alpha));

    float y = card.y + (card.height - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const PromptLine& line = lines[l];
        float x = card.x + (card.width - totals[l]) * 0.5f;
        for (size_t i = 0; i < line.size(); ++i)
        {
            const PromptPiece& piece = line[i];
            if (piece.m_IsKey)
            {
                // Half the gap goes before the cap and the other half after it, together the one
                // gap counted in totals.
                const Rect cap{x + gap * 0.5f, y + lineHeight * 0.1f, widths[l][i], lineHeight * 0.8f};
                UISkin::DrawBox(cap, Faded(m_KeyColor, alpha));
                Gui::Label(cap, piece.m_Text, key);
                x += widths[l][i] + gap;
            }
            else
            {
                Gui::Label({x, y, widths[l][i], lineHeight}, piece.m_Text, text);
                x += widths[l][i];
            }
        }
        y += lineHeight;
    }
}
} // namespace ff
