/*
 * Turns a frame's camera passes and interface commands into OpenGL calls. Init must succeed first,
 * since it builds the programs and the interface quad that drawing relies on. Draw then goes
 * through the cameras, opaque items before blended ones, and lays the interface over the result.
 * Meshes and textures are uploaded when first met or changed, stamped with the frame number, and
 * freed by Collect after long disuse. The GL context must be current throughout, also when the
 * renderer is destroyed.
 */
#include "platform/sdl/GlRenderer.h"

#include "platform/scene/Log.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <limits>

namespace ff::sdl
{
namespace
{
constexpr long kKeepFrames = 120;    // uploads not drawn for this many frames are freed
// Fill, its attribute table and the quad in Init all follow this layout, so they must change
// together. Twelve floats make a stride of 48 bytes.
constexpr int kFloatsPerVertex = 12; // position 3, normal 3, uv 2, colour 4

// ---------------------------------------------------------------------------------------------------------
// Shaders

const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main()
{
    gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
}
)";

// Shared by every scene shader: parameters and the finishing steps.
const char* kFragmentHead = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform float _Sat;
uniform float _Val;
uniform vec4 _UVmatrix;
uniform vec4 _ColorIdx;
uniform sampler2D _MainTex;
uniform sampler2D _GradientTex;
uniform sampler2D _PatternTex;
uniform float uHasMainTex;
uniform float uHasGradient;
uniform float uHasPattern;
// Soft light from the upper left, in front of the board. A face turned to the viewer shows its colour
// as it is; faces turned away from the light darken to 60%.
float Light()
{
    const vec3 toLight = normalize(vec3(-0.35, 0.5, -0.8));
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0, 0.0, -1.0);
    return clamp(0.6 + 0.4 * max(dot(n, toLight), 0.0) / -toLight.z, 0.0, 1.0);
}
vec4 Finish(vec4 c)
{
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, _Sat) * _Val;
    return c * _TintColor;
}
)";

// Light comes before Finish, so saturation and tint work on the lit colour. For the normal
// (0,0,-1) the dot product equals -toLight.z, the division gives 1, and the factor is 0.6 + 0.4 =
// 1. In Finish, red (1,0,0) has grey 0.299, so _Sat 0.5 turns it into about (0.65, 0.15, 0.15)
// before _Val and the tint.
const char* kLitBody = R"(
void main()
{
    vec4 c = _Color * texture(_MainTex, vUV) * vColor;
    c.rgb *= Light();
    fragColor = Finish(c);
}
)";

const char* kUnlitBody = R"(
void main()
{
    fragColor = Finish(_Color * texture(_MainTex, vUV) * vColor);
}
)";

// The gradient is read at the one point _ColorIdx.xy, so a whole draw gets a single base colour
// and the mesh uvs stay free for the pattern and the overlay. Both are mixed in by their own alpha
// and leave the output alpha alone. The overlay's uv is scaled by zw and then shifted by xy: uv
// (0.5, 0.5) with _UVmatrix (0.25, 0, 2, 1) reads (1.25, 0.5).
const char* kSnakeBody = R"(
void main()
{
    vec4 c = uHasGradient > 0.5 ? texture(_GradientTex, _ColorIdx.xy) : vec4(1.0);
    c *= _Color * vColor;
    // Marks painted over the colour (the colour-blind look), at the mesh's own uvs.
    if (uHasPattern > 0.5)
    {
        vec4 mark = texture(_PatternTex, vUV);
        c.rgb = mix(c.rgb, mark.rgb, mark.a);
    }
    if (uHasMainTex > 0.5)
    {
        vec4 overlay = texture(_MainTex, vUV * _UVmatrix.zw + _UVmatrix.xy);
        c.rgb = mix(c.rgb, overlay.rgb, overlay.a);
    }
    c.rgb *= Light();
    fragColor = Finish(c);
}
)";

// Light is not called, so normals have no effect here. Init registers the same program under
// Particle as well.
const char* kSpriteBody = R"(
void main()
{
    fragColor = Finish(texture(_MainTex, vUV) * _Color * vColor);
}
)";

// Stretches the unit quad over uRect, given as x, y, width, height: for (10, 20, 100, 50) the
// corner (1,1) lands on (110, 70). The uv stays at location 2 to match the layout shared with the
// scene meshes.
const char* kGuiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUV;
uniform vec4 uRect;
uniform mat4 uProjection;
uniform float uFlipV;
out vec2 vUV;
void main()
{
    gl_Position = uProjection * vec4(uRect.xy + aPos.xy * uRect.zw, 0.0, 1.0);
    // Interface y runs down: seam textures (bottom row first) are turned over, text pictures are not.
    vUV = vec2(aUV.x, uFlipV > 0.5 ? aUV.y : 1.0 - aUV.y);
}
)";

