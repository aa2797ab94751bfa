/*
 * Plays the fruit's spawn, idle and poke clips. StartSpawn launches a routine that starts the
 * spawn clip, hands the return to idle to a second routine and later reports "SpawnEffect"
 * upwards; Hurry cuts all of this short.
 */
#include "pieces/FruitLegacyController.h"

#include "pieces/PieceAnimation.h"
#include "platform/scene/GameObject.h"

namespace ff
{
void FruitLegacyController::Awake()
{
    PieceAnimation::MakeAdditive(&GetGameObject(), clicked1Name, 1);
    PieceAnimation::MakeAdditive(&GetGameObject(), clicked2Name, 1);
}

void FruitLegacyController::Update()
{
    curIdleTime = PieceAnimation::Time(&GetGameObject(), fruitsIdleName);
}

void FruitLegacyController::StartSpawn()
{
    m_SpawnStarted = true;
    StartRoutine(DelayedSpawnFX(kSpawnFXDelay));
}

Routine FruitLegacyController::DelayedSpawnFX(float a_WaitTime)
{
    co_await WaitForSeconds{kSpawnStartDelay};
    GameObject* self = &GetGameObject();
    PieceAnimation::CrossFade(self, spawnStateName, 0.0f);
    // Runs beside this routine, so the fade to idle and the effect message keep separate timings.
    StartRoutine(ResetAnim(PieceAnimation::Length(self, spawnStateName), fruitsIdleName));
    co_await WaitForSeconds{a_WaitTime};
    GetGameObject().SendMessageUpwards("SpawnEffect", {}, SendOptions::DontRequireReceiver);
}

// The name is taken by value so that the coroutine keeps its own copy across the wait.
Routine FruitLegacyController::ResetAnim(float a_WaitTime, std::string a_Name)
{
    // Starts the fade early so it ends with the clip: a 1 s clip and a 0.2 s fade would wait 0.8
    // s.
    co_await WaitForSeconds{a_WaitTime - kIdleFade};
    PieceAnimation::CrossFade(&GetGameObject(), a_Name, kIdleFade);
}

void FruitLegacyController::Hurry(float a_OldTime)
{
    m_Hurried = true;
    // Must precede Play, or a pending routine could still start the spawn clip over the idle one.
    StopAllRoutines();
    GameObject* self = &GetGameObject();
    PieceAnimation::Play(self, fruitsIdleName);
    PieceAnimation::SetTime(self, fruitsIdleName, a_OldTime);
    PieceAnimation::Sample(self);
}

void FruitLegacyController::Clicked()
{
    GameObject* self = &GetGameObject();
    // The first poke still playing: the second one instead.
    if (PieceAnimation::NormalizedTime(self, clicked1Name) > 0.1f)
        PieceAnimation::CrossFade(self, clicked2Name, 0.3f);
    else
        PieceAnimation::CrossFade(self, clicked1Name, 0.3f);
}
} // namespace ff
