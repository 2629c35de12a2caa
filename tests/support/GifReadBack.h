/*
 * Decodes a whole GIF into plain vectors, so a test can check size, timing, looping and colours
 * without touching giflib types. Read fills `delays` and `pixels` in the same pass over the
 * images, so one index means the same image in both. Once giflib has opened the file, each way out
 * of Read closes it.
 */
#pragma once
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

// A GIF file as giflib reads it back (DGifSlurp): its signature, the delay of each image, the
// loop block and the colour of any pixel. An unreadable file reads as `ok` false.
struct GifReadBack {
    bool ok = false;
    std::string signature;  // the first six bytes
    int width = 0, height = 0;
    std::vector<int> delays;  // centiseconds, one per image; -1 without a control block
    bool loops = false;       // a NETSCAPE2.0 block with sub-block 1
    int loopCount = -1;
    // RGB of each image, the top row first.
    std::vector<std::vector<std::array<uint8_t, 3>>> pixels;

    std::array<uint8_t, 3> At(size_t image, int x, int y) const {
        // Pixels lie row by row: with width 10, x 3 and y 2 give index 23. Nothing is
        // range-checked, so the image must exist and x and y must lie within the canvas.
        return pixels[image][static_cast<size_t>(y) * width + x];
    }

    static GifReadBack Read(const std::filesystem::path& file) {
        GifReadBack result;
        std::ifstream in(file, std::ios::binary);
        char head[6] = {};
        in.read(head, 6);
        // The count actually read sets the length, so a file shorter than six bytes gives a
        // shorter signature and a missing one an empty string. It is filled in even when giflib
        // then rejects the file.
        result.signature.assign(head, static_cast<size_t>(in.gcount()));
        int error = 0;
        GifFileType* gif = DGifOpenFileName(file.string().c_str(), &error);
        if (!gif) return result;
        if (DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            return result;
        }
        result.ok = true;
        result.width = gif->SWidth;
        result.height = gif->SHeight;
        auto scan = [&](const ExtensionBlock* blocks, int count) {
            // The loop data sits in the block after the application block, so the scan stops one
            // short of the end to keep `i + 1` in range.
            for (int i = 0; i + 1 < count; ++i) {
                const auto& b = blocks[i];
                if (b.Function != APPLICATION_EXT_FUNC_CODE || b.ByteCount != 11) continue;
                if (std::string(reinterpret_cast<const char*>(b.Bytes), 11) != "NETSCAPE2.0")
                    continue;
                const auto& sub = blocks[i + 1];
                if (sub.ByteCount == 3 && sub.Bytes[0] == 1) {
                    result.loops = true;
                    // The count is stored low byte first: bytes 5 and 0 give 5, bytes 0 and 1 give
                    // 256.
                    result.loopCount = sub.Bytes[1] | (sub.Bytes[2] << 8);
                }
            }
        };
        // Giflib attaches extension blocks to the image they precede and keeps those after the
        // last image on the file itself, so both places are scanned.
        scan(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            scan(image.ExtensionBlocks, image.ExtensionBlockCount);
            GraphicsControlBlock control{};
            result.delays.push_back(
                DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK ? control.DelayTime : -1);
            // An image's own colour map wins over the file's shared one.
            const ColorMapObject* map =
                image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
            // Sized to the full canvas and starting black. Images are not composed over earlier
            // ones, so pixels outside this image's rectangle stay black.
            std::vector<std::array<uint8_t, 3>> rgb(static_cast<size_t>(result.width) *
                                                    result.height);
            const int w = image.ImageDesc.Width, h = image.ImageDesc.Height;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int index = image.RasterBits[static_cast<size_t>(y) * w + x];
                    // With no colour map, or an index past its end, the pixel reads as black.
                    const GifColorType c =
                        map && index < map->ColorCount ? map->Colors[index] : GifColorType{};
                    // Shifts from image to canvas position: on a canvas 10 wide, the first pixel
                    // of an image at Left 2, Top 1 lands at index 12.
                    rgb[static_cast<size_t>(y + image.ImageDesc.Top) * result.width + x +
                        image.ImageDesc.Left] = {c.Red, c.Green, c.Blue};
                }
            }
            result.pixels.push_back(std::move(rgb));
        }
        DGifCloseFile(gif, &error);
        return result;
    }
};

}  // namespace testing_support
