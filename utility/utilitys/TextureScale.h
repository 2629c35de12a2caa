#pragma once
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Texture2D.h"
#include "engine/Vector.h"

namespace QuillbeamGames {

// Rescales textures on the CPU, split by rows over worker threads.
//
// The state of the running job is static, so jobs take a lock for their whole run: a second
// caller waits for the first instead of overwriting its state. Workers read `texColors` and
// write disjoint rows of `newColors`; `finishCount` changes only under `mutex`.
class TextureScale {
  public:
    // Destination rows [start, end) of one slice.
    struct ThreadData {
        int start = 0;
        int end = 0;
    };

    // Nearest-pixel and bilinear rescale of `tex` in place.
    static void Point(engine::Texture2D& tex, int newWidth, int newHeight);
    static void Bilinear(engine::Texture2D& tex, int newWidth, int newHeight);
    // Resizes `tex` to newWidth x newHeight, sets its pixels and applies it. Throws
    // std::invalid_argument for a size below 1 (or above the texture limit), the texture
    // unchanged. An error in a slice is rethrown here after every slice has ended, the texture
    // unchanged.
    static void ThreadedScale(engine::Texture2D& tex, int newWidth, int newHeight,
                              bool useBilinear);

    // Fill the destination rows of one slice from the job's state.
    static void BilinearScale(ThreadData obj);
    static void PointScale(ThreadData obj);
    // c1 + (c2 - c1) x value per channel, `value` not clamped.
    static engine::Color ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2,
                                            float value);

    // The processor count slices are planned for: the hardware's (at least 1) unless set.
    // A count below 1 goes back to the hardware's.
    static int ProcessorCount();
    static void SetProcessorCount(int count);
    // Slices and worker threads of the last job (the calling thread runs the last slice).
    static int LastSliceCount();
    static int LastWorkerCount();
    // Hardware processor count again and the job records cleared. Test fixtures call it.
    static void ResetForTests();

  private:
    static void FinishSlice();

    // Source pixels, row by row from the bottom row; destination pixels, w2 x new height.
    static std::vector<engine::Color> texColors;
    static std::vector<engine::Color> newColors;
    static int w;  // source width
    static int h;  // source height (edge rows are repeated for the last bilinear row)
    static float ratioX;
    static float ratioY;
    static int w2;  // new width
    static int finishCount;
    static std::unique_ptr<std::mutex> mutex;
};

}  // namespace QuillbeamGames
