/*
 * Helpers without state of their own for finding the grid, food and snake shapes, and for spawning
 * hint pictures and cueing them. ClipPlayersOf collects the references that CueEach later sends
 * to, while CueTree needs only the top object.
 */
#include "tutorials/HintSupport.h"

#include "grid/GridLogic.h"
#include "pieces/Food.h"
#include "pieces/Snake.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Utility.h"

namespace ff::HintSupport
{
// Looks the object up by name on each call, so callers that need the grid again keep their own
// reference.
GridLogic* SceneGrid()
{
    if (!Engine::Exists()) return nullptr;
    GameObject* gridObject = Engine::Instance().Find("GridLogic");
    return gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
}

Food* FoodIn(const GridLogic& a_Grid, Point2DI a_Cell)
{
    for (GameObject* other : a_Grid.WhatOccupies(a_Cell))
        if (Food* fruit = other->GetComponent<Food>()) return fruit;
    return nullptr;
}

bool SnakeHasShape(const GameObject* a_Snake, const std::vector<Point2DI>& a_Wanted)
{
    const Snake* snake = a_Snake != nullptr ? a_Snake->GetComponent<Snake>() : nullptr;
    // Vector equality: the same cells in another order, or one cell more, do not match.
    return snake != nullptr && snake->GetShape() == a_Wanted;
}

GameObject* SpawnUnderNamed(const std::string& a_Template, GameObject* a_Root, std::string_view a_Name)
{
    // A null root ends in the same log line and nullptr as a name that is not found.
    GameObject* parent = a_Root != nullptr ? Utility::RecurseFind(a_Name, a_Root) : nullptr;
    if (parent == nullptr)
    {
        Utility::Log("Hint: no \"" + std::string(a_Name) + "\" to show " + a_Template + " at");
        return nullptr;
    }
    return Resources::Instantiate(a_Template, parent);
}

// Players destroyed since the list was made are skipped. The cue goes to the player's own object,
// not its children, and an object listed twice gets it twice.
void CueEach(const std::vector<Ref<ClipPlayer>>& a_Players, std::string_view a_Cue, const MessageArg& a_Arg)
{
    for (const Ref<ClipPlayer>& ref : a_Players)
        if (ClipPlayer* player = ref.Get())
            player->GetGameObject().SendMessage(a_Cue, a_Arg, SendOptions::DontRequireReceiver);
}

void CueTree(GameObject* a_Object, std::string_view a_Cue, const MessageArg& a_Arg)
{
    if (a_Object != nullptr) a_Object->BroadcastMessage(a_Cue, a_Arg, SendOptions::DontRequireReceiver);
}

std::vector<Ref<ClipPlayer>> ClipPlayersOf(GameObject* a_Object)
{
    std::vector<Ref<ClipPlayer>> players;
    if (a_Object != nullptr)
        for (ClipPlayer* player : a_Object->GetComponentsInChildren<ClipPlayer>(true))
            players.emplace_back(player);
    return players;
}
} // namespace ff::HintSupport
