#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with a scene to put audio sources in, and clips whose samples tell which frame they
// are: a ramp clip's frame f holds f / 65536 on the left (and the negative on the right), so a
// captured output shows exactly which clip frames played.
class AudioTest : public EngineTest {
  protected:
    static constexpr float kRampStep = 1.0f / 65536.0f;
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioTest() : scene(E().CreateScene("Audio")) {}

    engine::AudioSource* MakeSource(const std::string& name = "Speaker") {
        auto* go = engine::GameObject::Create(name, scene);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    }
    static std::shared_ptr<engine::AudioClip> Ramp(int frames, int frequency = 48000,
                                                   int channels = 1) {
        auto clip = engine::AudioClip::Create("ramp", frames, channels, frequency);
        std::vector<float> data(static_cast<size_t>(frames) * channels);
        for (int f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c) {
                data[static_cast<size_t>(f) * channels + c] =
                    (c == 1 ? -1.0f : 1.0f) * f * kRampStep;
            }
        }
        clip->SetData(data, 0);
        return clip;
    }
    static std::shared_ptr<engine::AudioClip> Constant(int frames, float value,
                                                       int frequency = 48000, int channels = 1) {
        auto clip = engine::AudioClip::Create("constant", frames, channels, frequency);
        clip->SetData(std::vector<float>(static_cast<size_t>(frames) * channels, value), 0);
        return clip;
    }
    engine::AudioDevice& Device() { return E().Audio(); }
    // Left or right channel of the captured output.
    std::vector<float> Captured(int channel = 0) {
        std::vector<float> out;
        const auto& all = Device().captured();
        for (size_t i = static_cast<size_t>(channel); i < all.size(); i += 2) out.push_back(all[i]);
        return out;
    }

    engine::Scene* scene;
};

}  // namespace testing_support
