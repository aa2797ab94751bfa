// Material: which shader draws a surface, and the named parameters the shader reads.
//
// Parameters are found by name ("_GradientTex") or by property number (`Material::PropertyId`, the
// same number for a name over the whole run). Colours and vectors share one store of four floats, so
// a value set as a colour reads back as a vector and the other way round. Property number 0 is the
// main colour "_Color".
//
// Built-in shaders (the render backend draws these; an unknown name draws as "Lit" with a log line):
//   "Lit"      _Color x _MainTex x vertex colour, soft light from the upper left (a face turned to
//              the viewer shows its colour unchanged)
//   "Unlit"    _Color x _MainTex x vertex colour
//   "Snake"    the colour at _ColorIdx.xy of _GradientTex (one stripe per row, the shade per column),
//              with an overlay of _MainTex (alpha blended) at uvs moved by _UVmatrix (offset xy,
//              scale zw), lit like "Lit"; when the material has a "_PatternTex", its marks are laid
//              over the colour first (alpha blended, at the mesh's own uvs, not moved by _UVmatrix)
//   "Sprite"   _MainTex x _Color x vertex colour, alpha blended
//   "Particle" like "Sprite"; additive when the blend mode says so
// Every shader then applies saturation "_Sat" and value "_Val" (1 = unchanged) and multiplies by
// "_TintColor" (white = unchanged). A new material starts with those defaults and a white _Color.
#pragma once

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ff
{
enum class BlendMode : uint8_t
{
    Opaque,   // writes depth, drawn before everything blended
    Alpha,    // drawn after the opaque pass, back to front within a sorting order
    Additive, // like Alpha, adds its colour
};

class Material
{
  public:
    explicit Material(std::string a_Shader = "Lit", std::string a_Name = "");
    static std::shared_ptr<Material> Create(std::string a_Shader = "Lit", std::string a_Name = "");
    // A copy with every parameter; its name gains " (Instance)".
    std::shared_ptr<Material> Clone() const;

    // ---- identity
    const std::string& Name() const { return m_Name; }
    void SetName(std::string a_Name) { m_Name = std::move(a_Name); }
    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string a_Shader) { m_Shader = std::move(a_Shader); }
    BlendMode Blend() const { return m_Blend; }
    void SetBlend(BlendMode a_Mode) { m_Blend = a_Mode; }

    // ---- property numbers
    static int PropertyId(std::string_view a_Name);
    static const std::string& PropertyName(int a_Id); // "" for numbers never handed out
    static constexpr int kMainColor = 0;              // "_Color"

    // ---- colours and vectors (one store); reading a missing one gives zeros
    void SetColor(Color a_Color) { SetVector(kMainColor, ToVec(a_Color)); }
    Color GetColor() const { return GetColor(kMainColor); }
    void SetColor(std::string_view a_Name, Color a_Color) { SetVector(PropertyId(a_Name), ToVec(a_Color)); }
    void SetColor(int a_Id, Color a_Color) { SetVector(a_Id, ToVec(a_Color)); }
    Color GetColor(std::string_view a_Name) const { return GetColor(PropertyId(a_Name)); }
    Color GetColor(int a_Id) const { return ToColor(GetVector(a_Id)); }
    void SetVector(std::string_view a_Name, const glm::vec4& a_Value)
    {
        SetVector(PropertyId(a_Name), a_Value);
    }
    void SetVector(int a_Id, const glm::vec4& a_Value);
    glm::vec4 GetVector(std::string_view a_Name) const { return GetVector(PropertyId(a_Name)); }
    glm::vec4 GetVector(int a_Id) const;
    bool HasVector(std::string_view a_Name) const { return m_Vectors.contains(PropertyId(a_Name)); }

    // ---- floats; reading a missing one gives 0
    void SetFloat(std::string_view a_Name, float a_Value) { SetFloat(PropertyId(a_Name), a_Value); }
    void SetFloat(int a_Id, float a_Value) { m_Floats[a_Id] = a_Value; }
    float GetFloat(std::string_view a_Name) const { return GetFloat(PropertyId(a_Name)); }
    float GetFloat(int a_Id) const;
    bool HasFloat(std::string_view a_Name) const { return m_Floats.contains(PropertyId(a_Name)); }

    // ---- textures; reading a missing one gives nullptr. "_MainTex" is the main texture.
    void SetTexture(std::string_view a_Name, std::shared_ptr<Texture> a_Texture);
    void SetTexture(int a_Id, std::shared_ptr<Texture> a_Texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view a_Name) const
    {
        return GetTexture(PropertyId(a_Name));
    }
    const std::shared_ptr<Texture>& GetTexture(int a_Id) const;
    bool HasTexture(std::string_view a_Name) const { return GetTexture(a_Name) != nullptr; }
    const std::shared_ptr<Texture>& MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> a_Texture);

    // Every parameter name the material holds, sorted (for inspectors and tests).
    std::vector<std::string> ParameterNames() const;

  private:
    static glm::vec4 ToVec(Color c) { return {c.r, c.g, c.b, c.a}; }
    static Color ToColor(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    std::string m_Shader;
    std::string m_Name;
    BlendMode m_Blend = BlendMode::Opaque;
    std::unordered_map<int, glm::vec4> m_Vectors;
    std::unordered_map<int, float> m_Floats;
    std::unordered_map<int, std::shared_ptr<Texture>> m_Textures;
};
} // namespace ff
