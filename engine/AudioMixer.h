#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioMixerGroup.h"
#include "engine/DataAsset.h"

namespace engine {

// A mixer asset: a tree of named groups under one master group, and exposed parameters that
// code reads and writes by name in their own unit (decibels for group volumes, any unit for
// effect settings such as a cut-off in hertz). Loaded like other assets through the resources
// table (Resources::Load<AudioMixer>("SimpleAudio/Mixer")). Make it with Create: groups need the
// mixer to be shared-owned.
class AudioMixer : public DataAsset {
  public:
    AudioMixer() = default;

    // A mixer whose master group has the given name.
    static std::shared_ptr<AudioMixer> Create(const std::string& name,
                                              const std::string& masterName = "Master");

    std::shared_ptr<AudioMixerGroup> master() const { return m_master; }
    // A new group under parent (the master group when null, or when parent is not this mixer's).
    std::shared_ptr<AudioMixerGroup> AddGroup(
        const std::string& name, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    // Every group, master first, each parent before its children, children in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> groups() const;
    // The groups whose path contains subPath (case-sensitive), in the order of groups().
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
        const std::string& subPath) const;

    // Exposes a group's volume under a name. False when the name is taken or the group is not
    // this mixer's.
    bool ExposeVolume(const std::string& name, const std::shared_ptr<AudioMixerGroup>& group);
    // Exposes a free parameter (for an effect) with its initial value. False when the name is
    // taken.
    bool ExposeParameter(const std::string& name, float initialValue);
    std::vector<std::string> ExposedParameterNames() const;

    // Writes an exposed parameter; a volume is kept within the group's bounds. False (and
    // nothing changes) for a name that is not exposed.
    bool SetFloat(const std::string& name, float value);
    // Reads an exposed parameter into value. False (and value untouched) for a name that is not
    // exposed.
    bool GetFloat(const std::string& name, float& value) const;
    // Puts an exposed parameter back to the value it had when it was exposed.
    bool ClearFloat(const std::string& name);

  private:
    struct Parameter {
        std::string name;
        std::shared_ptr<AudioMixerGroup> volumeOf;  // set for a group volume
        float value = 0;                            // free parameters
        float initial = 0;
    };
    Parameter* FindParameter(const std::string& name);
    const Parameter* FindParameter(const std::string& name) const;
    bool Owns(const AudioMixerGroup& group) const;

    std::shared_ptr<AudioMixerGroup> m_master;
    std::vector<Parameter> m_parameters;
};

}  // namespace engine
