#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// One play cursor on a clip, rendered into a stereo bus at the output rate. The position is
// kept exactly: a whole clip frame plus a fraction counted in 1/(outputRate × 65536) of a frame,
// advanced by clipFrequency × pitch × 65536 per output frame. At pitch 1 that step is an exact
// integer, so the position never drifts (a 44100 Hz clip on a 48000 Hz output moves 735 frames
// per 800 output frames, exactly). Between frames the clip is interpolated linearly; at a whole
// position the clip's sample passes unchanged.
class AudioVoice {
  public:
    static constexpr int kFractionBits = 16;

    void Start(std::shared_ptr<AudioClip> clip, int64_t frame = 0);
    void Clear();
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    // The clip frame that plays next.
    int64_t frame() const { return m_frame; }
    void Seek(int64_t frame);

    // Adds `frames` output frames of the clip, times gain, into stereo (interleaved left/right).
    // A mono clip feeds both sides; a clip of more channels feeds its first two. Pitch is clamped
    // to [0, 3]. A looping voice wraps to frame 0 at the clip's end; otherwise the voice ends
    // there: the frames after the end add nothing, and the result is false. scratch is reused
    // between calls.
    bool Render(float* stereo, int frames, int outputRate, float pitch, bool loop, float gain,
                std::vector<float>& scratch);

  private:
    std::shared_ptr<AudioClip> m_clip;
    int64_t m_frame = 0;
    uint64_t m_fraction = 0;
    int m_fractionRate = 0;  // the output rate the fraction is counted in
};

}  // namespace engine
