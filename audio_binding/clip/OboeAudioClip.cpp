/*
 * Copies an engine clip's samples into native memory and reports on that copy. The constructor
 * settles whether the object works, and m_functional then guards the later calls into Wrapper, so
 * they never get a null or released handle. Load follows the chunks of LoadPlan, reading each into
 * a staging block and copying it to its place in the native buffer. Dispose closes the guard for
 * good.
 */
#include "audio_binding/clip/OboeAudioClip.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "audio_binding/clip/Wrapper.h"
#include "engine/AudioClip.h"
#include "engine/Platform.h"

namespace Oboe::Clip {

OboeAudioClip::OboeAudioClip(std::shared_ptr<engine::AudioClip> audioClip, bool load) {
    m_frequency = 48000.0f;
    if (!engine::Platform::IsAndroid()) {
        m_malfunctionCode = MalfunctionCode::PlatformIsNotAndroid;
        return;
    }
    m_instance = Wrapper::OboeAudioClip_Ctor();
    if (!m_instance) {
        // No native clip (the library is missing): nothing works, nothing is called again.
        m_malfunctionCode = MalfunctionCode::ErrorOnCreating;
        return;
    }
    m_functional = true;
    // Kept only once a native clip exists. A null engine clip still leaves the object functional,
    // but Load then does nothing.
    m_audioClip = std::move(audioClip);
    if (load) Load();
}

int OboeAudioClip::Samples() const {
    return m_functional ? Wrapper::OboeAudioClip_GetFrames(m_instance) : 0;
}

int OboeAudioClip::Channels() const {
    return m_functional ? Wrapper::OboeAudioClip_GetChannels(m_instance) : 0;
}

float OboeAudioClip::Length() const {
    if (!m_functional || m_frequency <= 0) return 0.0f;
    return static_cast<float>(Samples()) / m_frequency;
}

namespace {
// Floats of one staging block for a channel count: whole frames, at most kStagingFloats.
int BlockFloats(int channels) {
    constexpr int staging = OboeAudioClip::kStagingFloats;
    // With 6 channels, 4096 % 6 is 4, so a block is 4092 floats or 682 frames. Above 4096 channels
    // a block is a single frame.
    return channels <= staging ? staging - staging % channels : channels;
}
}  // namespace

std::vector<OboeAudioClip::Chunk> OboeAudioClip::LoadPlan(int frames, int channels) {
    std::vector<Chunk> plan;
    if (frames <= 0 || channels <= 0) return plan;
    const int64_t total = static_cast<int64_t>(frames) * channels;
    const int block = BlockFloats(channels);
    const int64_t blocks = total / block;
    for (int64_t k = 0; k < blocks; ++k) {
        // For 1500 frames of 6 channels the total is 9000 floats: chunks {0, 0, 4092} and {682,
        // 4092, 4092} come from this loop, and the rest is {1364, 8184, 816}.
        plan.push_back(
            Chunk{static_cast<int>(k * block / channels), static_cast<int>(k * block), block});
    }
    const auto rest = static_cast<int>(total % block);
    if (rest > 0) {
        plan.push_back(Chunk{static_cast<int>(blocks * block / channels),
                             static_cast<int>(blocks * block), rest});
    }
    return plan;
}

void OboeAudioClip::Load() {
    if (!m_functional || !m_audioClip) return;
    const engine::AudioClip& clip = *m_audioClip;
    m_frequency = static_cast<float>(clip.frequency());
    // The old buffer is freed before the new one is allocated, so the buffer pointer must be
    // fetched after Alloc and not kept across loads.
    Wrapper::OboeAudioClip_Free(m_instance);
    Wrapper::OboeAudioClip_Alloc(m_instance, clip.samples(), clip.channels());
    float* buffer = Wrapper::OboeAudioClip_GetBuffer(m_instance);
    if (!buffer) return;
    // The minimum of 1 keeps BlockFloats from dividing by zero; LoadPlan is empty for such a clip.
    std::vector<float> staging(static_cast<size_t>(BlockFloats(std::max(clip.channels(), 1))));
    std::vector<float> rest;
    for (const Chunk& chunk : LoadPlan(clip.samples(), clip.channels())) {
        std::vector<float>* block = &staging;
        // GetData receives a whole vector and no count, so a shorter last chunk needs a vector of
        // exactly its own size.
        if (chunk.count != static_cast<int>(staging.size())) {
            rest.resize(static_cast<size_t>(chunk.count));
            block = &rest;
        }
        clip.GetData(*block, chunk.sourceFrame);
        std::memcpy(buffer + chunk.targetIndex, block->data(),
                    static_cast<size_t>(chunk.count) * sizeof(float));
    }
}

void OboeAudioClip::Unload() {
    if (m_functional) Wrapper::OboeAudioClip_Free(m_instance);
}

void OboeAudioClip::Dispose() {
    if (!m_functional) return;
    Wrapper::OboeAudioClip_Dtor(m_instance);
    m_malfunctionCode = MalfunctionCode::Disposed;
    m_functional = false;
}

}  // namespace Oboe::Clip
