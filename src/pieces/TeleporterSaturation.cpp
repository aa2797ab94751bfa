/*
 * Eases two material floats towards targets that Open and Close set. Awake starts the current
 * values at the targets, so nothing fades in at the beginning. After that each Update moves them
 * part of the way and writes them to the materials, so a change of target shows from the next
 * update on.
 */
#include "pieces/TeleporterSaturation.h"

#include "platform/render/Material.h"
#include "platform/render/Renderers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <algorithm>

namespace ff
{
namespace
{
float Lerp(float a_From, float a_To, float a_T)
{
    return a_From + (a_To - a_From) * std::clamp(a_T, 0.0f, 1.0f);
}
} // namespace

void TeleporterSaturation::Awake()
{
    teleporterMat = targetMesh;
    curSaturation = saturation;
    curValue = value;
}

void TeleporterSaturation::Update()
{
    float t = changeSpeed * Time::DeltaTime();
    // With changeSpeed 1 and a frame of 0.1 s, t is 0.1 and a fade from 1 to 0 goes 0.9, 0.81 and
    // so on; a t of 1 or more lands on the target.
    curSaturation = Lerp(curSaturation, saturation, t);
    curValue = Lerp(curValue, value, t);
    GameObject* target = teleporterMat.Get();
    if (target == nullptr) return;
    for (Renderer* renderer : target->GetComponentsInChildren<Renderer>(true))
        for (Material* material : renderer->GetMaterials())
        {
            if (material == nullptr) continue;
            material->SetFloat("_Sat", curSaturation);
            material->SetFloat("_Val", curValue);
        }
}

void TeleporterSaturation::Open()
{
    saturation = 1.0f;
    value = 1.0f;
    curWeight = 1.0f;
}

void TeleporterSaturation::Close()
{
    saturation = 0.0f;
    value = 1.5f;
    curWeight = 2.0f;
}
} // namespace ff
