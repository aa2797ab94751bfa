// Writing images: PNG files of RGBA pixels (screenshots, generated art for inspection).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ff
{
// Writes RGBA bytes, TOP row first, as a PNG. False with a message in a_Error when the size does not
// match the bytes or the file cannot be written.
bool WritePng(const std::filesystem::path& a_Path, int a_Width, int a_Height,
              const std::vector<uint8_t>& a_Rgba, std::string& a_Error);
} // namespace ff
