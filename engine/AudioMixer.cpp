/*
 * Builds a tree of groups under a master and keeps a list of named parameters beside it. Ownership
 * runs downward through shared pointers, from the mixer to the master and on to the children,
 * while the links back to the mixer and to parents are weak, so the tree forms no ownership cycle.
 * Reads and writes of a volume parameter go straight to its group, so the parameter and the group
 * cannot disagree.
 */
#include "engine/AudioMixer.h"

#include <functional>

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(const std::string& name,
                                               const std::string& masterName) {
    auto mixer = std::make_shared<AudioMixer>();
    mixer->SetName(name);
    mixer->m_master = std::make_shared<AudioMixerGroup>();
    mixer->m_master->SetName(masterName);
    // Owns compares this weak link with the mixer itself, and AddGroup copies it from the master
    // into each new group, so it must be set before groups are added.
    mixer->m_master->m_mixer = mixer;
    return mixer;
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const {
    return group.audioMixer().get() == this;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(
    const std::string& name, const std::shared_ptr<AudioMixerGroup>& parent) {
    if (!m_master) return nullptr;  // not made by Create
    std::shared_ptr<AudioMixerGroup> under = (parent && Owns(*parent)) ? parent : m_master;
    auto group = std::make_shared<AudioMixerGroup>();
    group->SetName(name);
    group->m_mixer = m_master->m_mixer;
    group->m_parent = under;
    under->m_children.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    std::function<void(const std::shared_ptr<AudioMixerGroup>&)> visit = [&](const auto& g) {
        out.push_back(g);
        for (auto& c : g->children()) visit(c);
    };
    if (m_master) visit(m_master);
    return out;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    const std::string& subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups()) {
        // The whole path is searched, so "Music" matches "Master/Music" and also its child
        // "Master/Music/Lobby".
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    }
    return out;
}

AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) {
    for (auto& p : m_parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
    // The other overload only reads the list, so casting const away here changes nothing.
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

bool AudioMixer::ExposeVolume(const std::string& name,
                              const std::shared_ptr<AudioMixerGroup>& group) {
    if (!group || !Owns(*group) || FindParameter(name)) return false;
    // The group's volume at this moment becomes the initial value that ClearFloat restores.
    m_parameters.push_back(Parameter{name, group, 0, group->volumeDb()});
    return true;
}

bool AudioMixer::ExposeParameter(const std::string& name, float initialValue) {
    if (FindParameter(name)) return false;
    m_parameters.push_back(Parameter{name, nullptr, initialValue, initialValue});
    return true;
}

std::vector<std::string> AudioMixer::ExposedParameterNames() const {
    std::vector<std::string> out;
    for (auto& p : m_parameters) out.push_back(p.name);
    return out;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    Parameter* p = FindParameter(name);
    if (!p) return false;
    if (p->volumeOf) {
        // The group clamps the value: writing 30 stores 20, and GetFloat then reads 20.
        p->volumeOf->SetVolumeDb(value);
    } else {
        p->value = value;
    }
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    value = p->volumeOf ? p->volumeOf->volumeDb() : p->value;
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    Parameter* p = FindParameter(name);
    if (!p) return false;
    return SetFloat(name, p->initial);
}

}  // namespace engine
