// The window backend end to end, offscreen: a tiny scene is drawn, screenshotted and read back.
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowApp.h"
#include "platform/ui/Gui.h"
#include "window_test_support.h"

#include <SDL.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace ff
{
namespace
{
// A fixture builds one small scene for its tests: a red sprite on the left, a green box on the
// right, a dark blue background, and a yellow square and a label on top. Each fixture test then
// changes the scene, pushes events or plays a sound, drives the window with RunFrame or Render,
// and checks pixels, the frame count, elapsed time, Input or Audio. Pixels come back through
// Screenshot or ReadFrame; ImageXY finds where a world point landed and At reads the colour there.
// Without an OpenGL context the fixture's tests are skipped, while the key table test needs no
// window and still runs.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Draws a yellow square at the top-left corner and a label under it.
class HudProbe : public Component
{
  public:
    void OnGUI() override
    {
        Gui::SetColor(Color{1, 1, 0, 1});
        Gui::DrawTexture(Rect{10, 10, 30, 30}, Texture::White());
        // Back to white after the yellow square: the label is later found by pixels high in both
        // red and blue, which yellow text would not give.
        Gui::SetColor(Color{1, 1, 1, 1});
        GuiStyle style;
        style.m_FontSize = 24;
        style.m_TextColor = Color{1, 1, 1, 1};
        Gui::Label(Rect{10, 130, 200, 40}, "Fruitfall", style);
    }
};

// Counts the frames the engine runs.
class FrameCounter : public Component
{
  public:
    void Update() override { ++m_Frames; }
    int m_Frames = 0;
};

// A square of side 2 centred on the origin, so a transform's scale is half the drawn side: scale
// 0.75 gives 1.5 units. The two triangles share the diagonal from corner 0 to corner 2, and the
// colour is repeated once per corner.
std::shared_ptr<Mesh> SquareMesh(Color a_Color)
{
    auto m = std::make_shared<Mesh>();
    m->m_Positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->m_Colors.assign(4, glm::vec4(a_Color.r, a_Color.g, a_Color.b, a_Color.a));
    m->m_SubMeshes = {SubMesh{"", {0, 1, 2, 0, 2, 3}}};
    return m;
}

// The channels are widened from bytes to int so that they can be shifted and compared as numbers,
// and a failed check prints a number, not a character. Alpha is dropped.
struct Pixel
{
    int r, g, b;
};

class WindowTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Input::Instance().Reset();
        std::string error; // no multisampling (the default): exact colours at the probed pixels
        // A skip raised in SetUp also keeps the test body from running, so the bodies can use the
        // camera, sprite and counter pointers without checking them.
        if (!m_App.Create(fftest::HiddenWindow(kWidth, kHeight), error))
            GTEST_SKIP() << "no OpenGL context here: " << error;

        // Size 2.5 is half the view's height, so 5 world units fill 180 rows: 36 pixels per unit.
        // The sprite and the box, both 1.5 units wide, cover 54 pixels each, clear of the yellow
        // square and the label.
        m_Camera = fftest::MainCameraAtOrigin(2.5f, Color{0, 0, 0.5f, 1});

        GameObject* quad = GameObject::Create("Quad");
        quad->GetTransform().SetPosition({-2, 0, 0});
        m_Sprite = quad->AddComponent<SpriteRenderer>();
        m_Sprite->m_Color = Color{1, 0, 0, 1};
        m_Sprite->m_Size = {1.5f, 1.5f};

        GameObject* box = GameObject::Create("Box");
        box->GetTransform().SetPosition({2, 0, 0});
        box->GetTransform().SetLocalScale({0.75f, 0.75f, 1});
        box->AddComponent<MeshFilter>()->SetSharedMesh(SquareMesh(Color{0, 1, 0, 1}));
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Unlit"));

        m_Camera->GetGameObject().AddComponent<HudProbe>();
        m_Counter = m_Camera->GetGameObject().AddComponent<FrameCounter>();
    }

    // A pixel of a frame read back, in top-row-first image coordinates.
    static Pixel At(const unsigned char* a_Rgba, int a_Width, int a_X, int a_Y)
    {
        const unsigned char* p =
            a_Rgba + (static_cast<size_t>(a_Y) * static_cast<size_t>(a_Width) + static_cast<size_t>(a_X)) * 4;
        return {p[0], p[1], p[2]};
    }
    // The image pixel under a world point.
    std::pair<int, int> ImageXY(glm::vec3 a_World) const
    {
        glm::vec3 s = m_Camera->WorldToScreenPoint(a_World);
        // Screen y runs up and image rows run down, hence the flip; the -1 keeps the result a row
        // index. World (-2, 0, 0) lands at x = 160 - 2 * 36 = 88 and screen y 90, which is row 180
        // - 1 - 90 = 89.
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }

    // The engine is declared before the window, so it is constructed first and destroyed last. The
    // pointers below belong to the scene and are not deleted here.
    Engine m_Engine;
    sdl::WindowApp m_App;
    Camera* m_Camera = nullptr;
    SpriteRenderer* m_Sprite = nullptr;
    FrameCounter* m_Counter = nullptr;
};

