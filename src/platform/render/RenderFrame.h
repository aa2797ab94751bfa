// The render seam: what one frame draws, gathered from the scenes, and the backend that draws it.
//
//     RenderFrame frame = BuildRenderFrame(engine);   // cameras and their draw lists
//     frame.m_Interface = CollectInterface(engine);   // the OnGUI pass
//     backend.Draw(frame);
//
// `RenderEngineFrame` does the three steps. The frame holds plain pointers into the scenes and is
// valid only until the next engine frame.
//
// Per camera (by depth, see Camera.h), the draw list has two parts:
//   opaque   materials with BlendMode::Opaque, by sorting order, then scene order; depth is written
//   blended  the other materials, by sorting order (lower first), then far to near, then scene order;
//            depth is tested, not written
// Scene order is the walk of the current scene, then the persistent one: roots in order, depth first,
// components in their order on the object. Only active objects and enabled renderers draw.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Gui.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace ff
{
class Engine;
class Renderer;

struct DrawItem
{
    const Mesh* m_Mesh = nullptr;
    std::shared_ptr<const Mesh> m_SharedMesh; // set when the mesh is shared data (a MeshFilter's)
    uint64_t m_MeshStamp = 0;                 // grows when the mesh's data changed
    size_t m_SubMesh = 0;
    const Material* m_Material = nullptr;
    const Texture* m_MainTexture = nullptr; // overrides the material's "_MainTex" when set
    Color m_ColorFactor{1, 1, 1, 1};        // multiplies the material's main colour (sprite colours)
    glm::mat4 m_World{1.0f};
    int m_SortingOrder = 0;
    float m_ViewDepth = 0.0f; // distance in front of the camera, of the object's origin
    uint32_t m_SceneOrder = 0;
    const Renderer* m_Renderer = nullptr;
};

struct CameraPass
{
    const Camera* m_Camera = nullptr;
    glm::mat4 m_View{1.0f};
    glm::mat4 m_Projection{1.0f};
    Rect m_PixelRect; // bottom-left origin
    CameraClear m_Clear = CameraClear::SolidColor;
    Color m_Background;
    std::vector<DrawItem> m_Opaque;
    std::vector<DrawItem> m_Blended;
};

struct RenderFrame
{
    int m_Width = 0; // screen pixels
    int m_Height = 0;
    std::vector<CameraPass> m_Cameras;
    std::vector<GuiCommand> m_Interface;
};

// The unit quad (0,0)-(1,1) in the xy plane, uvs equal to positions, facing -z; sprites draw it.
const Mesh& UnitQuadMesh();

// Gathers the cameras and renderers of the engine's scenes, at the Screen's size.
RenderFrame BuildRenderFrame(Engine& a_Engine);
// Runs the interface pass and returns its commands.
std::vector<GuiCommand> CollectInterface(Engine& a_Engine);

// ---------------------------------------------------------------------------------------------------------
// RenderBackend: draws frames (the OpenGL backend; tests may record instead)

class RenderBackend
{
  public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& a_Frame) = 0;
    // The pixels of the last drawn frame as RGBA bytes, TOP row first; false when there are none.
    virtual bool ReadPixels(std::vector<uint8_t>& a_Rgba, int& a_Width, int& a_Height) = 0;
};

// Builds the frame, runs the interface pass and draws: one rendered frame of the engine.
void RenderEngineFrame(Engine& a_Engine, RenderBackend& a_Backend);
} // namespace ff
