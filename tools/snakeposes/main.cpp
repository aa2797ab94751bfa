// snakeposes: makes the snake's part meshes and their point-cache poses.
//
//   snakeposes OUTPUT_DATA_DIR
//
// For each part kind (head, body, tail) it writes
//   Meshes/Snake<Kind>.json              the mesh (format below)
//   PC2Files/<Kind>/<pose>.pc2           one Point Cache 2 file per pose the snake plays
// plus PC2Files/Head/Idle.pc2 (a looping breath of the head) and the index PC2.bin listing every file.
//
// Poses are named "<from>_to_<to>" after the bend a part showed in the cell it leaves and the bend it
// shows in the cell it enters (straight, left, right), with "nothing" for a part collapsed into its cell
// (grown out of it after eating, drawn into the goal). A move slides the part from the cell behind into
// its own; the last sample of every pose ending in a bend depends on that bend only.
//
// Timing: 36 samples at sample rate 1 last 36/30 = 1.2 s of animation time; at the snake's default
// playback speed of 12 a move takes a tenth of a second. The idle lasts 60 samples, 2 s at speed 1.
//
// Mesh file (JSON): { "format": "fruitfall-mesh", "version": 1, "name", "animationGroup",
//   "vertexCount": N, "positions": [x,y,z]*N, "normals": [x,y,z]*N, "uvs": [u,v]*N, "colors": [r,g,b,a]*N,
//   "subMeshes": [ { "material", "indices": [i0,i1,i2]* } ] } with flat number arrays. Vertex k of the mesh
// is point k of every point cache of its group. Positions are the part at rest, straight in its cell
// (x toward the head, y up, z depth with the camera on the -z side); triangles wind counter-clockwise
// about their outward normal; u runs along the body from 0 at the tail end to 1 at the head end and v
// around it; colours are a white tint for the material's gradient.
#include "BodyPath.h"
#include "PartShape.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using snakeposes::Bend;
using snakeposes::BodyPath;
using snakeposes::PartKind;
using snakeposes::PartShape;