TEST_F(WindowTest, ScreenshotShowsTheSceneAndTheInterface)
{
    m_App.RunFrame();
    // FRUITFALL_SCREENSHOT_DIR keeps the picture for a look.
    const char* keep = std::getenv("FRUITFALL_SCREENSHOT_DIR");
    const auto path =
        (keep != nullptr ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) /
        "fruitfall_window_test.png";
    std::string error;
    ASSERT_TRUE(m_App.Screenshot(path, error)) << error;

    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the PNG holds, because At steps four bytes
    // per pixel; n receives the file's own channel count and is not used.
    unsigned char* img = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr) << "the screenshot is not a readable PNG";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);

    std::set<int> colours;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3)
        {
            Pixel p = At(img, w, x, y);
            // Packs the three bytes into one int, so two samples count as one colour only if all
            // channels match.
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GE(colours.size(), 4u) << "the frame looks blank";

    auto [qx, qy] = ImageXY({-2, 0, 0});
    Pixel quad = At(img, w, qx, qy);
    EXPECT_GT(quad.r, 240);
    EXPECT_LT(quad.g, 16);
    EXPECT_LT(quad.b, 16);

    auto [bx, by] = ImageXY({2, 0, 0});
    Pixel box = At(img, w, bx, by);
    EXPECT_LT(box.r, 16);
    EXPECT_GT(box.g, 240);

    // Nothing is drawn in the bottom right corner, so it shows the camera's background: blue 0.5 *
    // 255 = 127.5, read as 128 give or take 2.
    Pixel corner = At(img, w, w - 2, h - 2);
    EXPECT_LT(corner.r, 8);
    EXPECT_NEAR(corner.b, 128, 2);

    Pixel hud = At(img, w, 25, 25);
    EXPECT_GT(hud.r, 240);
    EXPECT_GT(hud.g, 240);
    EXPECT_LT(hud.b, 16);

    // The label: white glyph pixels inside its rectangle.
    int bright = 0;
    // Needing red and blue together rules out the blue background, which has no red. The exact
    // count depends on the glyphs, so only a low bound is asked for.
    for (int y = 130; y < 170; ++y)
        for (int x = 10; x < 210; ++x)
            if (At(img, w, x, y).r > 200 && At(img, w, x, y).b > 200) ++bright;
    EXPECT_GT(bright, 30) << "no text was drawn";
    stbi_image_free(img);
    if (keep == nullptr) std::filesystem::remove(path);
}

