// Occupiers: the component that gives a piece its kind (static, dynamic, static-transparent), its
// pushability and its shape, the cells it covers as offsets from its position.
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace ff
{
class IOccupier : public Component
{
  public:
    enum class EType : int32_t
    {
        Static = 0,            // immovable and solid
        Dynamic = 1,           // movable: pushed when pushable, falls under gravity
        StaticTransparent = 2, // immovable and not solid: registered and watched only
    };

    EType m_Type = EType::Static;
    bool m_Pushable = false;
    std::vector<Point2DI> m_Shape;
    bool m_IsRigidShape = true; // keeps its shape when carried as a whole (portals)

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Pushable", &IOccupier::m_Pushable);
        b.Field("m_Shape", &IOccupier::m_Shape);
        b.Field("m_IsRigidShape", &IOccupier::m_IsRigidShape);
    }

    // Whether this occupier holds up a_GO falling onto it. The answer may depend only on what the two
    // pieces are (their components), never on their state: the grid keeps the outcome of a gravity
    // pass until the board or the pieces' components change.
    virtual bool Blocks(GameObject* a_GO);

    EType Type() const { return m_Type; }
    std::vector<Point2DI> Shape() const { return m_Shape; }
    // Hands the new shape to the grid of the piece's parent, which updates the registry.
    void SetShape(const std::vector<Point2DI>& a_NewShape);
    void SetShapeNoUpdate(const std::vector<Point2DI>& a_NewShape)
    {
        m_Shape = a_NewShape;
        ++s_ShapeVersion;
    }
    // Counts every shape set through SetShapeNoUpdate (and so every reshaping by the grid).
    static uint64_t ShapeVersion() { return s_ShapeVersion; }
    bool Empty() const { return m_Shape.empty(); }

    // The shape of a_Object's occupier, or the one-cell shape [(0, 0)] when it carries none.
    static std::vector<Point2DI> GetShape(const GameObject* a_Object);

  protected:
    explicit IOccupier(EType a_Type) : m_Type(a_Type) {}

  private:
    static inline uint64_t s_ShapeVersion = 0;
};

class StaticOccupier : public IOccupier
{
  public:
    StaticOccupier() : IOccupier(EType::Static) {}
};

class StaticTransparentOccupier : public IOccupier
{
  public:
    StaticTransparentOccupier() : IOccupier(EType::StaticTransparent) {}
};
} // namespace ff
