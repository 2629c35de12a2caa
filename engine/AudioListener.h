#pragma once
#include <span>

#include "engine/Behaviour.h"

namespace engine {

// What the player hears. The volume is one value for the whole output (it lives in the current
// engine's device, so a new engine starts at 1).
class AudioListener : public Behaviour {
  public:
    // Linear gain in [0, 1] on everything; 1 by default.
    static float volume();
    static void SetVolume(float value);
    // The latest output frames of one channel (see AudioDevice::GetOutputData).
    static bool GetOutputData(std::span<float> samples, int channel);
};

}  // namespace engine
