// Clip.cpp - allocation and sharing of a clip's samples.
#include "Clip.h"

namespace oboevale {

void Clip::Alloc(int32_t frames, int32_t channels) {
    std::shared_ptr<ClipSamples> fresh;
    int64_t floats = static_cast<int64_t>(frames) * channels;
    if (frames > 0 && channels > 0 && floats <= kMaxFloats) {
        fresh = std::make_shared<ClipSamples>();
        fresh->frames = frames;
        fresh->channels = channels;
        fresh->samples.assign(static_cast<size_t>(floats), 0.0f);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_samples = std::move(fresh);
}

void Clip::Free() {
    std::shared_ptr<ClipSamples> old;
    std::lock_guard<std::mutex> lock(m_mutex);
    old.swap(m_samples);
}

int32_t Clip::Frames() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples ? m_samples->frames : 0;
}

int32_t Clip::Channels() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples ? m_samples->channels : 0;
}

float* Clip::Buffer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples ? m_samples->samples.data() : nullptr;
}

std::shared_ptr<const ClipSamples> Clip::Samples() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_samples;
}

}  // namespace oboevale
