#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineObject.h"

namespace engine {

class AudioEffect;
class AudioMixer;

// One bus of a mixer: sources routed to it and its child groups are summed, run through its
// effects, scaled by its volume and passed to its parent group (the master group passes to the
// device's output). Owned by its mixer; sources hold it by shared pointer, so a group outlives a
// mixer that is gone and then plays straight to the output.
class AudioMixerGroup : public EngineObject {
  public:
    // Decibel bounds of a group's volume; at the floor the group is silent.
    static constexpr float kMinVolumeDb = -80.0f;
    static constexpr float kMaxVolumeDb = 20.0f;

    AudioMixerGroup() = default;

    // The mixer that owns the group; nullptr once it is gone.
    std::shared_ptr<AudioMixer> audioMixer() const { return m_mixer.lock(); }
    std::shared_ptr<AudioMixerGroup> parent() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<AudioMixerGroup>>& children() const { return m_children; }
    // Names from the master group down, joined with "/" ("Master/Music/Lobby").
    std::string path() const;
    // Steps below the master group (the master is 0).
    int depth() const;

    // Volume in decibels, within [kMinVolumeDb, kMaxVolumeDb]; 0 by default.
    float volumeDb() const { return m_volumeDb; }
    void SetVolumeDb(float db);
    // The linear factor of the volume: 10^(dB / 20), exactly 0 at the floor.
    float gain() const;

    // Processing stages run on this bus (see AudioEffect); none by default.
    void AddEffect(std::shared_ptr<AudioEffect> effect);
    const std::vector<std::shared_ptr<AudioEffect>>& effects() const { return m_effects; }

  private:
    friend class AudioMixer;
    std::weak_ptr<AudioMixer> m_mixer;
    std::weak_ptr<AudioMixerGroup> m_parent;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_children;
    std::vector<std::shared_ptr<AudioEffect>> m_effects;
    float m_volumeDb = 0.0f;
};

}  // namespace engine
