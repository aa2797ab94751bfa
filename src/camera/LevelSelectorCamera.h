// LevelSelectorCamera: the camera of the world map. It pans and zooms like every camera
// (CameraMovementBase) and selects and starts levels on the map (ILevelMap) of its scene:
//   - the move action steps the selection to the node at the selected cell plus the move (a diagonal
//     when both axes are held); onto a locked node or an empty cell the selection does not move
//   - Accept starts the selected level; a click, or a tap that moved less than 0.03 inch, starts the
//     level under the pointer; hovering the mouse over a playable node selects it (a node still in its
//     unlocking delay is not hovered)
//   - two or more fingers never start a level, until every finger has been lifted
// Starting a level stores the camera in the progress store (m_LastWorldCamPos), fades out to the
// level, plays the click effect on the node and fires "clicked" on its animators; further input is
// ignored. While the settings overlay is shown the map takes no input; an intro lock (m_Locked) holds
// input until the intro clip of the camera's clip player has played.
#pragma once

#include "camera/CameraMovementBase.h"
#include "grid/Point2DI.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace ff
{
class ILevelMap;
class ScreenTransitionHandler;

class LevelSelectorCamera : public CameraMovementBase
{
  public:
    // ---- fields, in declared order (effects are template paths)
    Ref<ScreenTransitionHandler> screenTransitionHandler; // found at start on this object
    float m_MovedTotal = 0.0f;                            // pixels the single touch has moved
    Ref<GameObject> m_GUI;                                // the settings overlay, found at start
    std::string m_ClickEffectCompleted;
    std::string m_ClickEffectUnlocked;
    bool m_Locked = false;      // intro lock
    bool m_StartedAnim = false; // the intro clip was started
    bool m_Loading = false;     // a level is being started
    bool m_DenyLevelSelect = false;
    bool m_MouseSelect = false; // the mouse moved since the last move-action step: hovering selects
    glm::vec2 m_LastSelectAxis{0.0f};
    glm::vec2 m_LastMousePos{0.0f};

    static constexpr float kTapInches = 0.03f;
    static constexpr float kMouseMovedPixels = 1.01f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        CameraMovementBase::Describe(b);
        b.Field("m_ClickEffectCompleted", &LevelSelectorCamera::m_ClickEffectCompleted);
        b.Field("m_ClickEffectUnlocked", &LevelSelectorCamera::m_ClickEffectUnlocked);
        b.Field("m_Locked", &LevelSelectorCamera::m_Locked);
    }

    // ---- engine callbacks
    void Start() override;
    void Update() override;

    // ---- operations
    // Starts the level of a node object (callers make sure it is not Locked).
    void StartLevel(GameObject* a_GO);
    // Fires the trigger on every animator of a_Current and its descendants, and sends "Clicked" to
    // every clip player there (no receiver required).
    static void RecurseApplyTrigger(const std::string& a_Trigger, GameObject* a_Current);

    ILevelMap* Map() const;

  private:
    // The node object at a cell that may be played (active, not Locked), or nullptr.
    GameObject* PlayableNodeAt(Point2DI a_Cell) const;
    std::optional<Point2DI> ClickedCell();
    Point2DI CellUnder(glm::vec2 a_ScreenPos) const;

    Ref<Component> m_MapComponent; // the component that implements ILevelMap
};
} // namespace ff
