/*
 * Forwards the static volume and output calls to the current engine's audio device, so listener
 * objects hold no audio state of their own.
 */
#include "engine/AudioListener.h"

#include "engine/AudioDevice.h"
#include "engine/Engine.h"

namespace engine {

float AudioListener::volume() {
    return Engine::Current().Audio().listenerVolume();
}

void AudioListener::SetVolume(float value) {
    Engine::Current().Audio().SetListenerVolume(value);
}

bool AudioListener::GetOutputData(std::span<float> samples, int channel) {
    return Engine::Current().Audio().GetOutputData(samples, channel);
}

}  // namespace engine
