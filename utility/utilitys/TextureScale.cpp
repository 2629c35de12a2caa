/*
 * Resizes a texture in place by dividing the destination rows into slices, the last run by the
 * calling thread and the others by worker threads when these can be started. ThreadedScale puts a
 * copy of the source pixels and the step ratios into static fields; the slice functions read them
 * and fill separate rows of one destination buffer. The texture itself is changed only after every
 * slice has ended without an error. A lock held for the whole job keeps two jobs from mixing their
 * state, and the slice functions depend on that state being prepared first.
 */
#include "utility/utilitys/TextureScale.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace QuillbeamGames {

std::vector<engine::Color> TextureScale::texColors;
std::vector<engine::Color> TextureScale::newColors;
int TextureScale::w = 0;
int TextureScale::h = 0;
float TextureScale::ratioX = 0;
float TextureScale::ratioY = 0;
int TextureScale::w2 = 0;
int TextureScale::finishCount = 0;
// Created by the first ThreadedScale call, under the job lock. FinishSlice dereferences it, so it
// must exist before a slice function runs.
std::unique_ptr<std::mutex> TextureScale::mutex;

namespace {

// Held for a whole job: the job's state is static.
std::mutex& JobLock() {
    static std::mutex lock;
    return lock;
}

int g_processorCount = 0;  // 0: the hardware's
int g_lastSlices = 0;
int g_lastWorkers = 0;

}  // namespace

engine::Color TextureScale::ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2,
                                               float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value,
            c1.b + (c2.b - c1.b) * value, c1.a + (c2.a - c1.a) * value};
}

void TextureScale::Point(engine::Texture2D& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, false);
}

void TextureScale::Bilinear(engine::Texture2D& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, true);
}

// Each destination pixel maps to a fractional source position and mixes the four pixels around it,
// first along x, then along y. With 5 source and 8 new columns ratioX is 0.5, so x = 7 reads
// position 3.5, halfway between columns 3 and 4.
void TextureScale::BilinearScale(ThreadData obj) {
    for (int y = obj.start; y < obj.end; ++y) {
        const float yPos = static_cast<float>(y) * ratioY;
        const int yFloor = std::min(static_cast<int>(std::floor(yPos)), h - 1);
        // A source one row (or column) wide has no neighbour: its edge is repeated instead of
        // reading past the pixels.
        const int y1 = yFloor * w;
        const int y2 = std::min(yFloor + 1, h - 1) * w;
        const int yw = y * w2;
        for (int x = 0; x < w2; ++x) {
            const float xLerp = static_cast<float>(x) * ratioX;
            // The cap keeps a product rounded upwards from indexing past the last column; the
            // weight t is then measured from the capped column.
            const int xFloor = std::min(static_cast<int>(std::floor(xLerp)), w - 1);
            const int xNext = std::min(xFloor + 1, w - 1);
            const float t = xLerp - static_cast<float>(xFloor);
            const engine::Color top =
                ColorLerpUnclamped(texColors[y1 + xFloor], texColors[y1 + xNext], t);
            const engine::Color bottom =
                ColorLerpUnclamped(texColors[y2 + xFloor], texColors[y2 + xNext], t);
            newColors[yw + x] = ColorLerpUnclamped(top, bottom, yPos - static_cast<float>(yFloor));
        }
    }
    FinishSlice();
}

// Scales by truncation: with 2 source and 4 new rows ratioY is 0.5, so destination rows 0 to 3
// read source rows 0, 0, 1, 1.
void TextureScale::PointScale(ThreadData obj) {
    for (int y = obj.start; y < obj.end; ++y) {
        const int row = std::min(static_cast<int>(ratioY * static_cast<float>(y)), h - 1);
        const int rowStart = row * w;
        const int yw = y * w2;
        for (int x = 0; x < w2; ++x) {
            // The sum is taken in single precision; rounding may not carry the index into the
            // next row.
            const int index =
                static_cast<int>(static_cast<float>(rowStart) + ratioX * static_cast<float>(x));
            // A float holds every whole number only up to 16777216, so in large textures the sum
            // can round to a neighbouring pixel. Clamping the offset within the row keeps the read
            // between columns 0 and w - 1.
            newColors[yw + x] = texColors[rowStart + std::clamp(index - rowStart, 0, w - 1)];
        }
    }
    FinishSlice();
}

// Called as the last step of a slice function, so a slice that throws is not counted.
void TextureScale::FinishSlice() {
    std::lock_guard<std::mutex> lock(*mutex);
    ++finishCount;
}

