// HintCard: a hint picture of the interface, a rounded card with a prompt in it (see BindingPrompt.h),
// the player's controls drawn as key caps. The prompt is read from the live action map every time the
// card is drawn, so it follows a remapping made while the hint is up. A player on a touch screen has no
// keys to press: the card then reads its touch prompt, when it has one.
//
// The card grows and fades with its object's local scale (x): 0 hides it, 1 is its full size. Its clips
// drive that scale: a ClipPlayer cued by HintCue, or an Animator whose "end" plays it out.
#pragma once

#include "platform/ui/Widget.h"
#include "tutorials/BindingPrompt.h"

#include <string>
#include <vector>

namespace ff
{
class HintCard : public Widget
{
  public:
    std::string m_Prompt;                            // see BindingPrompt.h
    std::string m_TouchPrompt;                       // while the player uses touch (empty: m_Prompt)
    float m_FontSize = 22.0f;                        // layout units
    Color m_TextColor{0.22f, 0.17f, 0.14f, 1.0f};    // the kit's ink
    Color m_KeyColor{1.0f, 0.98f, 0.92f, 1.0f};      // key caps
    Color m_KeyTextColor{0.30f, 0.22f, 0.45f, 1.0f}; // their labels

    HintCard() { m_Interactable = false; }

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        Widget::Describe(b);
        b.Field("m_Prompt", &HintCard::m_Prompt);
        b.Field("m_TouchPrompt", &HintCard::m_TouchPrompt);
        b.Field("m_FontSize", &HintCard::m_FontSize);
        b.Field("m_TextColor", &HintCard::m_TextColor);
        b.Field("m_KeyColor", &HintCard::m_KeyColor);
        b.Field("m_KeyTextColor", &HintCard::m_KeyTextColor);
    }

    // The prompt as it reads now, key caps in brackets.
    std::string CurrentText() const;
    // How much of the card shows: its object's local scale x, clamped to 0 ... 1.2.
    float Presence() const;

  protected:
    void Draw(const Rect& a_Rect) override;

  private:
    std::vector<PromptLine> CurrentLines() const;
};
} // namespace ff
