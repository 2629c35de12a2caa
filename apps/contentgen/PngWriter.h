#pragma once
#include <filesystem>
#include <vector>

namespace contentgen {

// Writes 8-bit rows from the top, `channels` bytes a pixel (3: RGB, 4: RGBA, straight alpha), as
// a PNG file, making its folder. False when the file cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels);

}  // namespace contentgen
