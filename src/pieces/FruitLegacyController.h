// FruitLegacyController: plays a fruit's clips on the clip player of its object (a child of the
// fruit): the spawn when the grid's spawn timer reaches the fruit, the idle clip after it or at once
// after a snapshot load, and the pokes when the player taps the fruit.
//
// The spawn ends by sending "SpawnEffect" up to the fruit (no receiver required).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <string>

namespace ff
{
class FruitLegacyController : public Component
{
  public:
    static constexpr float kSpawnFXDelay = 0.25f;   // from the spawn clip's start to "SpawnEffect"
    static constexpr float kSpawnStartDelay = 0.2f; // from StartSpawn to the spawn clip
    static constexpr float kIdleFade = 0.5f; // the idle clip takes over this long before the spawn ends

    // ---- fields, in declared order (clip names may be overridden by the level)
    std::string startStateName = "fruits_spawn_start"; // looked up, never started here
    std::string spawnStateName = "fruits_spawn";
    std::string fruitsIdleName = "fruits_idle";
    std::string clicked1Name = "fruits_poked_add";
    std::string clicked2Name = "fruits_poked2_add";
    float curIdleTime = 0.0f; // the idle clip's current time, refreshed every frame

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("startStateName", &FruitLegacyController::startStateName);
        b.Field("spawnStateName", &FruitLegacyController::spawnStateName);
        b.Field("fruitsIdleName", &FruitLegacyController::fruitsIdleName);
        b.Field("clicked1Name", &FruitLegacyController::clicked1Name);
        b.Field("clicked2Name", &FruitLegacyController::clicked2Name);
        b.Message("Clicked", &FruitLegacyController::Clicked);
    }

    // ---- engine callbacks
    void Awake() override; // the poke clips go additive on layer 1
    void Update() override;

    // ---- operations
    void StartSpawn();           // the grid's spawn timer
    void Hurry(float a_OldTime); // skip to the idle clip at a_OldTime (after a snapshot load: 0)
    void Clicked();              // a tap on the fruit
    bool SpawnStarted() const { return m_SpawnStarted; }
    bool Hurried() const { return m_Hurried; }

    // ---- routines
    Routine DelayedSpawnFX(float a_WaitTime);
    Routine ResetAnim(float a_WaitTime, std::string a_Name);

  private:
    bool m_SpawnStarted = false;
    bool m_Hurried = false;
};
} // namespace ff
