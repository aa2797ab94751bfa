/*
 * Draws one overlay colour across the whole screen and blends it towards a target. StartAlphaFade
 * works on the object that instance() finds or creates and stores the start colour, target, speed
 * and callback there. OnGUI then moves m_CurrentTime from 0 to 1, drawing a blend on each pass,
 * and asks the callback whether the overlay stays once 1 is reached. The 1 x 1 texture is both
 * what is drawn and the record of the colour on show.
 */
#include "transitions/SimpleFade.h"

#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Gui.h"

#include <algorithm>

namespace ff
{
namespace
{
Color Lerp(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

SimpleFade& SimpleFade::instance()
{
    if (SimpleFade* f = mInstance.Get()) return *f;
    if (Engine::Exists())
        for (Scene* scene : {&Engine::Instance().CurrentScene(), &Engine::Instance().PersistentScene()})
            for (GameObject* root : scene->Roots())
                if (auto* found = root->GetComponentInChildren<SimpleFade>())
                {
                    // Init rather than waiting for Awake, so that a component whose Awake has not
                    // run yet is registered now and the next call returns at the first line.
                    if (mInstance.Get() == nullptr) found->Init();
                    return *found;
                }
    GameObject* object = GameObject::Create("SimpleFade");
    return *object->AddComponent<SimpleFade>(); // Awake makes it the instance
}

void SimpleFade::Awake()
{
    if (mInstance.Get() == nullptr) Init();
}

void SimpleFade::Init()
{
    mInstance = this;
    m_FadeTexture = Texture::Create(1, 1);
    SetScreenOverlayColor(m_CurrentScreenOverlayColor);
    // Only an object without a parent is kept across scene loads; one placed under another object
    // shares its parent's fate.
    if (Engine::Exists() && GetGameObject().Parent() == nullptr)
        Engine::Instance().DontDestroyOnLoad(&GetGameObject());
}

void SimpleFade::StartAlphaFade(Color a_NewScreenOverlayColor, float a_FadeDuration)
{
    StartAlphaFade(a_NewScreenOverlayColor, a_FadeDuration, nullptr);
}

void SimpleFade::StartAlphaFade(Color a_NewScreenOverlayColor, float a_FadeDuration,
                                FinnishedAction a_OnFinnished)
{
    SimpleFade& f = instance();
    // Replaces the callback of a fade still running, which is then dropped without being called.
    f.m_OnFadeFinish = std::move(a_OnFinnished);
    // Starting from the colour on show avoids a jump when a fade is interrupted: one halfway from
    // alpha 0 to 1 continues from about 0.5.
    f.m_CurrentScreenOverlayColor = f.ShownColor();
    f.m_TargetScreenOverlayColor = a_NewScreenOverlayColor;
    // A fade of no length is over at once rather than dividing by zero.
    f.m_InverseFadeTime = a_FadeDuration > 0.0f ? 1.0f / a_FadeDuration : 1.0e6f;
    f.m_CurrentTime = 0.0f;
}

void SimpleFade::SetScreenOverlayColor(Color a_NewScreenOverlayColor)
{
    if (!m_FadeTexture) m_FadeTexture = Texture::Create(1, 1);
    m_FadeTexture->SetPixel(0, 0, a_NewScreenOverlayColor);
    Gui::SetDepth(m_FadeGUIDepth);
    Gui::DrawTexture({-10.0f, -10.0f, static_cast<float>(Screen::Width()) + 20.0f,
                      static_cast<float>(Screen::Height()) + 20.0f},
                     m_FadeTexture);
}

void SimpleFade::OnGUI()
{
    if (m_CurrentTime != 1.0f)
    {
        // The clamp lands on exactly 1.0, which the comparison above relies on. With a duration of
        // 0.5 and a step of 0.02, each pass adds 0.04.
        m_CurrentTime = std::min(1.0f, m_CurrentTime + Time::FixedDeltaTime() * m_InverseFadeTime);
        SetScreenOverlayColor(Lerp(m_CurrentScreenOverlayColor, m_TargetScreenOverlayColor, m_CurrentTime));
    }
    else
    {
        SetScreenOverlayColor(m_TargetScreenOverlayColor);
        // A callback that returns true keeps the overlay and is asked again on every later pass;
        // none, or false, removes it.
        if (!m_OnFadeFinish || !m_OnFadeFinish()) Die();
    }
}

void SimpleFade::Die()
{
    // Cleared before the destruction, so Exists() is false as soon as Die returns.
    if (mInstance.Get() == this) mInstance = nullptr;
    GameObject::Destroy(&GetGameObject());
}

void SimpleFade::OnApplicationQuit()
{
    mInstance = nullptr;
}

void SimpleFade::OnDestroy()
{
    if (mInstance.Get() == this) mInstance = nullptr;
}
} // namespace ff
