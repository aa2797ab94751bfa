// Reading meshes from the game's mesh files (JSON, written by the content tools):
//
//     { "format": "fruitfall-mesh", "version": 1, "name": "SnakeHead", "animationGroup": "Head",
//       "vertexCount": N,
//       "positions": [x, y, z, ...],     3N numbers
//       "normals":   [x, y, z, ...],     3N numbers or absent/empty
//       "uvs":       [u, v, ...],        2N numbers or absent/empty
//       "colors":    [r, g, b, a, ...],  4N numbers or absent/empty
//       "subMeshes": [ { "material": "SnakeBody", "indices": [i0, i1, i2, ...] }, ... ] }
//
// Index lists hold whole triangles and every index is below N. A file that breaks any of this is
// refused with a message naming what is wrong; nothing half-read is returned.
#pragma once

#include "platform/render/Mesh.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace ff
{
// The mesh of a file; nothing when it cannot be read, with the reason in a_Error when given.
std::optional<Mesh> LoadMeshJson(const std::filesystem::path& a_Path, std::string* a_Error = nullptr);
// The same from parsed JSON.
std::optional<Mesh> ParseMeshJson(const nlohmann::json& a_Json, std::string* a_Error = nullptr);
} // namespace ff
