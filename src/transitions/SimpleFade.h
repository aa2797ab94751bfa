// SimpleFade: a full-screen colour laid over everything, created on demand, that fades from the colour
// it shows to a target colour and then goes away (or stays, if its callback says so). It survives scene
// loads, so a fade can run across a scene change.
//
//     SimpleFade::StartAlphaFade({1, 1, 1, 1}, 0.7f, [] { return true; });  // fade to white and stay
//
// The fade advances by the fixed step length on every interface pass.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>

namespace ff
{
class SimpleFade : public Component
{
  public:
    using FinnishedAction = std::function<bool()>;

    // ---- fields
    std::shared_ptr<Texture> m_FadeTexture; // 1 x 1, holds the overlay colour
    Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
    Color m_TargetScreenOverlayColor{0, 0, 0, 0};
    int m_FadeGUIDepth = -1000; // in front of every other interface drawing
    float m_CurrentTime = 0.0f; // 0 ... 1
    float m_InverseFadeTime = 0.0f;
    FinnishedAction m_OnFadeFinish;

    // The fade of the run: the existing one, the first in the scenes, or a new object "SimpleFade".
    static SimpleFade& instance();
    static bool Exists() { return mInstance.Get() != nullptr; }

    static void StartAlphaFade(Color a_NewScreenOverlayColor, float a_FadeDuration);
    static void StartAlphaFade(Color a_NewScreenOverlayColor, float a_FadeDuration,
                               FinnishedAction a_OnFinnished);
    void SetScreenOverlayColor(Color a_NewScreenOverlayColor);
    void Die();

    // The colour the overlay shows now.
    Color ShownColor() const { return m_FadeTexture ? m_FadeTexture->GetPixel(0, 0) : Color{0, 0, 0, 0}; }

    void Awake() override;
    void OnGUI() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void Init();
    static inline Ref<SimpleFade> mInstance;
};
} // namespace ff
