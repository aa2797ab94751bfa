// Food: a fruit on the grid. Snakes that land on it eat it and grow.
// (Spawning, the eaten effects and the goal arrows arrive with the fruit's full behaviour; for now a
// snake marks the fruit eaten and the fruit serves it on its next frame.)
#pragma once

#include "grid/GridInterfaces.h"
#include "platform/Component.h"

namespace ff
{
class Food : public Component, public IIsResolved
{
public:
    Ref<GameObject> m_ToEat; // the snake that has eaten this fruit and is still to be served

    void Eat(GameObject* a_Snake) { m_ToEat = a_Snake; }
    bool IsResolved() override { return m_ToEat.IsNone(); }
    void Update() override;
};
} // namespace ff
