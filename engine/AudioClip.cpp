/*
 * Makes audio clips and copies samples in and out of them. A clip either owns its interleaved
 * samples in m_samples or, when m_reader is set, fetches them from that reader and leaves
 * m_samples empty; the access methods test m_reader first to choose the path. Positions and
 * lengths are counted in frames, one sample per channel, and are multiplied by the channel count
 * to index the samples. The makers check the format first, so the access methods can divide by the
 * channel count.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/AudioDecoder.h"
#include "engine/Log.h"

namespace engine {

namespace {
// These limits are shared by created, decoded and streamed clips.
constexpr int kMaxChannels = 16;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples,
                                             int channels, int frequency) {
    if (lengthSamples < 1 || channels < 1 || channels > kMaxChannels || frequency < kMinFrequency ||
        frequency > kMaxFrequency) {
        Log::Error("AudioClip.Create: invalid clip \"" + name + "\" (" +
                   std::to_string(lengthSamples) + " samples, " + std::to_string(channels) +
                   " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    // Multiplied in 64 bits so the test itself cannot overflow: 200,000,000 frames of 16 channels
    // make 3,200,000,000 samples, above the 32-bit limit of 2,147,483,647.
    if (static_cast<int64_t>(lengthSamples) * channels > std::numeric_limits<int32_t>::max()) {
        Log::Error("AudioClip.Create: clip \"" + name + "\" is too long");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->m_frames = lengthSamples;
    clip->m_channels = channels;
    clip->m_frequency = frequency;
    // A new clip is silent until SetData fills it.
    clip->m_samples.assign(static_cast<size_t>(lengthSamples) * channels, 0.0f);
    clip->m_loadState = AudioDataLoadState::Loaded;
    return clip;
}

// The logging form of TryLoad: the reason for a failure goes to the log and the caller gets
// nullptr.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto clip = TryLoad(path);
    if (!clip) {
        Log::Error("AudioClip.Load: cannot load \"" + path + "\": " + clip.why());
        return nullptr;
    }
    return *clip;
}

Result<std::shared_ptr<AudioClip>> AudioClip::TryLoad(const std::string& path, double maxSeconds) {
    auto result = AudioDecoder::Decode(path, maxSeconds);
    if (!result) return result.error();
    DecodedAudio& decoded = *result;
    if (decoded.channels > kMaxChannels || decoded.frequency < kMinFrequency ||
        decoded.frequency > kMaxFrequency) {
        return Fail("unsupported format (" + std::to_string(decoded.channels) + " channels, " +
                        std::to_string(decoded.frequency) + " Hz)",
                    ErrorKind::Malformed);
    }
    auto clip = std::make_shared<AudioClip>();
    // The clip is named after the file without folder or extension: "sounds/hit.wav" becomes
    // "hit".
    clip->SetName(std::filesystem::path(path).stem().string());
    // The frame count is taken while `decoded` still holds its samples; keep this ahead of the
    // move below.
    clip->m_frames = decoded.frames();
    clip->m_channels = decoded.channels;
    clip->m_frequency = decoded.frequency;
    clip->m_samples = std::move(decoded.samples);
    // Makes the buffer match the frame count exactly, since ReadFrames bounds its copy by m_frames
    // and not by the buffer's size. 1000 stereo frames need 2000 floats.
    clip->m_samples.resize(static_cast<size_t>(clip->m_frames) * clip->m_channels);
    clip->m_loadState = AudioDataLoadState::Loaded;
    return clip;
}

float AudioClip::length() const {
    if (m_frequency <= 0) return 0.0f;
    // Divided as double because a float cannot hold every large frame count exactly. 66150 frames
    // at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(m_frames) / m_frequency);
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(const std::string& name,
                                                     std::shared_ptr<IAudioClipReader> reader) {
    // The null test comes first so the later ones can use the reader. The upper bound on frames
    // keeps the narrowing to int below lossless.
    if (!reader || reader->frames() < 1 || reader->frames() > std::numeric_limits<int32_t>::max() ||
        reader->channels() < 1 || reader->channels() > kMaxChannels ||
        reader->frequency() < kMinFrequency || reader->frequency() > kMaxFrequency) {
        Log::Error("AudioClip.CreateStreamed: invalid stream \"" + name + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(name);
    clip->m_frames = static_cast<int>(reader->frames());
    clip->m_channels = reader->channels();
    clip->m_frequency = reader->frequency();
    clip->m_loadType = AudioClipLoadType::Streaming;
    clip->m_loadState = AudioDataLoadState::Loaded;
    // Moved last, because the format above is read through `reader`.
    clip->m_reader = std::move(reader);
    return clip;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (m_reader) {
        if (offsetSamples < 0 || offsetSamples >= m_frames) return false;
        // Only whole frames are read and the rest is zeroed: 7 floats of stereo give 3 frames, or
        // 6 samples, and one zero.
        const int count = static_cast<int>(data.size() / static_cast<size_t>(m_channels));
        ReadFrames(offsetSamples, count, data.data());
        std::fill(
            data.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(count) * m_channels),
            data.end(), 0.0f);
        return true;
    }
    if (m_samples.empty() || offsetSamples < 0 || offsetSamples >= m_frames) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * m_channels;
    // Stops at the clip's end without wrapping. In a stereo clip of 1000 frames, offset 900 starts
    // at sample 1800, so a request for 500 floats copies 200 and zeroes 300.
    const size_t n = std::min(data.size(), m_samples.size() - start);
    std::copy_n(m_samples.begin() + static_cast<std::ptrdiff_t>(start), n, data.begin());
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(n), data.end(), 0.0f);
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (m_reader) return false;  // a streamed clip's samples live in its file
    if (m_samples.empty() || offsetSamples < 0 || offsetSamples >= m_frames) return false;
    const size_t start = static_cast<size_t>(offsetSamples) * m_channels;
    // Input beyond the clip's end is dropped; the clip never grows.
    const size_t n = std::min(data.size(), m_samples.size() - start);
    std::copy_n(data.begin(), n, m_samples.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

// `out` needs room for count * channels floats. For samples in memory, `frame` may be negative or
// past the end and the frames outside the clip come out silent; a reader gets the range unclipped.
void AudioClip::ReadFrames(int64_t frame, int count, float* out) const {
    if (count <= 0) return;
    if (m_reader) {
        m_reader->Read(frame, count, out);
        return;
    }
    const int64_t end = frame + count;
    const int64_t from = std::max<int64_t>(frame, 0);
    const int64_t to = std::min<int64_t>(end, m_frames);
    const size_t ch = static_cast<size_t>(m_channels);
    // Handles a range wholly outside the clip first; otherwise `to - from` could be negative and
    // turn into a huge size below.
    if (from >= to) {
        std::fill_n(out, static_cast<size_t>(count) * ch, 0.0f);
        return;
    }
    // Silence before the clip, samples from it, silence after it. For a clip of 100 frames, frame
    // -10 and count 150 give end 140, so lead is 10, body 100 and tail 40.
    const size_t lead = static_cast<size_t>(from - frame);
    const size_t body = static_cast<size_t>(to - from);
    const size_t tail = static_cast<size_t>(end - to);
    std::fill_n(out, lead * ch, 0.0f);
    std::memcpy(out + lead * ch, m_samples.data() + static_cast<size_t>(from) * ch,
                body * ch * sizeof(float));
    std::fill_n(out + (lead + body) * ch, tail * ch, 0.0f);
}

}  // namespace engine
