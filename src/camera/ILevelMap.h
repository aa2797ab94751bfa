// ILevelMap: what the world-map camera asks of the map it steers. The map (a component of the world
// map's root object) implements it; the camera finds it in its scene and never needs the map's own
// classes.
#pragma once

#include "grid/Point2DI.h"
#include "persistence/SaveStateManager.h"

#include <string>

namespace ff
{
class GameObject;

class ILevelMap
{
  public:
    virtual ~ILevelMap() = default;

    // The cell of the selection marker.
    virtual Point2DI GetSelected() const = 0;
    // Moves the marker to the node at a_Cell (which must hold one) and plays the selection sound.
    virtual void SetSelected(Point2DI a_Cell) = 0;
    // The node object at a cell, or nullptr.
    virtual GameObject* GetCell(Point2DI a_Cell) const = 0;
    // The state a node object shows and the level it stands for (Locked and "" for other objects).
    virtual LevelState NodeState(const GameObject& a_Node) const = 0;
    virtual std::string NodeLevel(const GameObject& a_Node) const = 0;
    // Any node still counting down to its unlocking look.
    virtual bool UnlocksRunning() const = 0;
};
} // namespace ff