namespace
{
constexpr int kMoveSamples = 36;
constexpr int kIdleSamples = 60;
constexpr float kIdleSwell = 0.035f;
constexpr float kTwoPi = 6.28318530718f;

using Samples = std::vector<std::vector<glm::vec3>>;

const char* BendName(Bend a_Bend)
{
    switch (a_Bend)
    {
    case Bend::Left:
        return "left";
    case Bend::Right:
        return "right";
    case Bend::Straight:
        break;
    }
    return "straight";
}

float Ease(float a_T)
{
    return a_T * a_T * (3.0f - 2.0f * a_T);
}

float SampleTime(int a_I, int a_Count)
{
    return static_cast<float>(a_I) / static_cast<float>(a_Count - 1);
}

void PutU32(std::vector<std::uint8_t>& a_Out, std::uint32_t a_V)
{
    for (int i = 0; i < 4; ++i)
        a_Out.push_back(static_cast<std::uint8_t>(a_V >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& a_Out, float a_V)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof a_V);
    std::memcpy(&bits, &a_V, sizeof bits);
    PutU32(a_Out, bits);
}

std::vector<std::uint8_t> EncodePointCache(const Samples& a_Samples)
{
    std::vector<std::uint8_t> out;
    const char signature[12] = "POINTCACHE2";
    out.insert(out.end(), signature, signature + 12);
    PutU32(out, 1);                                                    // version
    PutU32(out, static_cast<std::uint32_t>(a_Samples.front().size())); // points
    PutF32(out, 0.0f);                                                 // start frame
    PutF32(out, 1.0f);                                                 // sample rate
    PutU32(out, static_cast<std::uint32_t>(a_Samples.size()));
    for (const auto& sample : a_Samples)
        for (const glm::vec3& p : sample)
        {
            PutF32(out, p.x);
            PutF32(out, p.y);
            PutF32(out, p.z);
        }
    return out;
}

// A text in the stream encoding: its UTF-8 byte count 7 bits at a time, lowest first, then the bytes.
void PutString(std::vector<std::uint8_t>& a_Out, const std::string& a_Text)
{
    auto n = static_cast<std::uint32_t>(a_Text.size());
    while (n >= 0x80)
    {
        a_Out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    a_Out.push_back(static_cast<std::uint8_t>(n));
    a_Out.insert(a_Out.end(), a_Text.begin(), a_Text.end());
}

bool WriteFile(const fs::path& a_Path, const std::vector<std::uint8_t>& a_Bytes)
{
    std::error_code ec;
    fs::create_directories(a_Path.parent_path(), ec);
    std::ofstream out(a_Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "snakeposes: cannot write %s\n", a_Path.string().c_str());
        return false;
    }
    return true;
}

double Tidy(float a_V)
{
    return std::round(static_cast<double>(a_V) * 1e6) / 1e6;
}

nlohmann::json MeshJson(PartKind a_Kind, const PartShape& a_Shape)
{
    nlohmann::json positions = nlohmann::json::array(), normals = nlohmann::json::array(),
                   uvs = nlohmann::json::array(), colours = nlohmann::json::array();
    for (const auto& v : a_Shape.Vertices())
    {
        for (int i = 0; i < 3; ++i)
            positions.push_back(Tidy(v.m_Position[i]));
        for (int i = 0; i < 3; ++i)
            normals.push_back(Tidy(v.m_Normal[i]));
        for (int i = 0; i < 2; ++i)
            uvs.push_back(Tidy(v.m_Uv[i]));
        for (int i = 0; i < 4; ++i)
            colours.push_back(Tidy(v.m_Colour[i]));
    }
    nlohmann::json subMeshes = nlohmann::json::array();
    for (const auto& sub : a_Shape.SubMeshes())
        subMeshes.push_back({{"material", sub.m_Material}, {"indices", sub.m_Indices}});
    return {{"format", "fruitfall-mesh"},
            {"version", 1},
            {"name", PartShape::MeshName(a_Kind)},
            {"animationGroup", PartShape::GroupName(a_Kind)},
            {"vertexCount", a_Shape.Vertices().size()},
            {"positions", positions},
            {"normals", normals},
            {"uvs", uvs},
            {"colors", colours},
            {"subMeshes", subMeshes}};
}

struct Pose
{
    std::string m_Name;
    Samples m_Samples;
};

std::vector<Pose> PosesOf(PartKind a_Kind, const PartShape& a_Shape)
{
    const Bend bends[] = {Bend::Straight, Bend::Left, Bend::Right};
    std::vector<Pose> poses;
    for (Bend from : bends)
        for (Bend to : bends)
        {
            Pose pose{std::string(BendName(from)) + "_to_" + BendName(to), {}};
            const BodyPath path(from, to);
            for (int i = 0; i < kMoveSamples; ++i)
                pose.m_Samples.push_back(a_Shape.Pose(path, Ease(SampleTime(i, kMoveSamples))));
            poses.push_back(std::move(pose));
        }
    for (Bend to : bends)
    {
        // Grown out of the middle of its cell, as a new part after eating.
        Pose pose{std::string("nothing_to_") + BendName(to), {}};
        const BodyPath path(Bend::Straight, to);
        for (int i = 0; i < kMoveSamples; ++i)
            pose.m_Samples.push_back(a_Shape.Pose(path, 1.0f, Ease(SampleTime(i, kMoveSamples))));
        poses.push_back(std::move(pose));
    }
    {
        // Drawn into the middle of its cell, as a part entering the goal.
        Pose pose{"straight_to_nothing", {}};
        const BodyPath path(Bend::Straight, Bend::Straight);
        for (int i = 0; i < kMoveSamples; ++i)
            pose.m_Samples.push_back(a_Shape.Pose(path, 1.0f, 1.0f - Ease(SampleTime(i, kMoveSamples))));
        poses.push_back(std::move(pose));
    }
    if (a_Kind == PartKind::Head)
    {
        // A slow breath of the ball, one cycle over the loop.
        Pose pose{"Idle", {}};
        const BodyPath path(Bend::Straight, Bend::Straight);
        for (int i = 0; i < kIdleSamples; ++i)
        {
            const float phase = kTwoPi * static_cast<float>(i) / kIdleSamples;
            pose.m_Samples.push_back(a_Shape.Pose(path, 1.0f, 1.0f, kIdleSwell * std::sin(phase)));
        }
        poses.push_back(std::move(pose));
    }
    return poses;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: snakeposes OUTPUT_DATA_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::uint8_t> index;
    int files = 0;
    for (PartKind kind : {PartKind::Head, PartKind::Body, PartKind::Tail})
    {
        const PartShape shape(kind);
        const std::string mesh = MeshJson(kind, shape).dump();
        if (!WriteFile(root / "Meshes" / (std::string(PartShape::MeshName(kind)) + ".json"),
                       std::vector<std::uint8_t>(mesh.begin(), mesh.end())))
            return 1;
        for (const Pose& pose : PosesOf(kind, shape))
        {
            const std::string packed =
                std::string("/PC2Files/") + PartShape::GroupName(kind) + "/" + pose.m_Name + ".pc2";
            if (!WriteFile(root / packed.substr(1), EncodePointCache(pose.m_Samples))) return 1;
            PutString(index, packed);
            ++files;
        }
    }
    if (!WriteFile(root / "PC2.bin", index)) return 1;
    std::printf("snakeposes: 3 meshes and %d point caches in %s\n", files, root.string().c_str());
    return 0;
}