TEST_F(WindowTest, SnakeShaderParticlesAndLightDrawTheirColours)
{
    // A gradient of two shades (columns) by two stripes (rows); row 0 is the bottom row.
    auto gradient = Texture::Create(2, 2);
    // Point filtering keeps neighbouring texels from mixing, so the probes can expect the exact
    // colours set below.
    gradient->SetFilter(TextureFilter::Point);
    gradient->SetPixel(0, 1, Color{1, 0.5f, 0, 1}); // top stripe, first shade
    gradient->SetPixel(0, 0, Color{0, 0.5f, 1, 1}); // bottom stripe, first shade
    auto snake = Material::Create("Snake", "SnakeBody");
    snake->SetTexture("_GradientTex", gradient);
    // In a 2 x 2 texture the texel centres lie at 0.25 and 0.75: x = 0.25 picks the first column,
    // y = 0.75 the top row.
    snake->SetVector("_ColorIdx", {0.25f, 0.75f, 0, 0});
    GameObject* part = GameObject::Create("Part");
    part->GetTransform().SetPosition({0, 1.5f, 0});
    part->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    part->AddComponent<MeshFilter>()->SetSharedMesh(SquareMesh(Color{1, 1, 1, 1}));
    auto* partRenderer = part->AddComponent<MeshRenderer>();
    partRenderer->SetSharedMaterial(snake);

    GameObject* fx = GameObject::Create("Fx");
    fx->GetTransform().SetPosition({0, -1.5f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->m_StartSize = {1, 1};
    // With no speed and a lifetime of 100, the one particle stays at the emitter's position and
    // outlives the shots below, so its centre can be probed there.
    ps->m_StartSpeed = {0, 0};
    ps->m_StartLifetime = {100, 100};
    ps->m_StartColor = Color{1, 0, 1, 1};
    ps->Emit(1);

    auto shot = [&](glm::vec3 a_World)
    {
        m_App.Render();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // EXPECT rather than ASSERT, since an ASSERT can only be used in a function that returns
        // void and this lambda returns a Pixel.
        EXPECT_TRUE(m_App.ReadFrame(rgba, w, h));
        auto [x, y] = ImageXY(a_World);
        return At(rgba.data(), w, x, y);
    };
    Pixel stripe = shot({0, 1.5f, 0});
    EXPECT_NEAR(stripe.r, 255, 3) << "the top stripe's colour, unshaded face-on";
    EXPECT_NEAR(stripe.g, 128, 3);
    EXPECT_NEAR(stripe.b, 0, 3);

    Material* own = partRenderer->GetMaterial();
    // Only y changes, to the bottom row's centre, giving {0, 0.5, 1}. The tint then halves green:
    // 0.5 * 0.5 * 255 is about 64, with red and blue unchanged.
    own->SetVector("_ColorIdx", {0.25f, 0.25f, 0, 0});
    own->SetColor("_TintColor", Color{1, 0.5f, 1, 1});
    Pixel other = shot({0, 1.5f, 0});
    EXPECT_NEAR(other.r, 0, 3) << "the bottom stripe";
    EXPECT_NEAR(other.g, 64, 3) << "tinted";
    EXPECT_NEAR(other.b, 255, 3);
    own->SetFloat("_Sat", 0.0f);
    own->SetColor("_TintColor", Color{1, 1, 1, 1});
    Pixel grey = shot({0, 1.5f, 0});
    EXPECT_NEAR(grey.r, grey.b, 3) << "no saturation left";
    // Without saturation each channel becomes the luminance. Red is 0 in this stripe, so its
    // weight drops out: 0.587 * 128 + 0.114 * 255 is about 104.
    EXPECT_NEAR(grey.r, 0.587 * 128 + 0.114 * 255, 4);

    Pixel dot = shot({0, -1.5f, 0});
    EXPECT_GT(dot.r, 240) << "the particle's centre";
    EXPECT_LT(dot.g, 16);
    EXPECT_GT(dot.b, 240);
}

TEST_F(WindowTest, FramesRunTheEngineAndFollowChanges)
{
    for (int i = 0; i < 3; ++i)
        m_App.RunFrame();
    // SetUp runs no frame, so the count is exactly the three frames run here.
    EXPECT_EQ(m_Counter->m_Frames, 3);

    m_Sprite->m_Color = Color{0, 0, 1, 1};
    m_App.RunFrame();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(m_App.ReadFrame(rgba, w, h));
    auto [qx, qy] = ImageXY({-2, 0, 0});
    Pixel p = At(rgba.data(), w, qx, qy);
    EXPECT_LT(p.r, 16);
    EXPECT_GT(p.b, 240);
}

TEST_F(WindowTest, FramesKeepToTheTargetRate)
{
    m_Engine.SetTargetFrameRate(60);
    // One frame is run before the clock starts, so the first frame at the new rate is not part of
    // the measured time.
    m_App.RunFrame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        m_App.RunFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A slow frame may be made up by the next ones (at most two frames' worth), never more.
    EXPECT_GE(seconds, 17.0 / 60.0) << "frames ran faster than 60 a second";
}

TEST_F(WindowTest, EventsReachInput)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    // SDL copies the event into its queue, so a local variable will do; both events wait there
    // until RunFrame handles them.
    SDL_PushEvent(&key);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 20;
    SDL_PushEvent(&motion);
    m_App.RunFrame();
    EXPECT_TRUE(Input::Instance().KeyHeld(Key::Left));
    // Window y runs down, Input's y runs up.
    EXPECT_FLOAT_EQ(Input::Instance().MousePosition().x, 30.0f);
    // With one pixel per point, window y 20 becomes 180 - 20 = 160. Unlike ImageXY there is no -1,
    // as this is a position and not a row index.
    EXPECT_FLOAT_EQ(Input::Instance().MousePosition().y, static_cast<float>(kHeight - 20));
}

TEST_F(WindowTest, SoundPlaysWithOrWithoutASoundCard)
{
    const std::vector<uint8_t> wav = fftest::SilenceWav(1);

    Audio& audio = Audio::Instance();
    // Audio is shared by the whole process, so it is reset before and after the test, to keep
    // sounds from passing between tests. The device checked below must still be the SDL_mixer one
    // after this reset.
    audio.Reset();
    ASSERT_TRUE(audio.RegisterSound("blip", wav));
    EXPECT_NE(audio.Device().Name().find("SDL_mixer"), std::string::npos) << audio.Device().Name();
    EXPECT_TRUE(audio.PlaySound("blip"));
    m_App.RunFrame();
    audio.Reset();
}

// ---- the key table of the input backend

TEST(SdlKeys, ScancodesMapToOurKeys)
{
    // Mostly the ends of runs, such as A and Z or F1 and F12, where a shifted range would show.
    // SDL places 0 after 9, both in the digit row and on the keypad, so the zeros are listed too.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Digit1},     {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},     {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_9, Key::Keypad9}, {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_GRAVE, Key::Grave},  {SDL_SCANCODE_RGUI, Key::RightSuper}};
    for (const auto& [code, key] : cases)
    {
        auto got = sdl::KeyFromScancode(code);
        // ASSERT stops the test before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(got.has_value()) << SDL_GetScancodeName(code);
        EXPECT_EQ(*got, key) << SDL_GetScancodeName(code);
    }
    EXPECT_FALSE(sdl::KeyFromScancode(SDL_SCANCODE_MUTE).has_value());
}
} // namespace
} // namespace ff