const char* kGuiFragment = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main()
{
    fragColor = texture(_MainTex, vUV) * _Color;
}
)";

// Returns 0 on failure, which GL never gives to a real shader, so the caller can test the result
// directly. The log is cut to fit the buffer.
GLuint Compile(GLenum a_Kind, const std::string& a_Source, std::string& a_Error)
{
    GLuint s = glCreateShader(a_Kind);
    const char* src = a_Source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        a_Error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A location of -1 means the linked program has no such uniform, which is normal because the
// shaders use different subsets of the parameters.
void SetColor(GLint a_Location, const glm::vec4& a_Value)
{
    if (a_Location >= 0) glUniform4fv(a_Location, 1, glm::value_ptr(a_Value));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Set-up

GlRenderer::~GlRenderer()
{
    for (auto& [name, p] : m_Programs)
        glDeleteProgram(p.m_Id);
    for (auto& [mesh, u] : m_Meshes)
    {
        glDeleteVertexArrays(1, &u.m_Vao);
        glDeleteBuffers(1, &u.m_Vbo);
        glDeleteBuffers(1, &u.m_Ebo);
    }
    for (auto& [id, t] : m_Textures)
        glDeleteTextures(1, &t.m_Id);
    glDeleteVertexArrays(1, &m_QuadVao);
    glDeleteBuffers(1, &m_QuadVbo);
}

bool GlRenderer::BuildProgram(const std::string& a_Name, const char* a_Vertex, const char* a_Fragment,
                              std::string& a_Error)
{
    std::string error;
    GLuint vs = Compile(GL_VERTEX_SHADER, a_Vertex, error);
    // The fragment stage is tried only when the vertex stage compiled, so a zero fs covers both
    // failures and the error text belongs to the stage that failed.
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, a_Fragment, error) : 0;
    if (fs == 0)
    {
        if (vs != 0) glDeleteShader(vs);
        a_Error = "shader " + a_Name + " does not compile: " + error;
        return false;
    }
    Program p;
    p.m_Id = glCreateProgram();
    glAttachShader(p.m_Id, vs);
    glAttachShader(p.m_Id, fs);
    glLinkProgram(p.m_Id);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.m_Id, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        char log[2048] = {};
        glGetProgramInfoLog(p.m_Id, sizeof(log), nullptr, log);
        a_Error = "shader " + a_Name + " does not link: " + log;
        glDeleteProgram(p.m_Id);
        return false;
    }
    // One list of names serves all programs. Names a program lacks give -1, and the drawing code
    // checks for that where the uniform is optional.
    auto loc = [&](const char* n) { return glGetUniformLocation(p.m_Id, n); };
    p.m_Model = loc("uModel");
    p.m_ViewProj = loc("uViewProj");
    p.m_NormalMatrix = loc("uNormalMatrix");
    p.m_Color = loc("_Color");
    p.m_TintColor = loc("_TintColor");
    p.m_Sat = loc("_Sat");
    p.m_Val = loc("_Val");
    p.m_UVmatrix = loc("_UVmatrix");
    p.m_ColorIdx = loc("_ColorIdx");
    p.m_MainTex = loc("_MainTex");
    p.m_GradientTex = loc("_GradientTex");
    p.m_PatternTex = loc("_PatternTex");
    p.m_HasMainTex = loc("uHasMainTex");
    p.m_HasGradient = loc("uHasGradient");
    p.m_HasPattern = loc("uHasPattern");
    p.m_Rect = loc("uRect");
    p.m_Projection = loc("uProjection");
    p.m_FlipV = loc("uFlipV");
    // Uniforms are set on the program in use, so it must be bound first. The texture units are
    // fixed here once: main 0, gradient 1, pattern 2. DrawItems binds its textures to the same
    // units.
    glUseProgram(p.m_Id);
    if (p.m_MainTex >= 0) glUniform1i(p.m_MainTex, 0);
    if (p.m_GradientTex >= 0) glUniform1i(p.m_GradientTex, 1);
    if (p.m_PatternTex >= 0) glUniform1i(p.m_PatternTex, 2);
    // Stored only after a successful link, so an entry made here can be drawn with.
    m_Programs[a_Name] = p;
    return true;
}

