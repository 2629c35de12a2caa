#pragma once
#include <span>

namespace engine {

class AudioMixer;

// A processing stage on a mixer group's bus. The device runs a group's effects, in order, on
// the sum of everything routed to the group (its sources and its child groups) before the
// group's volume is applied. An effect reads its settings from the mixer's exposed parameters
// (a low-pass filter would read its cut-off, in hertz, from a parameter such as "LowPass").
// Runs on the thread that advances the device (the main thread for the virtual device).
class AudioEffect {
  public:
    virtual ~AudioEffect() = default;
    // stereo: interleaved left/right frames of one block; sampleRate: the output rate in Hz;
    // mixer: the group's mixer, or nullptr when it is gone.
    virtual void Process(std::span<float> stereo, int sampleRate, const AudioMixer* mixer) = 0;
};

}  // namespace engine
