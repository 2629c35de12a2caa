#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Result.h"

namespace engine {

// One picture of a recording: 8-bit RGB, three bytes a pixel, the top row first.
struct GifFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// Writes recordings as animated GIF files with giflib. Each frame gets its own 256-colour
// table (giflib's median-cut quantiser) and the same delay; the file loops for ever. Plain
// function of its arguments: safe on any thread, one file per call.
class GifEncoder {
  public:
    // The delay between two frames, in the whole centiseconds a GIF stores: a frame lasts
    // 1 / framesPerSecond seconds of the recording, played speedRatio times as fast. At least 1.
    static int DelayCentiseconds(int framesPerSecond, float speedRatio);

    // Writes `frames` (all of one size, at least one) to `file`, replacing it. Fails, naming the
    // file, when the frames are empty or of mixed sizes, or when giflib cannot write; a file
    // left half written is removed.
    static Result<void> Write(const std::filesystem::path& file,
                              const std::vector<GifFrame>& frames, int delayCentiseconds);
};

}  // namespace engine