bool GlRenderer::Init(std::string& a_Error)
{
    // The version comes as major times ten plus minor: 3.2 is 32, which fails the test and is
    // reported as "3.2".
    if (epoxy_gl_version() < 33)
    {
        a_Error = "OpenGL 3.3 is needed, the context gives " + std::to_string(epoxy_gl_version() / 10) + "." +
                  std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    const std::string head = kFragmentHead;
    // The shared head goes in front of each scene body, as it holds the version line that GLSL
    // wants first. The chain stops at the first failure, leaving that program's message in
    // a_Error.
    if (!BuildProgram("Lit", kSceneVertex, (head + kLitBody).c_str(), a_Error) ||
        !BuildProgram("Unlit", kSceneVertex, (head + kUnlitBody).c_str(), a_Error) ||
        !BuildProgram("Snake", kSceneVertex, (head + kSnakeBody).c_str(), a_Error) ||
        !BuildProgram("Sprite", kSceneVertex, (head + kSpriteBody).c_str(), a_Error) ||
        !BuildProgram("Gui", kGuiVertex, kGuiFragment, a_Error))
        return false;
    // A second entry with the same GL program. The two entries have different addresses, so
    // DrawItems binds again when it goes from one to the other.
    m_Programs["Particle"] = m_Programs["Sprite"];

    // The interface quad: (0,0)-(1,1), the seam's vertex layout.
    const float quad[] = {0, 0, 0, 0, 0, -1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, -1, 1, 0, 1, 1, 1, 1,
                          1, 1, 0, 0, 0, -1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, -1, 0, 1, 1, 1, 1, 1};
    // The four corners run around the edge, the order that the triangle fan in DrawInterface
    // needs.
    glGenVertexArrays(1, &m_QuadVao);
    glGenBuffers(1, &m_QuadVbo);
    glBindVertexArray(m_QuadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_QuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    // Just position and uv are enabled, since the Gui shader reads nothing else. The stride still
    // spans all twelve floats, and the uv begins after the six floats of position and normal.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);

    std::string textError;
    // A text failure is logged but does not fail Init: the scene can be drawn without labels.
    if (!m_Text.Init(textError)) EngineLog("Text: " + textError + "; labels will not be drawn");
    // The callback holds this renderer, so it can be used only while the renderer lives.
    Gui::SetTextMeasure([this](std::string_view t, const GuiStyle& s) { return m_Text.Measure(t, s); });
    return true;
}

std::string GlRenderer::Describe() const
{
    // glGetString returns null on an error, and a string must not be built from null, hence the
    // "?" below.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version != nullptr ? version : "?") + " on " +
           (renderer != nullptr ? renderer : "?");
}

void GlRenderer::SetTargetSize(int a_Width, int a_Height)
{
    // With a width or height of zero or less, Draw takes that measure from the frame, and
    // ReadPixels refuses to read.
    m_Width = a_Width;
    m_Height = a_Height;
}

// Returns a reference into m_Programs, whose address DrawItems compares to see whether the program
// changed. Lit is the fallback, so Init must have succeeded.
const GlRenderer::Program& GlRenderer::ProgramFor(const std::string& a_Shader)
{
    auto it = m_Programs.find(a_Shader);
    if (it != m_Programs.end()) return it->second;
    // insert reports true only the first time, so an unknown name is logged once and not on every
    // draw. The prefix keeps shader names apart from the other keys in m_Reported.
    if (m_Reported.insert("shader:" + a_Shader).second)
        EngineLog("Render: no shader named '" + a_Shader + "'; drawing it as Lit");
    return m_Programs.at("Lit");
}

// ---------------------------------------------------------------------------------------------------------
// Uploads

void GlRenderer::Fill(MeshUpload& a_Upload, const Mesh& a_Mesh)
{
    // Interleaves the mesh into one vertex array, measures its bounds, joins the sub-meshes into
    // one index array, and sends both to GL. Positions decide the vertex count; the other arrays
    // may be shorter.
    const size_t n = a_Mesh.m_Positions.size();
    std::vector<float> vertices(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i)
    {
        float* v = &vertices[i * kFloatsPerVertex];
        const glm::vec3& p = a_Mesh.m_Positions[i];
        // Missing normals face the viewer, which Light shows at full brightness. Missing uvs are
        // zero and missing colours white, so they leave the product of colours unchanged.
        const glm::vec3 nrm = i < a_Mesh.m_Normals.size() ? a_Mesh.m_Normals[i] : glm::vec3(0, 0, -1);
        const glm::vec2 uv = i < a_Mesh.m_Uvs.size() ? a_Mesh.m_Uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < a_Mesh.m_Colors.size() ? a_Mesh.m_Colors[i] : glm::vec4(1.0f);
        const float all[kFloatsPerVertex] = {p.x,  p.y,  p.z, nrm.x, nrm.y, nrm.z,
                                             uv.x, uv.y, c.r, c.g,   c.b,   c.a};
        std::copy(all, all + kFloatsPerVertex, v);
    }
    // Starts from a real vertex so the box does not take in the origin by accident. An empty mesh
    // gets a point at the origin. OpaqueOrder uses this box for its depth ranges.
    a_Upload.m_Min = a_Upload.m_Max = n > 0 ? a_Mesh.m_Positions[0] : glm::vec3(0.0f);
    for (const glm::vec3& p : a_Mesh.m_Positions)
    {
        a_Upload.m_Min = glm::min(a_Upload.m_Min, p);
        a_Upload.m_Max = glm::max(a_Upload.m_Max, p);
    }
    std::vector<uint32_t> indices;
    a_Upload.m_Ranges.clear();
    bool reportedBad = false;
    for (const SubMesh& s : a_Mesh.m_SubMeshes)
    {
        // An index past the vertices would make GL read outside the buffer, so one bad index drops
        // the whole sub-mesh.
        const bool ok =
            std::all_of(s.m_Indices.begin(), s.m_Indices.end(), [n](uint32_t i) { return i < n; });
        if (!ok && !reportedBad && m_Reported.insert("mesh-index").second)
            EngineLog("Render: a mesh has indices past its " + std::to_string(n) +
                      " vertices; those sub-meshes are not drawn");
        reportedBad = reportedBad || !ok;
        // Leftover indices that do not fill a triangle are cut: 8 become 6.
        const size_t count = ok ? s.m_Indices.size() - s.m_Indices.size() % 3 : 0;
        // A range is added even when nothing is drawn, so that m_SubMesh still picks the right
        // entry. Sub-meshes of 6 and 8 indices give (0, 6) and (6, 6).
        a_Upload.m_Ranges.emplace_back(indices.size(), count);
        if (count > 0)
            indices.insert(indices.end(), s.m_Indices.begin(),
                           s.m_Indices.begin() + static_cast<long>(count));
    }

    if (a_Upload.m_Vao == 0)
    {
        glGenVertexArrays(1, &a_Upload.m_Vao);
        glGenBuffers(1, &a_Upload.m_Vbo);
        glGenBuffers(1, &a_Upload.m_Ebo);
        // The vertex array records the index buffer binding and the attribute pointers made while
        // it is bound, so it has to be bound before them.
        glBindVertexArray(a_Upload.m_Vao);
        glBindBuffer(GL_ARRAY_BUFFER, a_Upload.m_Vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, a_Upload.m_Ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Component counts for locations 0 to 3. Their running sum gives the float offsets 0, 3, 6
        // and 8.
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a)
        {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
    }
    else
    {
        // Binding the vertex array brings its index buffer back with it. The GL_ARRAY_BUFFER
        // binding is not part of that state, so it is set by hand.
        glBindVertexArray(a_Upload.m_Vao);
        glBindBuffer(GL_ARRAY_BUFFER, a_Upload.m_Vbo);
    }
    // Grow the buffers when needed, otherwise refill them in place (particles change every frame).
    const size_t vbytes = vertices.size() * sizeof(float), ibytes = indices.size() * sizeof(uint32_t);
    if (vbytes > a_Upload.m_VertexCapacity)
    {
        // At least doubles, so a mesh that grows slowly is not reallocated each time. 100 vertices
        // take 4800 bytes; one more needs 4848 and the capacity becomes 9600.
        a_Upload.m_VertexCapacity = std::max<size_t>(vbytes, a_Upload.m_VertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(a_Upload.m_VertexCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // New storage has undefined contents, so the data is written whole after growing too. Bytes
    // past it may be stale, but the ranges and checked indices do not reach them.
    if (vbytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
    if (ibytes > a_Upload.m_IndexCapacity)
    {
        a_Upload.m_IndexCapacity = std::max<size_t>(ibytes, a_Upload.m_IndexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(a_Upload.m_IndexCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (ibytes > 0)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    glBindVertexArray(0);
}

GlRenderer::MeshUpload* GlRenderer::Upload(const DrawItem& a_Item)
{
    // A new entry is created empty, and its zero m_Vao leads to the first fill below.
    MeshUpload& u = m_Meshes[a_Item.m_Mesh];
    // A different mesh at the address of a freed one, or changed data: upload again.
    const bool replaced = a_Item.m_SharedMesh != nullptr && u.m_Shared.lock() != a_Item.m_SharedMesh;
    if (u.m_Vao == 0 || replaced || a_Item.m_MeshStamp > u.m_Stamp)
    {
        Fill(u, *a_Item.m_Mesh);
        u.m_Shared = a_Item.m_SharedMesh;
        u.m_Stamp = a_Item.m_MeshStamp;
    }
    // Stamped on each use, also when nothing was uploaded, since Collect goes by this number.
    u.m_LastUsed = m_Frame;
    return &u;
}

// Uploading binds the texture to the active unit, so a caller must select its unit before calling.
// The returned name still has to be bound, because an up-to-date texture is not bound here.
GLuint GlRenderer::TextureFor(const Texture* a_Texture)
{
    // White stands in for no texture: multiplied with a colour it changes nothing.
    if (a_Texture == nullptr) a_Texture = Texture::White().get();
    // Keyed by the texture's id and not its address, unlike the meshes.
    TextureUpload& t = m_Textures[a_Texture->Id()];
    // The revision is compared for inequality, so any change of it uploads the picture again under
    // the same GL name.
    if (t.m_Id == 0 || t.m_Revision != a_Texture->Revision())
    {
        if (t.m_Id == 0) glGenTextures(1, &t.m_Id);
        glBindTexture(GL_TEXTURE_2D, t.m_Id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row 0 of a seam texture is its bottom row, as GL expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, a_Texture->Width(), a_Texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, a_Texture->Rgba().data());
        // Filter and wrap are set along with the upload, so a new setting reaches GL when the
        // revision changes. No mipmaps are made, so the minifying filter must be one that does not
        // use them.
        const GLint filter = a_Texture->Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = a_Texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t.m_Revision = a_Texture->Revision();
    }
    t.m_LastUsed = m_Frame;
    return t.m_Id;
}

// Run at the end of Draw, when the uploads used in this frame carry its number and are kept. The
// mesh pointer serves only as a key here and is not followed, as the mesh itself may be gone.
void GlRenderer::Collect()
{
    for (auto it = m_Meshes.begin(); it != m_Meshes.end();)
    {
        // An upload last used in frame 10 is kept through frame 130 and freed in frame 131.
        if (m_Frame - it->second.m_LastUsed > kKeepFrames)
        {
            glDeleteVertexArrays(1, &it->second.m_Vao);
            glDeleteBuffers(1, &it->second.m_Vbo);
            glDeleteBuffers(1, &it->second.m_Ebo);
            // erase returns the next entry, so the iterator advances only in the other branch.
            it = m_Meshes.erase(it);
        }
        else
            ++it;
    }
    for (auto it = m_Textures.begin(); it != m_Textures.end();)
    {
        if (m_Frame - it->second.m_LastUsed > kKeepFrames)
        {
            glDeleteTextures(1, &it->second.m_Id);
            it = m_Textures.erase(it);
        }
        else
            ++it;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

// Opaque draws write depth and are tested with LEQUAL, so the picture depends on their order only
// where their depths meet. A draw lying wholly behind every draw after it (the backdrop behind the
// board) may go after them, where the depth test spares the shading of what they cover; such draws,
// when they also lie apart from one another, go nearest first. Everything else keeps its place.
std::vector<const DrawItem*> GlRenderer::OpaqueOrder(const CameraPass& a_Pass,
                                                     const std::vector<DrawItem>& a_Items)
{
    // Depth as the depth test sees it (normalised device z), and a gap well above its precision.
    constexpr float kApart = 1e-4f;
    struct Range
    {
        float Near, Far;
    };
    const size_t n = a_Items.size();
    std::vector<Range> ranges(n);
    for (size_t i = 0; i < n; ++i)
    {
        // Uploading first makes sure that the bounds match the mesh about to be drawn.
        const MeshUpload* u = Upload(a_Items[i]);
        const glm::mat4 toClip = a_Pass.m_Projection * a_Pass.m_View * a_Items[i].m_World;
        Range r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        for (int corner = 0; corner < 8; ++corner)
        {
            // Bits 1, 2 and 4 of the counter choose the maximum of x, y and z: corner 5 is (max,
            // min, max). With w positive at all eight corners, the depth extremes of the box lie
            // at its corners.
            const glm::vec3 c{(corner & 1) ? u->m_Max.x : u->m_Min.x, (corner & 2) ? u->m_Max.y : u->m_Min.y,
                              (corner & 4) ? u->m_Max.z : u->m_Min.z};
            const glm::vec4 clip = toClip * glm::vec4(c, 1.0f);
            // Dividing by a w near zero or below it would give a meaningless depth.
            if (clip.w <= 1e-6f)
            {
                // Reaching behind the eye: it keeps its place, and so does everything before it.
                r = Range{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
                break;
            }
            r.Near = std::min(r.Near, clip.z / clip.w);
            r.Far = std::max(r.Far, clip.z / clip.w);
        }
        ranges[i] = r;
    }
    // The farthest point of everything after each draw, and which draws lie wholly behind it.
    std::vector<bool> behind(n, false);
    float farthestAfter = std::numeric_limits<float>::lowest();
    // Runs backwards so that farthestAfter covers exactly the later draws when draw i is tested.
    // Take a backdrop at 0.90 to 0.95 followed by a board at 0.5 to 0.6: the board has nothing
    // after it and is marked, then the backdrop is marked because 0.90 is beyond 0.6 plus the gap.
    // Both are moved, and sorting puts the board first.
    for (size_t i = n; i-- > 0;)
    {
        behind[i] = ranges[i].Near > farthestAfter + kApart;
        farthestAfter = std::max(farthestAfter, ranges[i].Far);
    }
    std::vector<const DrawItem*> order;
    std::vector<size_t> moved;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (behind[i])
            moved.push_back(i);
        else
            order.push_back(&a_Items[i]);
    std::vector<size_t> nearFirst = moved;
    // Sorts indices and not draws, so the ranges can still be looked up. The stable sort keeps
    // equal depths in their given order.
    std::stable_sort(nearFirst.begin(), nearFirst.end(),
                     [&](size_t a, size_t b) { return ranges[a].Near < ranges[b].Near; });
    bool apart = true;
    // With the list sorted by Near, comparing neighbours is enough to show that no two ranges
    // overlap. Otherwise the moved draws keep their original order.
    for (size_t k = 1; k < nearFirst.size() && apart; ++k)
        apart = ranges[nearFirst[k]].Near > ranges[nearFirst[k - 1]].Far + kApart;
    for (size_t i : apart ? nearFirst : moved)
        order.push_back(&a_Items[i]);
    return order;
}

// Draws the items strictly in the order given. The caller has set the depth test and switched
// blending on or off; this sets the depth mask and the blend function. The items must outlive the
// call, as the list holds pointers.
void GlRenderer::DrawItems(const CameraPass& a_Pass, const std::vector<const DrawItem*>& a_Items,
                           bool a_Blended)
{
    // Function statics, so the names are looked up on the first call only.
    static const int kGradient = Material::PropertyId("_GradientTex");
    static const int kPattern = Material::PropertyId("_PatternTex");
    static const int kTint = Material::PropertyId("_TintColor");
    static const int kSat = Material::PropertyId("_Sat");
    static const int kVal = Material::PropertyId("_Val");
    static const int kUVmatrix = Material::PropertyId("_UVmatrix");
    static const int kColorIdx = Material::PropertyId("_ColorIdx");

    // Blended items are tested against depth but do not write it, so they cannot hide one another.
    glDepthMask(a_Blended ? GL_FALSE : GL_TRUE);
    const glm::mat4 viewProj = a_Pass.m_Projection * a_Pass.m_View;
    const Program* current = nullptr;
    for (const DrawItem* drawn : a_Items)
    {
        const DrawItem& item = *drawn;
        const Material& m = *item.m_Material;
        const Program& p = ProgramFor(m.Shader());
        // Uniform values belong to a program, so the camera matrix is sent again at each switch.
        // current starts as null, so a new pass never draws with the matrix of the last one.
        if (&p != current)
        {
            glUseProgram(p.m_Id);
            glUniformMatrix4fv(p.m_ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            current = &p;
        }
        if (a_Blended)
        {
            // Source colour 0.8 with alpha 0.5 over 0.2 gives 0.4 + 0.2 = 0.6 when additive and
            // 0.4 + 0.1 = 0.5 otherwise. Additive draws leave the stored alpha as it was.
            if (m.Blend() == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniformMatrix4fv(p.m_Model, 1, GL_FALSE, glm::value_ptr(item.m_World));
        // Keeps normals at right angles to their surface under uneven scale: with scale (2, 1, 1)
        // a normal's x is halved while the surface's x doubles. The shader normalises the length
        // afterwards.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.m_World));
        glUniformMatrix3fv(p.m_NormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        const Color f = item.m_ColorFactor;
        SetColor(p.m_Color, m.GetVector(Material::kMainColor) * glm::vec4(f.r, f.g, f.b, f.a));
        SetColor(p.m_TintColor, m.GetVector(kTint));
        SetColor(p.m_UVmatrix, m.GetVector(kUVmatrix));
        SetColor(p.m_ColorIdx, m.GetVector(kColorIdx));
        if (p.m_Sat >= 0) glUniform1f(p.m_Sat, m.GetFloat(kSat));
        if (p.m_Val >= 0) glUniform1f(p.m_Val, m.GetFloat(kVal));

        // The item's own texture goes before the material's. When both are missing, white is bound
        // and uHasMainTex is 0, which lets the Snake shader skip its overlay.
        const Texture* main = item.m_MainTexture != nullptr ? item.m_MainTexture : m.MainTexture().get();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(main));
        if (p.m_HasMainTex >= 0) glUniform1f(p.m_HasMainTex, main != nullptr ? 1.0f : 0.0f);
        const Texture* gradient = m.GetTexture(kGradient).get();
        // Unit 0 is selected again afterwards, because the next item binds its main texture there.
        if (p.m_GradientTex >= 0)
        {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, TextureFor(gradient));
            glActiveTexture(GL_TEXTURE0);
        }
        if (p.m_HasGradient >= 0) glUniform1f(p.m_HasGradient, gradient != nullptr ? 1.0f : 0.0f);
        if (p.m_PatternTex >= 0)
        {
            const Texture* pattern = m.GetTexture(kPattern).get();
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, TextureFor(pattern));
            glActiveTexture(GL_TEXTURE0);
            if (p.m_HasPattern >= 0) glUniform1f(p.m_HasPattern, pattern != nullptr ? 1.0f : 0.0f);
        }

        // Finds the upload made by OpaqueOrder for opaque items; blended ones may be uploaded here
        // for the first time.
        MeshUpload* u = Upload(item);
        // An item may name a sub-mesh that the mesh does not have; it is skipped.
        if (item.m_SubMesh >= u->m_Ranges.size()) continue;
        const auto [first, count] = u->m_Ranges[item.m_SubMesh];
        if (count == 0) continue;
        glBindVertexArray(u->m_Vao);
        // With an index buffer bound, the last argument is a byte offset into it: a range starting
        // at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawInterface(const std::vector<GuiCommand>& a_Commands, int a_Width, int a_Height)
{
    // Draws the commands in list order, later ones on top, since there is no depth test. The state
    // set here is not restored; Draw sets what it needs for itself.
    if (a_Commands.empty()) return;
    const Program& p = m_Programs.at("Gui");
    glUseProgram(p.m_Id);
    glViewport(0, 0, a_Width, a_Height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Bottom is the height and top is 0, so y runs down from the upper left corner and one unit is
    // one pixel.
    const glm::mat4 proj =
        glm::ortho(0.0f, static_cast<float>(a_Width), static_cast<float>(a_Height), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(p.m_Projection, 1, GL_FALSE, glm::value_ptr(proj));
    glBindVertexArray(m_QuadVao);
    glActiveTexture(GL_TEXTURE0);
    for (const GuiCommand& c : a_Commands)
    {
        glm::vec4 rect{c.m_Rect.x, c.m_Rect.y, c.m_Rect.width, c.m_Rect.height};
        glm::vec4 color{c.m_Color.r, c.m_Color.g, c.m_Color.b, c.m_Color.a};
        if (c.m_Kind == GuiCommand::Kind::Texture)
        {
            glBindTexture(GL_TEXTURE_2D, TextureFor(c.m_Texture.get()));
            // Seam textures have their bottom row first, so the shader turns v over and the top
            // edge of the rectangle reads v = 1.
            glUniform1f(p.m_FlipV, 0.0f);
        }
        else
        {
            // The wrap width is the rectangle's, cut to whole pixels, or 0 when the style does not
            // wrap.
            const int wrap = c.m_Style.m_WordWrap ? static_cast<int>(c.m_Rect.width) : 0;
            GlText::Image img = m_Text.Get(c.m_Text, c.m_Style, wrap);
            // Without a picture there is nothing to place or bind.
            if (img.m_Texture == 0) continue;
            // Place the picture in the rectangle by the style's anchor (whole pixels keep glyphs sharp).
            const int a = static_cast<int>(c.m_Style.m_Alignment);
            // The alignment counts in rows of three: 5 gives column 2 and row 1, so fx = 1 and fy
            // = 0.5, right and middle. A picture 50 wide in a rectangle at x 10, width 200, then
            // starts at 10 + 150 = 160. A picture larger than the rectangle makes the difference
            // negative and sticks out.
            const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
            const float x = std::round(c.m_Rect.x + (c.m_Rect.width - static_cast<float>(img.m_Width)) * fx);
            const float y =
                std::round(c.m_Rect.y + (c.m_Rect.height - static_cast<float>(img.m_Height)) * fy);
            rect = {x, y, static_cast<float>(img.m_Width), static_cast<float>(img.m_Height)};
            const Color s = c.m_Style.m_TextColor;
            // The style's colour multiplies the command's, so a faded command fades its text too.
            color *= glm::vec4(s.r, s.g, s.b, s.a);
            glBindTexture(GL_TEXTURE_2D, img.m_Texture);
            glUniform1f(p.m_FlipV, 1.0f);
        }
        glUniform4fv(p.m_Rect, 1, glm::value_ptr(rect));
        glUniform4fv(p.m_Color, 1, glm::value_ptr(color));
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    }
    glBindVertexArray(0);
}

void GlRenderer::Draw(const RenderFrame& a_Frame)
{
    // Advanced before any upload, so that everything used from here on is stamped with this frame.
    ++m_Frame;
    const int w = m_Width > 0 ? m_Width : a_Frame.m_Width, h = m_Height > 0 ? m_Height : a_Frame.m_Height;
    glDisable(GL_CULL_FACE); // mirrored objects (negative scale) turn their triangles over
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    // Clears the whole target first, so areas that no camera covers are black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraPass& pass : a_Frame.m_Cameras)
    {
        const GLint x = static_cast<GLint>(std::round(pass.m_PixelRect.x)),
                    y = static_cast<GLint>(std::round(pass.m_PixelRect.y));
        const GLsizei pw = static_cast<GLsizei>(std::round(pass.m_PixelRect.width));
        const GLsizei ph = static_cast<GLsizei>(std::round(pass.m_PixelRect.height));
        // A camera with no area after rounding is skipped, clear included.
        if (pw <= 0 || ph <= 0) continue;
        glViewport(x, y, pw, ph);
        // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear
        // inside its own rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, pw, ph);
        // glClear also obeys the depth mask, which the blended items of the camera before have
        // left off.
        glDepthMask(GL_TRUE);
        if (pass.m_Clear == CameraClear::SolidColor)
        {
            const Color& bg = pass.m_Background;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        else if (pass.m_Clear == CameraClear::DepthOnly)
            glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // Opaque items go first so that their depth is in place when the blended ones are tested
        // against it.
        DrawItems(pass, OpaqueOrder(pass, pass.m_Opaque), false);
        glEnable(GL_BLEND);
        // Blended items keep the order of the pass, because the result depends on it.
        std::vector<const DrawItem*> blended;
        blended.reserve(pass.m_Blended.size());
        for (const DrawItem& item : pass.m_Blended)
            blended.push_back(&item);
        DrawItems(pass, blended, true);
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    DrawInterface(a_Frame.m_Interface, w, h);
    // The text cache and the uploads are tidied only now, after the last draw that could use them.
    m_Text.EndFrame();
    Collect();
}

// Gives the picture top row first with full alpha. Call it after Draw and before the buffers are
// swapped, as the back buffer is undefined after a swap. If the read fails, a_Rgba is untouched,
// though the sizes may already be set.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& a_Rgba, int& a_Width, int& a_Height)
{
    if (m_Width <= 0 || m_Height <= 0) return false;
    a_Width = m_Width;
    a_Height = m_Height;
    const size_t row = static_cast<size_t>(m_Width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(m_Height));
    while (glGetError() != GL_NO_ERROR)
    {
    } // earlier errors are not this read's
    glReadBuffer(GL_BACK);
    // Rows follow each other without padding, matching the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return false;
    a_Rgba.resize(bottomUp.size());
    // GL returns the bottom row first. With height 3, output row 0 comes from row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < m_Height; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(m_Height - 1 - y) * row], row,
                    &a_Rgba[static_cast<size_t>(y) * row]);
    // Blending leaves varying alpha in the target, so each fourth byte is overwritten to make the
    // picture opaque.
    for (size_t i = 3; i < a_Rgba.size(); i += 4)
        a_Rgba[i] = 255;
    return true;
}
} // namespace ff::sdl
