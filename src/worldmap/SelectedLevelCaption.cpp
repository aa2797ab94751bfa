/*
 * Keeps the caption in step with the map's selection by polling it in Update and rewriting the
 * text only when the level or its state differs from what was last shown. CaptionFor builds the
 * text from the node alone, so it can be called without a caption or a map.
 */
#include "worldmap/SelectedLevelCaption.h"

#include "art/ShellArt.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "worldmap/LevelGrid.h"
#include "worldmap/LevelNode.h"

namespace ff
{
std::string SelectedLevelCaption::CaptionFor(const LevelNode& a_Node)
{
    std::string title = Engine::Exists() ? Engine::Instance().TitleOfScene(a_Node.m_Level) : std::string();
    if (title.empty()) title = a_Node.m_Level;
    std::string text = a_Node.m_Number.empty() ? title : a_Node.m_Number + "  " + title;
    if (a_Node.m_State == LevelState::Completed || a_Node.m_State == LevelState::JustCompleted)
        text += "  - completed";
    return text;
}

void SelectedLevelCaption::Update()
{
    ScreenCaption* caption = GetComponent<ScreenCaption>();
    if (caption == nullptr || !Engine::Exists()) return;
    // Searched again each frame until a map is found.
    if (m_Map.Get() == nullptr)
        for (GameObject* root : Engine::Instance().CurrentScene().Roots())
            if (LevelGrid* map = root->GetComponentInChildren<LevelGrid>(); map != nullptr)
            {
                m_Map = map;
                break;
            }
    const auto* map = static_cast<const LevelGrid*>(m_Map.Get());
    const LevelNode* node = map != nullptr ? map->SelectedNode() : nullptr;
    // Without a selection the text already on the caption is left untouched.
    if (node == nullptr) return;
    const int state = static_cast<int>(node->m_State);
    // The state is compared too, so completing the selected level updates its caption without a
    // change of selection.
    if (node->m_Level == m_Shown && state == m_ShownState) return;
    m_Shown = node->m_Level;
    m_ShownState = state;
    caption->m_Text = CaptionFor(*node);
}
} // namespace ff
