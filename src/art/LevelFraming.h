// LevelFraming: points the level's camera at the whole board. On the camera object ("GameCamera")
// it centres the view on the grid of "GridLogic", from a little below the water's surface to the top
// row, and picks the orthographic size that fits m_Width x m_Height cells with m_Margin cells to spare
// on every side. It frames again when the screen's aspect changes.
#pragma once

#include "platform/ClassRegistry.h"
#include "platform/Component.h"

namespace ff
{
class LevelFraming : public Component
{
  public:
    float m_Margin = 0.8f;     // cells kept free around the board
    float m_WaterShown = 0.8f; // how much of the water below the surface stays in view

    template <class Self> static void Describe(ClassBuilder<Self>& b)
    {
        b.Field("m_Margin", &LevelFraming::m_Margin);
        b.Field("m_WaterShown", &LevelFraming::m_WaterShown);
    }

    void Start() override;
    void Update() override;

    // The centre and orthographic size that show a board of that size at that aspect.
    static void Fit(float a_Width, float a_Height, float a_DeathY, float a_Aspect, float a_Margin,
                    float a_WaterShown, float& a_CentreX, float& a_CentreY, float& a_Size);

  private:
    void Frame();
    float m_FramedAspect = 0.0f;
};
} // namespace ff
