/*
 * Finds a group's place in the tree by walking the weak parent links upward, and turns its clamped
 * decibel volume into a linear factor.
 */
#include "engine/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioEffect.h"

namespace engine {

std::string AudioMixerGroup::path() const {
    std::string out = GetName();
    for (auto p = parent(); p; p = p->parent()) out = p->GetName() + "/" + out;
    return out;
}

int AudioMixerGroup::depth() const {
    int d = 0;
    for (auto p = parent(); p; p = p->parent()) ++d;
    return d;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    // std::clamp would let a NaN through to gain.
    if (std::isnan(db)) return;
    m_volumeDb = std::clamp(db, kMinVolumeDb, kMaxVolumeDb);
}

float AudioMixerGroup::gain() const {
    if (m_volumeDb <= kMinVolumeDb) return 0.0f;
    // For example, -20 dB gives 0.1.
    return static_cast<float>(std::pow(10.0, m_volumeDb / 20.0));
}

void AudioMixerGroup::AddEffect(std::shared_ptr<AudioEffect> effect) {
    if (effect) m_effects.push_back(std::move(effect));
}

}  // namespace engine
