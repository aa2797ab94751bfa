// ScriptSnakeControl: the snake selection of scripted play. It stands in for the in-level camera's
// control of the snakes while the game runs without a window: it keeps the active snake's colour (the
// grid hands it back after every snapshot load, a dying snake hands over its own), reselects the snake
// of that colour after every load, cycles the selection like "Switch Bird", and passes moves to the
// active snake while the grid's step is resolved.
//
// It sits on the object named "GameCamera" and is added only when nothing there keeps the colour yet.
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/Color.h"
#include "platform/Component.h"

#include <functional>
#include <glm/vec3.hpp>

namespace ff
{
class GridLogic;
class Snake;

class ScriptSnakeControl : public Component, public ISnakeColorHolder
{
public:
    Ref<GameObject> m_CurSnake;                    // the active snake, or none
    Color m_CurSnakeColor{1.0f, 1.0f, 1.0f, 1.0f}; // white: no snake chosen yet
    bool m_FindSnake = false;                      // reselect by colour on the next frame
    Ref<GridLogic> m_GL;
    // Told the active snake's object (or none) at the end of every frame.
    std::function<void(GameObject*)> m_OnSelected;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- ISnakeColorHolder
    Color GetCurColor() const override { return m_CurSnakeColor; }
    void SetCurColor(const Color& a_Color) override { m_CurSnakeColor = a_Color; }

    // ---- selection
    void SetSnake(Snake* a_Snake);
    // The snake a_Offset places after the one of the current colour, in child order (see the .cpp).
    Snake* FindSnake(int a_Offset);
    void ResetSnake();
    void GLFinnishedLoad() { m_FindSnake = true; }
    void SwitchBird();
    // Moves the active snake when the step is resolved; false when nothing moved.
    bool Move(glm::vec3 a_Dir);

private:
    GridLogic* Grid();
};
} // namespace ff
