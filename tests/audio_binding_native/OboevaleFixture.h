// OboevaleFixture.h - shared set-up of the native library's tests: a clean library on the
// manual device, and small helpers to make sources and clips and pump their output.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "audio_binding/native/Oboevale.h"

namespace oboevale_test {

constexpr int32_t kOK = 0;
constexpr int32_t kErrorDisconnected = -899;
constexpr int32_t kErrorIllegalArgument = -898;
constexpr int32_t kErrorInvalidState = -895;
constexpr int32_t kErrorInvalidHandle = -892;
constexpr int32_t kErrorUnimplemented = -890;
constexpr int32_t kErrorUnavailable = -889;
constexpr int32_t kErrorNull = -886;
constexpr int32_t kErrorTimeout = -885;
constexpr int32_t kErrorInvalidFormat = -883;
constexpr int32_t kErrorOutOfRange = -882;
constexpr int32_t kErrorInvalidRate = -880;
constexpr int32_t kErrorClosed = -869;

// StreamState values.
constexpr int32_t kOpen = 2;
constexpr int32_t kStarted = 4;
constexpr int32_t kPaused = 6;
constexpr int32_t kFlushed = 8;
constexpr int32_t kStopped = 10;
constexpr int32_t kClosed = 12;
constexpr int32_t kDisconnected = 13;

constexpr int32_t kLowLatency = 12;
constexpr int32_t kPerformanceNone = 10;
constexpr int32_t kShared = 1;

class OboevaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oboevale_test_reset();
        oboevale_test_set_device_mode(OBOEVALE_DEVICE_MANUAL);
    }
    void TearDown() override { oboevale_test_reset(); }

    // A created 48 kHz low-latency source (burst 96 frames).
    OboevaleHandle MakeSource(int32_t bufferSize = 384, int32_t rendererLimit = 128) {
        OboevaleHandle source = OboeAudioSource_Ctor();
        char message[300] = {};
        EXPECT_EQ(kOK, OboeAudioSource_Create(source, 48000, kLowLatency, kShared, 0, message,
                                              bufferSize, rendererLimit))
            << message;
        return source;
    }

    // A clip holding the given interleaved samples.
    OboevaleHandle MakeClip(const std::vector<float>& samples, int32_t channels) {
        OboevaleHandle clip = OboeAudioClip_Ctor();
        OboeAudioClip_Alloc(clip, static_cast<int32_t>(samples.size()) / channels, channels);
        float* buffer = OboeAudioClip_GetBuffer(clip);
        for (size_t i = 0; i < samples.size(); ++i) buffer[i] = samples[i];
        return clip;
    }

    // Pumps frames stereo frames of a source's output.
    std::vector<float> Pump(OboevaleHandle source, int32_t frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2, -99.0f);
        EXPECT_EQ(frames, oboevale_test_pump_output(source, out.data(), frames));
        return out;
    }

    // The left (channel 0) or right (channel 1) samples of a stereo buffer.
    static std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
        std::vector<float> out;
        for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
            out.push_back(stereo[i]);
        return out;
    }
};

// Waits for a condition that a device thread makes true; false after ten seconds.
inline bool Eventually(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace oboevale_test
