// The OpenGL 3.3 core renderer of the render seam: draws a RenderFrame (cameras, meshes, sprites,
// particles, then the interface) into the current context's default framebuffer.
//
// Meshes and textures are uploaded on first use and again when their stamp or revision changes;
// uploads not drawn for a while are freed. Bad data (indices past the vertex list, unknown shaders)
// is reported once and drawn as well as it can be, never trusted.
#pragma once

#include "platform/render/RenderFrame.h"
#include "platform/sdl/GlText.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace ff::sdl
{
class GlRenderer : public RenderBackend
{
  public:
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context. False with a message when the shaders do not build.
    bool Init(std::string& a_Error);
    // The size of the framebuffer drawn into, in pixels.
    void SetTargetSize(int a_Width, int a_Height);

    void Draw(const RenderFrame& a_Frame) override;
    // The framebuffer as shown (alpha forced opaque), top row first.
    bool ReadPixels(std::vector<uint8_t>& a_Rgba, int& a_Width, int& a_Height) override;

    GlText& Text() { return m_Text; }
    std::string Describe() const; // GL version and renderer

  private:
    struct Program
    {
        GLuint m_Id = 0;
        GLint m_Model = -1, m_ViewProj = -1, m_NormalMatrix = -1;
        GLint m_Color = -1, m_TintColor = -1, m_Sat = -1, m_Val = -1, m_UVmatrix = -1, m_ColorIdx = -1;
        GLint m_MainTex = -1, m_GradientTex = -1, m_HasMainTex = -1, m_HasGradient = -1;
        GLint m_PatternTex = -1, m_HasPattern = -1;
        GLint m_Rect = -1, m_Projection = -1, m_FlipV = -1; // the interface program
    };
    struct MeshUpload
    {
        GLuint m_Vao = 0, m_Vbo = 0, m_Ebo = 0;
        std::weak_ptr<const Mesh> m_Shared;
        uint64_t m_Stamp = 0;
        std::vector<std::pair<size_t, size_t>> m_Ranges; // per sub-mesh: first index, count (0: not drawn)
        long m_LastUsed = 0;
        size_t m_VertexCapacity = 0, m_IndexCapacity = 0;
        glm::vec3 m_Min{0.0f}, m_Max{0.0f}; // the vertices' bounds
    };
    struct TextureUpload
    {
        GLuint m_Id = 0;
        uint64_t m_Revision = 0;
        long m_LastUsed = 0;
    };

    bool BuildProgram(const std::string& a_Name, const char* a_Vertex, const char* a_Fragment,
                      std::string& a_Error);
    const Program& ProgramFor(const std::string& a_Shader);
    MeshUpload* Upload(const DrawItem& a_Item);
    void Fill(MeshUpload& a_Upload, const Mesh& a_Mesh);
    GLuint TextureFor(const Texture* a_Texture);
    void DrawItems(const CameraPass& a_Pass, const std::vector<const DrawItem*>& a_Items, bool a_Blended);
    // The opaque list in an order that draws the same picture with less shading: see the .cpp.
    std::vector<const DrawItem*> OpaqueOrder(const CameraPass& a_Pass, const std::vector<DrawItem>& a_Items);
    void DrawInterface(const std::vector<GuiCommand>& a_Commands, int a_Width, int a_Height);
    void Collect();

    std::map<std::string, Program> m_Programs;
    std::set<std::string> m_Reported; // problems already logged once
    std::unordered_map<const Mesh*, MeshUpload> m_Meshes;
    std::unordered_map<uint64_t, TextureUpload> m_Textures;
    GLuint m_QuadVao = 0, m_QuadVbo = 0;
    GlText m_Text;
    int m_Width = 0, m_Height = 0;
    long m_Frame = 0;
};
} // namespace ff::sdl
