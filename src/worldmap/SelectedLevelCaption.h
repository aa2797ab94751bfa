// SelectedLevelCaption: on the world map's caption (an object with a ScreenCaption), names the level
// under the selection marker: its number and title, and whether it is done ("3  Box Step", "3  Box
// Step  - completed"). Before the map has a selection the caption keeps its own text (the prompt).
// The title comes from the scene's source (a level file's "title:" line), so the map never repeats it.
#pragma once

#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <string>

namespace ff
{
class LevelNode;

class SelectedLevelCaption : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Update() override;

    // The caption for a node: "<number>  <title>", the level's name when it has no title, and
    // "  - completed" after a completed level.
    static std::string CaptionFor(const LevelNode& a_Node);

  private:
    Ref<Component> m_Map; // the map's LevelGrid, found once
    std::string m_Shown;  // the level and state the caption shows
    int m_ShownState = -1;
};
} // namespace ff
