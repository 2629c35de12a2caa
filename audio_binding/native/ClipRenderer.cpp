// ClipRenderer.cpp - the per-renderer mixing loop (mono clips to both channels).
#include "ClipRenderer.h"

#include <algorithm>
#include <cmath>

#include "AudioSource.h"

namespace oboevale {

ClipRenderer::ClipRenderer(std::shared_ptr<Clip> clip, uint64_t clipHandle, bool rendering,
                           bool looping, bool oneShot)
    : m_clip(std::move(clip)),
      m_clipHandle(clipHandle),
      m_oneShot(oneShot),
      m_rendering(rendering),
      m_looping(looping) {}

void ClipRenderer::Release() {
    uint64_t owner = m_owner.load();
    if (owner == 0) return;
    if (auto source = HandleTable::Global().Find<AudioSource>(owner)) source->Remove(*this);
}

void ClipRenderer::SetCurrentFrame(int32_t frame) {
    m_frame.store(std::max(frame, 0));
}

void ClipRenderer::SetVolume(float volume) {
    if (std::isfinite(volume)) m_volume.store(volume);
}

bool ClipRenderer::ClaimOwner(uint64_t source) {
    uint64_t none = 0;
    return m_owner.compare_exchange_strong(none, source);
}

void ClipRenderer::ReleaseOwner(uint64_t source) {
    uint64_t expected = source;
    m_owner.compare_exchange_strong(expected, 0);
}

bool ClipRenderer::MixInto(float* stereo, int32_t frames) {
    if (!m_rendering.load()) return false;
    // Device thread: the reading keeps the block alive for this burst without owning it.
    ClipReading reading(*m_clip);
    const ClipSamples* clip = reading.Samples();
    const int32_t length = clip ? clip->frames : 0;
    const int32_t start = m_frame.load();
    const float gain = m_volume.load();
    int32_t position = start;
    bool ended = false;
    if (length == 0) {
        // An empty clip ends at once unless it loops (then it is silent).
        ended = !m_looping.load();
    } else {
        const int32_t channels = clip->channels;
        const float* samples = clip->samples.data();
        for (int32_t i = 0; i < frames; ++i) {
            if (position >= length) {
                if (!m_looping.load()) {
                    ended = true;
                    break;
                }
                position = 0;
            }
            const float* frame = samples + static_cast<size_t>(position) * channels;
            // Mono to both channels; from two channels on, the first two.
            float left = frame[0];
            float right = channels > 1 ? frame[1] : frame[0];
            stereo[2 * i] += left * gain;
            stereo[2 * i + 1] += right * gain;
            ++position;
        }
        // A clip that ends exactly with this burst ends now, not a burst later.
        if (!ended && position >= length && !m_looping.load()) ended = true;
    }
    int32_t expected = start;
    if (ended) {
        // Only when nobody moved the position meanwhile does the clip end.
        if (m_frame.compare_exchange_strong(expected, 0)) {
            m_rendering.store(false);
            return m_oneShot;
        }
        return false;
    }
    m_frame.compare_exchange_strong(expected, position);
    return false;
}

}  // namespace oboevale
