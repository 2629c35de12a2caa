/*
 * Gives audio tests their files: a folder of their own, a signal to put in a file and the writer
 * that stores it.
 */
#include "support/AudioFiles.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <numbers>

namespace testing_support {

TempFolder::TempFolder(const std::string& tag) {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("rider-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process id and counter keep live folders apart, as in "rider-clip-4321-0"; an ended process
    // may have left the same name behind, so it is emptied first.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

bool WriteSoundFile(const std::string& path, const std::vector<float>& samples, int channels,
                    int frequency, int format) {
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = frequency;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // 960 samples in 2 channels are 480 frames; an incomplete last frame is dropped.
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    // Closing comes first in the condition so that it also happens after a short write.
    return sf_close(file) == 0 && written == frames;
}

std::vector<float> Sine(int frames, int channels, int frequency, double hz, float amplitude) {
    std::vector<float> out(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // At i = 0 channel 0 is 0 and channel 1, a quarter turn ahead, is at `amplitude`.
            const double phase =
                2 * std::numbers::pi * hz * i / frequency + c * std::numbers::pi / 2;
            out[static_cast<size_t>(i) * channels + c] =
                static_cast<float>(amplitude * std::sin(phase));
        }
    }
    return out;
}

}  // namespace testing_support
