/*
 * Fits an orthographic camera to the board. Start frames once, and Update frames again when the
 * aspect has changed. Frame passes grid and camera values to Fit, which just computes, and applies
 * the result.
 */
#include "art/LevelFraming.h"

#include "art/LevelBackdrop.h"
#include "grid/GridLogic.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace ff
{
void LevelFraming::Fit(float a_Width, float a_Height, float a_DeathY, float a_Aspect, float a_Margin,
                       float a_WaterShown, float& a_CentreX, float& a_CentreY, float& a_Size)
{
    const float left = -0.5f, right = std::max(1.0f, a_Width) - 0.5f;
    const float top = std::max(1.0f, a_Height) - 0.5f;
    const float bottom = std::min(-0.5f, LevelBackdrop::WaterSurface(a_DeathY)) - a_WaterShown;
    a_CentreX = 0.5f * (left + right);
    a_CentreY = 0.5f * (bottom + top);
    const float halfH = 0.5f * (top - bottom) + a_Margin;
    const float halfW = 0.5f * (right - left) + a_Margin;
    // The size is half the view's height, so the half width is divided by the aspect first: half
    // extents of 5.3 high and 5.8 wide give 5.3 at an aspect of 1.6 and 5.8 at 1.
    a_Size = std::max(halfH, halfW / std::max(0.1f, a_Aspect));
}

void LevelFraming::Start()
{
    Frame();
}

void LevelFraming::Update()
{
    if (std::abs(Screen::Aspect() - m_FramedAspect) > 1e-3f) Frame();
}

void LevelFraming::Frame()
{
    Camera* camera = GetComponent<Camera>();
    GameObject* gridObject = Engine::Instance().Find("GridLogic");
    const GridLogic* grid = gridObject != nullptr ? gridObject->GetComponent<GridLogic>() : nullptr;
    // Leaves m_FramedAspect alone, so while it is still 0 Update tries again on the next frame.
    if (camera == nullptr || grid == nullptr) return;
    m_FramedAspect = Screen::Aspect();
    float cx = 0.0f, cy = 0.0f, size = 5.0f;
    Fit(grid->m_Width, grid->m_Height, grid->m_DeathY, camera->Aspect(), m_Margin, m_WaterShown, cx, cy,
        size);
    const glm::vec3 grid0 = gridObject->GetTransform().Position();
    glm::vec3 p = GetTransform().Position();
    GetTransform().SetPosition({grid0.x + cx, grid0.y + cy, p.z});
    camera->m_OrthographicSize = size;
}
} // namespace ff
