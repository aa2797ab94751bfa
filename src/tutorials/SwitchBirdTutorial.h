// SwitchBirdTutorial: the hint for switching between snakes, in the first level with two of them. It
// shows its pictures a second after the level starts and takes them away the first time the player
// switches. Once a level in which it was shown has been finished, the progress store keeps the value
// "SwitchTutorialCompleted" and the hint never shows again (the object deactivates itself at creation).
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace ff
{
class ClipPlayer;
class GameCameraMovement;
class GridLogic;

class SwitchBirdTutorial : public Component
{
  public:
    static constexpr const char* kCompletedKey = "SwitchTutorialCompleted";

    // ---- fields, in declared order
    std::vector<Ref<ClipPlayer>> anims; // the clip players of its hierarchy, collected at creation
    Ref<GameCameraMovement> m_Camera;
    Ref<GridLogic> m_GL;

    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Awake() override;
    void OnDestroy() override;

    void DoDespawn();    // the camera's SwappedBird
    void SetCompleted(); // the grid's FinnishedLevel

  private:
    void Unsubscribe();
};
} // namespace ff
