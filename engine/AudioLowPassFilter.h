#pragma once
#include <span>
#include <string>

#include "engine/AudioEffect.h"

namespace engine {

// A low-pass stage for a mixer group whose cut-off (hertz) is an exposed parameter of the
// group's mixer, read at every block: a two-pole (biquad, Q 1/sqrt 2) filter per channel. A
// cut-off at or above half the output rate, or a missing parameter, passes the sound unchanged.
class AudioLowPassFilter : public AudioEffect {
  public:
    explicit AudioLowPassFilter(std::string parameter = "LowPass")
        : m_parameter(std::move(parameter)) {}
    void Process(std::span<float> stereo, int sampleRate, const AudioMixer* mixer) override;
    const std::string& parameter() const { return m_parameter; }

  private:
    std::string m_parameter;
    float m_z1[2] = {0, 0};
    float m_z2[2] = {0, 0};
};

}  // namespace engine