void TextureScale::ThreadedScale(engine::Texture2D& tex, int newWidth, int newHeight,
                                 bool useBilinear) {
    // Checked before the lock and before any static field is written, so a rejected size disturbs
    // no running job.
    if (newWidth < 1 || newHeight < 1 || newWidth > engine::Texture2D::kMaxSize ||
        newHeight > engine::Texture2D::kMaxSize) {
        throw std::invalid_argument("TextureScale: new size " + std::to_string(newWidth) + "x" +
                                    std::to_string(newHeight) + " is outside 1.." +
                                    std::to_string(engine::Texture2D::kMaxSize));
    }
    std::lock_guard<std::mutex> job(JobLock());
    texColors = tex.GetPixels();
    // Sized in full up front: workers assign to distinct elements and the vector never reallocates
    // under them, so the pixel writes need no lock.
    newColors.assign(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight),
                     engine::Color{});
    w = tex.width();
    h = tex.height();
    if (useBilinear) {
        // Maps onto w - 1 because interpolation works between neighbouring pixels. A source one
        // pixel wide would put a zero in the divisor, so its step is 0 and every x reads column 0.
        ratioX = w > 1 ? 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1)) : 0.0f;
        ratioY = h > 1 ? 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1)) : 0.0f;
    } else {
        ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
        ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
    }
    w2 = newWidth;
    // Both values are at least 1, so there is at least one slice and each has at least one row.
    const int slices = std::min(ProcessorCount(), newHeight);
    const int rowsPerSlice = newHeight / slices;
    finishCount = 0;
    if (!mutex) mutex = std::make_unique<std::mutex>();

    auto scale = [useBilinear](ThreadData data) {
        if (useBilinear) {
            BilinearScale(data);
        } else {
            PointScale(data);
        }
    };
    // One slot per slice, so threads store their errors without a lock. The slots outlive the
    // threads, which are joined before this function returns.
    std::vector<std::exception_ptr> errors(static_cast<size_t>(slices));
    std::vector<std::thread> workers;
    if (slices < 2) {
        try {
            scale(ThreadData{0, newHeight});
        } catch (...) {
            errors[0] = std::current_exception();
        }
    } else {
        // Reserved before the first thread starts, so emplace_back need not grow the vector. A
        // failed growth would unwind past running threads, and destroying a joinable std::thread
        // ends the process.
        workers.reserve(static_cast<size_t>(slices - 1));
        for (int i = 0; i < slices - 1; ++i) {
            const ThreadData data{i * rowsPerSlice, (i + 1) * rowsPerSlice};
            // Catches everything because an exception that leaves a thread's function calls
            // std::terminate.
            auto run = [scale, data, &errors, i] {
                try {
                    scale(data);
                } catch (...) {
                    errors[static_cast<size_t>(i)] = std::current_exception();
                }
            };
            try {
                workers.emplace_back(run);
            } catch (const std::system_error&) {
                run();  // no thread to be had: this slice runs here
            }
        }
        try {
            // The last slice also takes the rows left by the division: 10 rows in 4 slices give 2
            // rows each to the first three, and rows 6 to 9 to this one.
            scale(ThreadData{(slices - 1) * rowsPerSlice, newHeight});
        } catch (...) {
            errors.back() = std::current_exception();
        }
        // Every slice has ended once its thread is joined; a slice that failed never counts in
        // finishCount, so joining (rather than waiting for the count) cannot wait forever.
        for (auto& t : workers) t.join();
    }
    g_lastSlices = slices;
    // Counts the threads that really started, so it falls below slices - 1 when some slices had to
    // run here.
    g_lastWorkers = static_cast<int>(workers.size());

    // The first error in slice order wins, whichever happened first in time. The texture has not
    // been touched yet.
    for (auto& e : errors) {
        if (e) {
            texColors.clear();
            newColors.clear();
            std::rethrow_exception(e);
        }
    }
    tex.Resize(newWidth, newHeight);
    tex.SetPixels(newColors);
    tex.Apply();
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity
    // until the next job.
    std::vector<engine::Color>().swap(texColors);
    std::vector<engine::Color>().swap(newColors);
}

int TextureScale::ProcessorCount() {
    if (g_processorCount > 0) return g_processorCount;
    // The standard lets hardware_concurrency return 0 when the number is unknown; that becomes 1,
    // as the slice division needs a positive count.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

void TextureScale::SetProcessorCount(int count) {
    g_processorCount = count > 0 ? count : 0;
}
int TextureScale::LastSliceCount() {
    return g_lastSlices;
}
int TextureScale::LastWorkerCount() {
    return g_lastWorkers;
}

void TextureScale::ResetForTests() {
    // Waits for a running job, which would otherwise write its slice and worker records after the
    // reset.
    std::lock_guard<std::mutex> job(JobLock());
    g_processorCount = 0;
    g_lastSlices = 0;
    g_lastWorkers = 0;
}

}  // namespace QuillbeamGames
