/*
 * Turns a list of RGB frames into one GIF file through giflib. Write checks every frame before it
 * opens the file, then WriteAll puts out the version, screen, loop block and frames in the order
 * the format requires, with PutFrame reducing each frame to 256 colours. Any giflib failure
 * travels back as a Result to Write, which closes the file, deletes what was written and adds the
 * file name to the reason.
 */
#include "engine/render/GifEncoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Closes the file if Write is left early, for instance by an exception while a frame's buffers are
// allocated. On the normal path Write takes the pointer back and closes it itself.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::string GifError(int code) {
    // giflib returns null for a code it does not know, so the number is shown instead.
    const char* text = GifErrorString(code);
    return text ? text : "error " + std::to_string(code);
}

// The loop block: an application extension "NETSCAPE2.0" whose sub-block 1 holds the repeat
// count, 0 meaning for ever.
bool PutLoopExtension(GifFileType* gif) {
    static const GifByteType kName[] = "NETSCAPE2.0";
    // The repeat count takes the last two bytes, low byte first: five repeats would be {1, 5, 0}.
    const GifByteType loop[3] = {1, 0, 0};
    // The length 11 leaves out the string's closing zero, which is not part of the block.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kName) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Quantises one frame and writes its control block, local colour table and indices.
Result<void> PutFrame(GifFileType* gif, const GifFrame& frame, int delay) {
    const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    // The quantiser wants one plane per colour, while the frame interleaves them: pixel 2 comes
    // from bytes 6, 7 and 8.
    for (size_t i = 0; i < pixels; ++i) {
        red[i] = frame.rgb[i * 3];
        green[i] = frame.rgb[i * 3 + 1];
        blue[i] = frame.rgb[i * 3 + 2];
    }
    // Passed by address: the quantiser reads the number of colours wanted and writes back the
    // number it produced.
    int mapSize = 256;
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, nullptr));
    if (!map) return Fail("no memory for a colour table");
    if (GifQuantizeBuffer(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height),
                          &mapSize, red.data(), green.data(), blue.data(), indices.data(),
                          map->Colors) != GIF_OK) {
        return Fail("the frame could not be quantised");
    }
    // A control block applies to the image that follows it, so it has to be written before the
    // image descriptor.
    GraphicsControlBlock control{};
    // Each frame covers the whole picture, so nothing needs clearing between frames.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType block[4];
    const size_t length = EGifGCBToExtension(&control, block);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map.get()) != GIF_OK) {
        return Fail(GifError(gif->Error));
    }
    // The image was declared as not interlaced, so rows go out from top to bottom. At a width of
    // 256, row 2 starts at index 512.
    for (int y = 0; y < frame.height; ++y) {
        if (EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * frame.width, frame.width) !=
            GIF_OK) {
            return Fail(GifError(gif->Error));
        }
    }
    return {};
}

Result<void> WriteAll(GifFileType* gif, const std::vector<GifFrame>& frames, int delay) {
    // Must come before the screen descriptor, because that call writes the file's version header.
    // True selects GIF89a, the version that has the loop and delay extensions.
    EGifSetGifVersion(gif, true);
    const auto& first = frames.front();
    // No global colour table is given, since every image brings its own.
    if (EGifPutScreenDesc(gif, first.width, first.height, 8, 0, nullptr) != GIF_OK)
        return Fail(GifError(gif->Error));
    if (!PutLoopExtension(gif)) return Fail(GifError(gif->Error));
    for (const auto& frame : frames) {
        if (auto put = PutFrame(gif, frame, delay); !put) return put;
    }
    return {};
}

}  // namespace

int GifEncoder::DelayCentiseconds(int framesPerSecond, float speedRatio) {
    if (framesPerSecond <= 0 || !(speedRatio > 0)) return 1;
    // 15 frames a second at normal speed give 6.67, stored as 7; 60 frames a second at double
    // speed give 0.83, stored as 1. The negated test above also catches a NaN ratio.
    const double centiseconds = 100.0 / framesPerSecond / speedRatio;
    return std::max(1, static_cast<int>(std::lround(centiseconds)));
}

Result<void> GifEncoder::Write(const std::filesystem::path& file,
                               const std::vector<GifFrame>& frames, int delayCentiseconds) {
    const std::string name = file.string();
    if (frames.empty()) return Fail("GIF " + name + ": no frames to write");
    const auto& first = frames.front();
    // Checked before the file is opened, so bad input leaves an existing file as it was. The byte
    // count matters as much as the size, because PutFrame indexes rgb without checks: a 2 x 2
    // frame needs exactly 12 bytes.
    for (const auto& frame : frames) {
        if (frame.width != first.width || frame.height != first.height || frame.width < 1 ||
            frame.height < 1 ||
            frame.rgb.size() != static_cast<size_t>(frame.width) * frame.height * 3) {
            return Fail("GIF " + name + ": the frames are not all of one size",
                        ErrorKind::Malformed);
        }
    }
    int error = 0;
    GifHandle gif(EGifOpenFileName(name.c_str(), false, &error));
    if (!gif) return Fail("GIF " + name + " cannot be opened: " + GifError(error));
    // The format stores the delay in 16 bits, hence the upper limit.
    auto written = WriteAll(gif.get(), frames, std::clamp(delayCentiseconds, 1, 65535));
    // The handle gives up the file so that it is closed exactly once and the result can be seen:
    // closing writes the end of the file and can fail too.
    GifFileType* raw = gif.release();
    int closeError = 0;
    const bool closed = EGifCloseFile(raw, &closeError) == GIF_OK;
    // An earlier write error is kept, as it is the cause and the failed close may only follow from
    // it.
    if (written && !closed) written = Fail(GifError(closeError));
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return Fail("GIF " + name + " was not written: " + written.why());
    }
    return {};
}

}  // namespace engine
