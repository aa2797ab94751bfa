/*
 * Encodes a block of RGBA bytes as a PNG in memory, then writes the finished bytes to disk. The
 * encoder hands its output to AppendBytes, which gathers it in a vector, so the target file is
 * opened, and its old content dropped, only once encoding has succeeded.
 */
#include "platform/files/ImageFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_WRAPPERS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>

namespace ff
{
namespace
{
void AppendBytes(void* a_Context, void* a_Data, int a_Size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(a_Context);
    const auto* bytes = static_cast<const uint8_t*>(a_Data);
    out->insert(out->end(), bytes, bytes + a_Size);
}
} // namespace

bool WritePng(const std::filesystem::path& a_Path, int a_Width, int a_Height,
              const std::vector<uint8_t>& a_Rgba, std::string& a_Error)
{
    // Widths and heights below 1 are refused before the casts, as a negative int would turn into a
    // huge size_t. A 2 x 3 image must bring 2 * 3 * 4 = 24 bytes.
    if (a_Width < 1 || a_Height < 1 ||
        a_Rgba.size() != static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height) * 4)
    {
        a_Error = "an image of " + std::to_string(a_Width) + " x " + std::to_string(a_Height) + " needs " +
                  std::to_string(static_cast<long long>(a_Width) * a_Height * 4) + " bytes, not " +
                  std::to_string(a_Rgba.size());
        return false;
    }
    std::vector<uint8_t> png;
    // The last argument is the distance in bytes between rows: rows are packed without padding.
    if (stbi_write_png_to_func(AppendBytes, &png, a_Width, a_Height, 4, a_Rgba.data(), a_Width * 4) == 0)
    {
        a_Error = "the PNG encoder failed";
        return false;
    }
    std::ofstream file(a_Path, std::ios::binary | std::ios::trunc);
    if (!file)
    {
        a_Error = "cannot write " + a_Path.string();
        return false;
    }
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file)
    {
        a_Error = "writing " + a_Path.string() + " failed";
        return false;
    }
    return true;
}
} // namespace ff
