#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_binding/NativeLibrary.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioClip.h"
#include "engine/Platform.h"
#include "support/EngineFixture.h"

namespace binding_test {

// An engine, the game running as Android, and the software native library loaded from the
// build on its manual device: nothing plays until a test pumps a source's output, so mixing
// results are exact. Absent() unloads the library, as on a device without it.
class BindingTest : public testing_support::EngineTest {
  protected:
    BindingTest() {
        engine::Platform::Reset();
        Oboe::Clip::OboeAudioSource::ResetOneShotPlayers();
        Oboe::NativeLibrary::ResetShared();
        Oboe::NativeLibrary::Shared().Load(OnlyIn(RIDER_TEST_NATIVE_DIR));
        hooks = Oboe::NativeLibrary::Shared().TestHooks();
        if (hooks) {
            hooks->oboevale_test_reset();
            hooks->oboevale_test_set_device_mode(OBOEVALE_DEVICE_MANUAL);
        }
    }
    ~BindingTest() override {
        Oboe::Clip::OboeAudioSource::ResetOneShotPlayers();
        if (hooks) hooks->oboevale_test_reset();
        Oboe::NativeLibrary::ResetShared();
        engine::Platform::Reset();
    }
    void SetUp() override { ASSERT_NE(hooks, nullptr) << Oboe::NativeLibrary::Shared().Error(); }

    static Oboe::NativeLibraryOptions OnlyIn(const std::string& directory) {
        Oboe::NativeLibraryOptions options;
        options.directory = directory;
        options.searchEnvironment = false;
        options.searchDefaultPath = false;
        return options;
    }
    // The library cannot be found from now on.
    void Absent() {
        if (hooks) hooks->oboevale_test_reset();
        hooks = nullptr;
        Oboe::NativeLibrary::Shared().Load(OnlyIn("/nonexistent-native-dir"));
    }
    int LiveHandles() const { return hooks ? hooks->oboevale_test_live_handle_count() : 0; }

    // Plays `frames` frames of a native source or stream on the manual device; interleaved stereo.
    std::vector<float> Pump(void* sourceOrStream, int frames, int channels = 2) {
        std::vector<float> out(static_cast<size_t>(frames) * channels, -99.0f);
        EXPECT_GE(hooks->oboevale_test_pump_output(sourceOrStream, out.data(), frames), 0);
        return out;
    }
    static std::vector<float> Left(const std::vector<float>& stereo) {
        std::vector<float> out;
        for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
        return out;
    }

    // An engine clip whose float i (interleaved) is i + 1, so that any copy shows its offsets.
    static std::shared_ptr<engine::AudioClip> Counting(int frames, int channels,
                                                       int frequency = 48000) {
        auto clip = engine::AudioClip::Create("counting", frames, channels, frequency);
        std::vector<float> data(static_cast<size_t>(frames) * channels);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(i + 1);
        clip->SetData(data, 0);
        return clip;
    }
    static std::shared_ptr<engine::AudioClip> Constant(int frames, float value,
                                                       int frequency = 48000) {
        auto clip = engine::AudioClip::Create("constant", frames, 1, frequency);
        clip->SetData(std::vector<float>(static_cast<size_t>(frames), value), 0);
        return clip;
    }

    const Oboe::OboevaleTestHooks* hooks = nullptr;
};

}  // namespace binding_test
