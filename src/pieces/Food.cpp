/*
 * Eating takes two steps: Eat only stores the snake in m_ToEat, and the next Update does the work
 * and clears it, which is what IsResolved watches. The effect methods share one pattern: spawn a
 * template at the fruit, keep a reference to the instance and tint it. That reference also serves
 * as a guard, since a method spawns nothing while its earlier instance still exists.
 */
#include "pieces/Food.h"

#include "grid/GridLogic.h"
#include "pieces/FruitLegacyController.h"
#include "pieces/PieceEffects.h"
#include "pieces/Snake.h"
#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void to_json(nlohmann::json& a_Json, const Food::Color32& a_Color)
{
    a_Json = nlohmann::json::array({a_Color.r, a_Color.g, a_Color.b, a_Color.a});
}

void from_json(const nlohmann::json& a_Json, Food::Color32& a_Color)
{
    // The size is checked before indexing because reading past the end of a const JSON array is
    // undefined.
    if (!a_Json.is_array() || a_Json.size() != 4)
        throw nlohmann::json::type_error::create(302, "a fruit tint is [r, g, b, a] of 0..255", &a_Json);
    a_Color.r = a_Json[0].get<uint8_t>();
    a_Color.g = a_Json[1].get<uint8_t>();
    a_Color.b = a_Json[2].get<uint8_t>();
    a_Color.a = a_Json[3].get<uint8_t>();
}

void Food::Eat(GameObject* a_Snake)
{
    m_ToEat = a_Snake;
}

void Food::Update()
{
    // Null in every frame before Eat, and also if the snake was destroyed in the meantime; the
    // fruit then stays on the grid uneaten.
    GameObject* eater = m_ToEat.Get();
    if (eater == nullptr) return;
    // Listeners run first, while the fruit is still registered in the grid and its object is
    // intact.
    if (m_EatCallback.HasHandlers()) m_EatCallback.Invoke(eater);
    SpawnInitialBurstEffect();
    SpawnTrailEffect();
    if (Snake* snake = eater->GetComponent<Snake>()) snake->Grow();
    GameObject& self = GetGameObject();
    if (GameObject* parent = self.Parent())
        if (GridLogic* grid = parent->GetComponent<GridLogic>(); grid != nullptr && grid->IsRegistered(&self))
            grid->Remove(&self);
    // Cleared only after the snake has been told to grow and the fruit has left the grid, because
    // this makes IsResolved true and lets the step go on.
    m_ToEat = nullptr;
    GameObject::Destroy(&self);
}

void Food::StartSpawn()
{
    if (auto* anim = GetGameObject().GetComponentInChildren<FruitLegacyController>(true)) anim->StartSpawn();
}

void Food::SkipSpawn()
{
    // Hurry stops the running spawn routines, so a "SpawnEffect" message not yet sent is dropped
    // and the appearance effects do not show.
    if (auto* anim = GetGameObject().GetComponentInChildren<FruitLegacyController>(true)) anim->Hurry(0.0f);
}

GameObject* Food::SpawnHere(const std::string& a_Template) const
{
    return PieceEffects::Spawn(a_Template, GetTransform().Position());
}

void Food::Tint(GameObject* a_Instance) const
{
    // The "_TintColor" of every renderer's material in the instance takes the fruit's colour.
    if (a_Instance == nullptr) return;
    // Channels are scaled from 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
    const Color tint = m_FruitColorForFX.ToColor();
    for (Renderer* renderer : a_Instance->GetComponentsInChildren<Renderer>(true))
        for (Material* material : renderer->GetMaterials())
            if (material != nullptr) material->SetColor("_TintColor", tint);
}

void Food::SpawnInitialBurstEffect()
{
    if (m_EatenInitialBurstFX.empty() || !m_EatenInitialBurstFX_i.IsNone()) return;
    GameObject* burst = SpawnHere(m_EatenInitialBurstFX);
    m_EatenInitialBurstFX_i = burst;
    if (burst == nullptr) return;
    Tint(burst);
    PieceEffects::DestroyLater(burst, kBurstLifetime);
}

void Food::SpawnTrailEffect()
{
    // The trail is not destroyed here: one that flies to the goal destroys itself when it arrives.
    if (m_EatenFX.empty() || !m_EatenFX_i.IsNone()) return;
    GameObject* trail = SpawnHere(m_EatenFX);
    m_EatenFX_i = trail;
    if (trail != nullptr) Tint(trail);
}

void Food::SpawnEffect()
{
    // Both templates must be set, or neither effect appears. The flag is set after this test, so a
    // call that is turned away does not use up the one showing.
    if (m_SpawnFX.empty() || !m_SpawnFX_i.IsNone() || m_SpawnFXCircle.empty() || m_SpawnEffectShown) return;
    m_SpawnEffectShown = true;
    GameObject* circle = SpawnHere(m_SpawnFXCircle);
    m_SpawnFXCircle_i = circle;
    if (circle != nullptr) Tint(circle);
    GameObject* spawn = SpawnHere(m_SpawnFX);
    m_SpawnFX_i = spawn;
    if (spawn != nullptr) Tint(spawn);
}
} // namespace ff
