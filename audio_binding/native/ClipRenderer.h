// ClipRenderer.h - plays one clip into a source's mix: position in frames, gain, looping,
// one-shot. Flags, position, gain and owner are atomics: the main thread changes them while
// the device thread mixes, and MixInto (device thread) takes no lock and allocates nothing.
//
// A renderer that reaches the end of its clip wraps to frame 0 when looping; otherwise it
// stops rendering and goes back to frame 0, and a one-shot renderer then also leaves its
// source's mix. A renderer is in at most one source's mix at a time.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "Clip.h"
#include "HandleTable.h"

namespace oboevale {

class ClipRenderer : public Handled {
  public:
    ClipRenderer(std::shared_ptr<Clip> clip, uint64_t clipHandle, bool rendering, bool looping,
                 bool oneShot);
    void Release() override;  // leaves the mix it is in

    void SetLooping(bool looping) { m_looping.store(looping); }
    bool Looping() const { return m_looping.load(); }
    void SetRendering(bool rendering) { m_rendering.store(rendering); }
    bool Rendering() const { return m_rendering.load(); }
    bool OneShot() const { return m_oneShot; }
    // Negative frames are taken as 0; a frame at or past the end ends the clip at the next mix.
    void SetCurrentFrame(int32_t frame);
    int32_t CurrentFrame() const { return m_frame.load(); }
    // Non-finite gains are ignored.
    void SetVolume(float volume);
    float Volume() const { return m_volume.load(); }
    uint64_t ClipHandle() const { return m_clipHandle; }

    // Adds frames frames of the clip, times the gain, to a stereo interleaved buffer. Answers
    // true when a one-shot renderer has just finished and must leave the mix.
    bool MixInto(float* stereo, int32_t frames);

    // The source whose mix holds this renderer (its handle), 0 when none. Claimed with a
    // compare-and-swap so that two sources never share a renderer.
    bool ClaimOwner(uint64_t source);
    void ReleaseOwner(uint64_t source);
    uint64_t Owner() const { return m_owner.load(); }

  private:
    const std::shared_ptr<Clip> m_clip;
    const uint64_t m_clipHandle;
    const bool m_oneShot;
    std::atomic<bool> m_rendering;
    std::atomic<bool> m_looping;
    std::atomic<int32_t> m_frame{0};
    std::atomic<float> m_volume{1.0f};
    std::atomic<uint64_t> m_owner{0};
};

}  // namespace oboevale
