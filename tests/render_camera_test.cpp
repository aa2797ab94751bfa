// Orthographic cameras: conversions between world, viewport and screen points, rays, and which
// camera is the main one.
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace ff
{
namespace
{
void ExpectNear(const glm::vec3& a_Got, const glm::vec3& a_Want, const char* a_What)
{
    EXPECT_NEAR(a_Got.x, a_Want.x, 1e-3f) << a_What;
    EXPECT_NEAR(a_Got.y, a_Want.y, 1e-3f) << a_What;
    EXPECT_NEAR(a_Got.z, a_Want.z, 1e-3f) << a_What;
}

class CameraTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Screen::SetSize(800, 600); // aspect 4:3
        GameObject* o = GameObject::Create("Cam");
        o->GetTransform().SetPosition({3, 2, -10});
        m_Cam = o->AddComponent<Camera>();
        m_Cam->m_OrthographicSize = 5.0f;
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Engine m_Engine;
    Camera* m_Cam = nullptr;
};

TEST_F(CameraTest, ScreenPointsMapToTheViewOfTheOrthographicSize)
{
    // Half-height 5, half-width 5 x 4/3 around the camera's (3, 2); z is the distance in front.
    struct Case
    {
        glm::vec3 screen, world;
    } cases[] = {
        {{400, 300, 10}, {3, 2, 0}},                   // the centre, on the play plane
        {{0, 0, 10}, {3 - 20.0f / 3.0f, -3, 0}},       // bottom-left corner
        {{800, 600, 10}, {3 + 20.0f / 3.0f, 7, 0}},    // top-right corner
        {{600, 450, 4}, {3 + 10.0f / 3.0f, 4.5f, -6}}, // nearer than the play plane
    };
    for (const Case& c : cases)
    {
        ExpectNear(m_Cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
        ExpectNear(m_Cam->WorldToScreenPoint(c.world), c.screen, "world to screen");
    }
    EXPECT_FLOAT_EQ(m_Cam->Aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheViewportConversion)
{
    // What the GL backend draws with must put a world point where the conversions say it is.
    const glm::vec3 points[] = {{3, 2, 0}, {-1, 5, 2}, {7, -2, 30}};
    for (const glm::vec3& p : points)
    {
        glm::vec4 clip = m_Cam->ProjectionMatrix() * m_Cam->ViewMatrix() * glm::vec4(p, 1);
        glm::vec3 vp = m_Cam->WorldToViewportPoint(p);
        EXPECT_NEAR(clip.x / clip.w, vp.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, vp.y * 2 - 1, 1e-4f);
        EXPECT_GT(clip.z / clip.w, -1.0f) << "inside the near plane";
        EXPECT_LT(clip.z / clip.w, 1.0f) << "inside the far plane";
    }
}

TEST_F(CameraTest, ViewportRectanglePlacesTheView)
{
    m_Cam->m_Rect = {0.5f, 0.0f, 0.5f, 1.0f}; // the right half of the screen
    EXPECT_EQ(m_Cam->PixelRect(), (Rect{400, 0, 400, 600}));
    EXPECT_FLOAT_EQ(m_Cam->Aspect(), 400.0f / 600.0f);
    ExpectNear(m_Cam->ScreenToWorldPoint({600, 300, 10}), {3, 2, 0}, "centre of the right half");
    ExpectNear(m_Cam->ScreenToViewportPoint({400, 600, 1}), {0, 1, 1}, "its top-left corner");
    // A rectangle reaching off the screen is clipped to it.
    m_Cam->m_Rect = {0.75f, -0.5f, 1.0f, 1.0f};
    EXPECT_EQ(m_Cam->PixelRect(), (Rect{600, 0, 200, 300}));
}

TEST_F(CameraTest, RaysRunAlongTheViewAndMeetThePlayPlane)
{
    Ray r = m_Cam->ScreenPointToRay({600, 450});
    ExpectNear(r.m_Direction, {0, 0, 1}, "direction");
    EXPECT_NEAR(r.m_Origin.z, -10 + m_Cam->m_NearClipPlane, 1e-4f);
    glm::vec3 hit;
    ASSERT_TRUE(r.IntersectZPlane(0.0f, hit));
    ExpectNear(hit, {3 + 10.0f / 3.0f, 4.5f, 0}, "hit on z = 0");

    Ray sideways{{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(sideways.IntersectZPlane(0.0f, hit));
}

TEST_F(CameraTest, TurnedCameraLooksTheOtherWay)
{
    m_Cam->GetTransform().SetPosition({0, 0, 10});
    m_Cam->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    ExpectNear(m_Cam->Forward(), {0, 0, -1}, "forward");
    // Seen from behind, +x lies on the left of the screen.
    glm::vec3 s = m_Cam->WorldToScreenPoint({1, 0, 0});
    EXPECT_LT(s.x, 400.0f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    ExpectNear(m_Cam->ScreenToWorldPoint(s), {1, 0, 0}, "round trip");
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneThenTheLowestDepth)
{
    GameObject* second = GameObject::Create("Second");
    Camera* other = second->AddComponent<Camera>();
    other->m_Depth = -1.0f;
    EXPECT_EQ(Camera::Main(), other) << "no tag: lowest depth";
    ASSERT_EQ(Camera::AllCameras().size(), 2u);
    EXPECT_EQ(Camera::AllCameras().front(), other);

    m_Cam->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), m_Cam);

    m_Cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}
} // namespace
} // namespace ff
