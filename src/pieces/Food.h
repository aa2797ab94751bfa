// Food: a fruit on the grid. A snake whose head enters the fruit's cell marks it eaten (Eat); in its
// next frame the fruit tells its listeners, shows its eaten effects, makes the snake grow, leaves the
// grid and destroys itself. Until then it holds the step open.
//
// The fruit writes no snapshot record of its own: its object's TransformSaver brings it back on undo.
// A child carries the FruitLegacyController that plays its clips; the spawn clip ends by sending
// "SpawnEffect" up to the fruit, which shows its appearance effects once in its life.
//
// Effect fields are template paths; an empty one spawns nothing.
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/render/Color.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <cstdint>
#include <string>

namespace ff
{
class Food : public Component, public IIsResolved, public IEnterableByMover, public ISpawnsAtStart
{
  public:
    // ---- nested types
    using DEaten = Event<GameObject*>; // a_Snake: the eater's scene object

    // 8-bit channels, as the level gives the tint.
    struct Color32
    {
        uint8_t r = 255, g = 255, b = 255, a = 255;
        bool operator==(const Color32&) const = default;
        Color ToColor() const { return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    };

    static constexpr float kBurstLifetime = 3.0f; // seconds the eaten burst stays

    // ---- fields, in declared order
    Ref<GameObject> m_ToEat; // the snake that has eaten this fruit and is still to be served
    std::string m_SpawnFX;
    Ref<GameObject> m_SpawnFX_i;
    std::string m_SpawnFXCircle; // a ring
    Ref<GameObject> m_SpawnFXCircle_i;
    std::string m_EatenFX; // the trail, flying to the goal
    Ref<GameObject> m_EatenFX_i;
    std::string m_EatenInitialBurstFX;
    Ref<GameObject> m_EatenInitialBurstFX_i;
    Color32 m_FruitColorForFX; // tint of the effects
    DEaten m_EatCallback;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_SpawnFX", &Food::m_SpawnFX);
        b.Field("m_SpawnFXCircle", &Food::m_SpawnFXCircle);
        b.Field("m_EatenFX", &Food::m_EatenFX);
        b.Field("m_EatenInitialBurstFX", &Food::m_EatenInitialBurstFX);
        b.Field("m_FruitColorForFX", &Food::m_FruitColorForFX);
        b.Message("SpawnEffect", &Food::SpawnEffect);
    }

    // ---- engine callbacks
    void Update() override; // serves the eater

    // ---- operations
    void Eat(GameObject* a_Snake); // the snake whose head entered the fruit's cell
    bool IsResolved() override { return m_ToEat.IsNone(); }
    bool MoverMayEnter(GameObject*) override { return true; } // the head that enters eats it
    void StartSpawn() override;                               // the clip child's spawn
    void SkipSpawn() override;                                // straight to the idle clip
    void SpawnEffect();                                       // the appearance effects, at most once
    void SpawnInitialBurstEffect();
    void SpawnTrailEffect();

  private:
    GameObject* SpawnHere(const std::string& a_Template) const;
    void Tint(GameObject* a_Instance) const;

    // The instance refs read as none once an effect has ended on its own; this keeps the appearance
    // to once in the fruit's life all the same.
    bool m_SpawnEffectShown = false;
};

// In data a tint is [r, g, b, a] of 0..255.
void to_json(nlohmann::json& a_Json, const Food::Color32& a_Color);
void from_json(const nlohmann::json& a_Json, Food::Color32& a_Color);
} // namespace ff
