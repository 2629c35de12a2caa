// Clip.cpp - allocation of a clip's samples and their hand-over to the device threads.
#include "Clip.h"

namespace oboevale {

Clip::~Clip() {
    // No renderer mixes a clip that is being destroyed: renderers hold their clip alive.
    delete m_samples.exchange(nullptr);
}

void Clip::Alloc(int32_t frames, int32_t channels) {
    std::unique_ptr<ClipSamples> fresh;
    int64_t floats = static_cast<int64_t>(frames) * channels;
    if (frames > 0 && channels > 0 && floats <= kMaxFloats) {
        fresh = std::make_unique<ClipSamples>();
        fresh->frames = frames;
        fresh->channels = channels;
        fresh->samples.assign(static_cast<size_t>(floats), 0.0f);
    }
    Replace(fresh.release());
}

void Clip::Free() {
    Replace(nullptr);
}

void Clip::Replace(ClipSamples* fresh) {
    std::unique_ptr<ClipSamples> old;
    std::lock_guard<std::mutex> lock(m_mutex);
    old.reset(m_samples.exchange(fresh));
    // A device thread that starts reading after the exchange sees the fresh block; one that
    // started before may still read the old one, which then waits in m_retired.
    if (old && m_readers.load() != 0) m_retired.push_back(std::move(old));
    CollectLocked();
}

void Clip::CollectLocked() const {
    if (!m_retired.empty() && m_readers.load() == 0) m_retired.clear();
}

int32_t Clip::Frames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    const ClipSamples* samples = m_samples.load();
    return samples ? samples->frames : 0;
}

int32_t Clip::Channels() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    const ClipSamples* samples = m_samples.load();
    return samples ? samples->channels : 0;
}

float* Clip::Buffer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectLocked();
    ClipSamples* samples = m_samples.load();
    return samples ? samples->samples.data() : nullptr;
}

}  // namespace oboevale
