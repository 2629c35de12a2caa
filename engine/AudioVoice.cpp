/*
 * Resamples a clip to the output rate by linear interpolation and adds it to a stereo bus. Each
 * Render turns the clip's rate and the pitch into an integer step, reads the frames the block can
 * reach into scratch, and walks them with a whole position and an integer fraction. Both are
 * stored at the end, so the next block goes on exactly where this one stopped.
 */
#include "engine/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"

namespace engine {

namespace {
// Reads count frames from start, wrapping around the clip's end (for looping voices).
void ReadWrapped(const AudioClip& clip, int64_t start, int64_t count, float* out) {
    const int64_t length = clip.samples();
    const int channels = clip.channels();
    int64_t pos = start % length;
    // With a clip of 100 frames, a start of 98 and a count of 5, this reads 2 frames at 98 and
    // then 3 at 0. The length must be above 0, which Render checks first.
    while (count > 0) {
        const int64_t n = std::min(count, length - pos);
        clip.ReadFrames(pos, static_cast<int>(n), out);
        out += n * channels;
        count -= n;
        pos = 0;
    }
}
}  // namespace

void AudioVoice::Start(std::shared_ptr<AudioClip> clip, int64_t frame) {
    m_clip = std::move(clip);
    Seek(frame);
}

void AudioVoice::Clear() {
    m_clip.reset();
    m_frame = 0;
    m_fraction = 0;
}

void AudioVoice::Seek(int64_t frame) {
    m_frame = std::max<int64_t>(frame, 0);
    m_fraction = 0;
}

bool AudioVoice::Render(float* stereo, int frames, int outputRate, float pitch, bool loop,
                        float gain, std::vector<float>& scratch) {
    if (!m_clip || m_clip->samples() <= 0 || outputRate <= 0) return false;
    if (frames <= 0) return true;
    if (m_fractionRate != outputRate) {
        m_fraction = 0;  // the fraction is counted in the output rate; a new rate starts it afresh
        m_fractionRate = outputRate;
    }
    const AudioClip& clip = *m_clip;
    const int64_t length = clip.samples();
    const int channels = clip.channels();
    // The position may stand at or past the end, after a Seek for instance: a looping voice folds
    // it back into the clip, any other ends.
    if (loop) m_frame %= length;
    if (!loop && m_frame >= length) return false;

    if (std::isnan(pitch)) pitch = 1.0f;
    pitch = std::clamp(pitch, 0.0f, 3.0f);
    const uint64_t unit = static_cast<uint64_t>(outputRate) << kFractionBits;
    // A 44100 Hz clip on a 48000 Hz output at pitch 1 moves step / unit = 0.91875 of a frame per
    // output frame.
    const auto step = static_cast<uint64_t>(std::llround(
        static_cast<double>(clip.frequency()) * pitch * static_cast<double>(1 << kFractionBits)));
    // The frames this block can touch: the interpolation reads one frame past the last position.
    const uint64_t travel = m_fraction + static_cast<uint64_t>(frames) * step;
    // The 2 covers the starting frame and the interpolation's neighbour: 800 output frames of that
    // example travel 735 clip frames, so the window is 737.
    const int64_t window = static_cast<int64_t>(travel / unit) + 2;
    scratch.resize(static_cast<size_t>(window * channels));
    if (loop) {
        ReadWrapped(clip, m_frame, window, scratch.data());
    } else {
        clip.ReadFrames(m_frame, static_cast<int>(window), scratch.data());
    }

    const int64_t start = m_frame;
    int64_t pos = m_frame;  // not wrapped within this block, so it indexes the window
    uint64_t fraction = m_fraction;
    const int right = channels > 1 ? 1 : 0;
    const double toUnit = 1.0 / static_cast<double>(unit);
    bool alive = true;
    for (int i = 0; i < frames; ++i) {
        if (!loop && pos >= length) {
            alive = false;
            break;
        }
        const float* a = scratch.data() + (pos - start) * channels;
        float left = a[0];
        float rightSample = a[right];
        if (fraction != 0) {
            const float* b = a + channels;
            const auto t = static_cast<float>(static_cast<double>(fraction) * toUnit);
            left += (b[0] - left) * t;
            rightSample += (b[right] - rightSample) * t;
        }
        stereo[2 * i] += left * gain;
        stereo[2 * i + 1] += rightSample * gain;
        fraction += step;
        pos += static_cast<int64_t>(fraction / unit);
        fraction %= unit;
    }
    m_fraction = alive ? fraction : 0;
    m_frame = loop ? pos % length : pos;
    if (!alive) m_frame = length;
    // False already when the block's last output frame carried the position to the end, so the
    // caller needs no further empty block to learn it.
    return alive && (loop || m_frame < length);
}

}  // namespace engine
