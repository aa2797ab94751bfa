/*
 * Shows the bird-switching hint until the player swaps birds, and records it as completed when a
 * level is finished. Awake checks the saved flag, cues the hint and subscribes to the camera and
 * the grid. Swapping only hides the hint; SetCompleted is what stops it from appearing again.
 */
#include "tutorials/SwitchBirdTutorial.h"

#include "camera/GameCameraMovement.h"
#include "grid/GridLogic.h"
#include "persistence/SaveStateManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "tutorials/HintSupport.h"

namespace ff
{
void SwitchBirdTutorial::Awake()
{
    GameObject& self = GetGameObject();
    anims = HintSupport::ClipPlayersOf(&self);
    SaveStateManager& store = SaveStateManager::Instance();
    // The key's presence decides, not its value. This return leaves m_Camera and m_GL unset, so
    // Unsubscribe later finds nothing to do.
    if (store.m_ValMap.count(kCompletedKey) != 0)
    {
        self.SetActive(false);
        return;
    }
    // The argument is the delay in seconds. A swap within that second makes HintCue cancel the
    // waiting spawn.
    HintSupport::CueEach(anims, "SpawnDelayed", 1.0f);

    GameObject* cameraObject = Engine::Instance().Find("GameCamera");
    GameCameraMovement* camera =
        cameraObject != nullptr ? cameraObject->GetComponent<GameCameraMovement>() : nullptr;
    m_Camera = camera;
    if (camera != nullptr) camera->SwappedBird.Add(this, &SwitchBirdTutorial::DoDespawn);
    GridLogic* grid = HintSupport::SceneGrid();
    m_GL = grid;
    if (grid != nullptr) grid->FinnishedLevel.Add(this, &SwitchBirdTutorial::SetCompleted);
}

void SwitchBirdTutorial::OnDestroy()
{
    Unsubscribe();
}

void SwitchBirdTutorial::Unsubscribe()
{
    if (GameCameraMovement* camera = m_Camera.Get())
        camera->SwappedBird.Remove(this, &SwitchBirdTutorial::DoDespawn);
    if (GridLogic* grid = m_GL.Get()) grid->FinnishedLevel.Remove(this, &SwitchBirdTutorial::SetCompleted);
}

void SwitchBirdTutorial::DoDespawn()
{
    HintSupport::CueTree(&GetGameObject(), "Despawn");
    // One swap is enough, so later ones send no more cues; the grid subscription stays, as the
    // level is still to be finished.
    if (GameCameraMovement* camera = m_Camera.Get())
        camera->SwappedBird.Remove(this, &SwitchBirdTutorial::DoDespawn);
}

void SwitchBirdTutorial::SetCompleted()
{
    SaveStateManager& store = SaveStateManager::Instance();
    store.SetFlag(kCompletedKey, true);
    // The grid saved the progress file just before it announced the finished level; save again so that
    // the flag does not wait for the next save to reach the file.
    store.Save();
}
} // namespace ff
