#pragma once
#include <memory>
#include <vector>

#include "SongFixture.h"
#include "audio_binding/clip/OboeAudioSource.h"
#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"
#include "engine/AudioMixerGroup.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/audio/AudioController.h"
#include "game/audio/BPMController.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace game_test {

// A scene with an audio controller on its own object, over a mixer whose groups and exposed
// volumes are "Sfx" -2 dB, "Voice" -3 dB, "Music" -4 dB and "Lobby" -5 dB, with "LowPass" at
// 22000 Hz. The output runs at 48000 Hz with 1024-frame buffers.
class AudioControllerTest : public SongTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    AudioControllerTest() {
        engine::AudioDeviceSettings settings;
        settings.outputSampleRate = 48000;
        settings.bufferLength = 1024;
        E().Audio().Configure(settings);
        mixer = engine::AudioMixer::Create("Mixer");
        const char* names[] = {"Sfx", "Voice", "Music", "Lobby"};
        const float volumes[] = {-2, -3, -4, -5};
        for (int i = 0; i < 4; ++i) {
            auto group = mixer->AddGroup(names[i]);
            group->SetVolumeDb(volumes[i]);
            mixer->ExposeVolume(names[i], group);
        }
        mixer->ExposeParameter("LowPass", 22000.0f);
        scene = E().CreateScene("Game");
        auto* go = engine::GameObject::Create("AudioController", scene);
        controller = go->AddComponent<Game::AudioController>();
        controller->mixer = mixer;
        controller->defaultClip = Clip(48000 * 4, 48000, "lobby");
        controller->Init();
        QuillbeamGames::GlobalTimer::Instance();
    }
    // The engine goes before the mixer and the clips of the fixture.
    ~AudioControllerTest() override { eng.reset(); }

    static std::shared_ptr<engine::AudioClip> Clip(int frames, int frequency = 48000,
                                                   const char* name = "clip") {
        auto clip = engine::AudioClip::Create(name, frames, 1, frequency);
        clip->SetData(std::vector<float>(static_cast<size_t>(frames), 0.25f), 0);
        return clip;
    }
    float Mixer(const char* name) const {
        float v = 0;
        mixer->GetFloat(name, v);
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Step(kFrame);
    }
    size_t AudioSourceCount() const {
        return controller->gameObject()->GetComponents<engine::AudioSource>().size();
    }

    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Scene* scene = nullptr;
    Game::AudioController* controller = nullptr;
};

}  // namespace game_test
