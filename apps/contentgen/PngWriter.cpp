/*
 * Checks the buffer against the stated size, then streams it row by row through libpng into a
 * file.
 */
#include "PngWriter.h"

#include <png.h>

#include <cstdio>

namespace contentgen {

bool WritePng(const std::filesystem::path& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels) {
    // The cast makes the product size_t, and an exact match keeps every row pointer below inside
    // the buffer: 2 x 2 RGBA needs 16 bytes.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * height * channels)
        return false;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in the calls below frees its
    // structs, closes the file and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<unsigned char*>(pixels.data() + y * stride));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a late write error, such as a full disk, can first show
    // here.
    return std::fclose(f) == 0;
}

}  // namespace contentgen
