// The small components that dress the level pieces. Each sits on a visual child of a piece template
// and builds or picks that child's mesh when the piece is made (pieces are made again from their
// templates by every undo, so a look must come out the same each time).
//
//   FruitLook    on the fruit's "FruitAnimation/Look": one of the fruit meshes, chosen by the fruit's
//                cell at its first frame so a fruit keeps its kind over undo; the effect tint follows it.
//                In the colour-blind look (ColorBlindLooks.h) the kind's mark is on its skin.
//   BoxLook      on the box's "Crate": one wooden crate over all the box's cells (a rectangle of cells is
//                one crate with inner bars; any other shape is a mass of planked panels)
//   PortalLook   on the portal's "Ring": the ring mesh of the pair's colour; in the colour-blind look
//                also the pair's mark, upright in the ring's middle (the portal's child "PairMark")
// FruitLook and PortalLook answer "RefreshLooks": the look is made again after the choice changed.
//   GoalLook     on the goal's "Flower": dim, small petals while the goal is locked; they open, take
//                their colours and light a glow when it opens, and the heart pulses while a snake is
//                drawn in
#pragma once

#include "grid/Point2DI.h"
#include "platform/scene/ClassRegistry.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace ff
{
struct Mesh;

class FruitLook : public Component
{
  public:
    int m_Variant = -1; // 0 ... 4; -1 chooses by the fruit's cell

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Variant", &FruitLook::m_Variant);
        b.Message("RefreshLooks", &FruitLook::Dress);
    }

    // Chosen at the first frame, not at creation: a fruit re-created by undo is placed on its cell
    // only after it is built.
    void Start() override;
    // Shows the mesh of the chosen kind in the look in use.
    void Dress();
    int ShownVariant() const { return m_Shown; } // -1 until the first frame

    // The variant a fruit in that cell wears.
    static int VariantForCell(Point2DI a_Cell);

  private:
    int m_Shown = -1;
};

class BoxLook : public Component
{
  public:
    template <class Self> static void Describe(ClassBuilder<Self>&) {}

    void Awake() override;

    // The crate over these cells (offsets from the box's position).
    static std::shared_ptr<Mesh> BuildBox(const std::vector<Point2DI>& a_Cells);
    // The same, one mesh shared by every crate of that shape (never to be changed by its users).
    static std::shared_ptr<Mesh> SharedCrate(const std::vector<Point2DI>& a_Cells);
};

class PortalLook : public Component
{
  public:
    static constexpr const char* kMarkName = "PairMark";

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Message("RefreshLooks", &PortalLook::Dress);
    }

    void Awake() override;
    // Shows or hides the pair's mark as the look in use asks.
    void Dress();
};

class GoalLook : public Component
{
  public:
    float m_OpenSpeed = 2.5f;    // openings a second
    float m_ClosedScale = 0.72f; // petal size while locked
    float m_ClosedSaturation = 0.3f;
    float m_ClosedValue = 0.8f;

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_OpenSpeed", &GoalLook::m_OpenSpeed);
        b.Field("m_ClosedScale", &GoalLook::m_ClosedScale);
        b.Field("m_ClosedSaturation", &GoalLook::m_ClosedSaturation);
        b.Field("m_ClosedValue", &GoalLook::m_ClosedValue);
    }

    void Start() override;
    void Update() override;

    float Openness() const { return m_Openness; } // 0 locked ... 1 open

  private:
    void Apply();
    float m_Openness = 0.0f;
    float m_Pulse = 0.0f;
};
} // namespace ff
