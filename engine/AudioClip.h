#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/AudioClipReader.h"
#include "engine/EngineObject.h"
#include "engine/Result.h"

namespace engine {

// How a clip's samples are held. DecompressOnLoad decodes the whole clip to floats when it
// loads; Streaming (CreateStreamed, OggVorbisStream) decodes from disk while playing, behind
// ReadFrames, which is the only way the mixer reads samples.
enum class AudioClipLoadType { DecompressOnLoad = 0, CompressedInMemory = 1, Streaming = 2 };

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

// A piece of sound: interleaved 32-bit float samples in [-1, 1], `channels` per frame, at
// `frequency` frames per second. "Samples" counts frames (samples per channel), as the rest of
// the engine does. Clips are shared: sources and the low-latency binding hold them by shared
// pointer; make them with Create or Load.
class AudioClip : public EngineObject {
  public:
    AudioClip() = default;
    AudioClip(const AudioClip& other) = default;

    // A silent clip of lengthSamples frames. Nullptr (and an error logged) for a length below 1,
    // a channel count outside 1..16 or a frequency outside 1000..192000 Hz.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples,
                                             int channels, int frequency);
    // Decodes a file (Ogg Vorbis, or anything libsndfile reads: WAV, AIFF, FLAC...). The clip is
    // named after the file without its folder and extension. Nullptr (and an error logged)
    // when the file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // Load that says why: the clip, or the decoder's reason (nothing logged). With maxSeconds
    // above 0 a longer file is refused from its header, before anything is decoded.
    static Result<std::shared_ptr<AudioClip>> TryLoad(const std::string& path,
                                                      double maxSeconds = 0);
    // A clip whose samples are read on demand from `reader` (load type Streaming): nothing is
    // decoded up front. Nullptr (logged) for a reader without frames or of an invalid format.
    static std::shared_ptr<AudioClip> CreateStreamed(const std::string& name,
                                                     std::shared_ptr<IAudioClipReader> reader);

    int samples() const { return m_frames; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Seconds: samples / frequency; 0 for an empty clip.
    float length() const;
    AudioClipLoadType loadType() const { return m_loadType; }
    AudioDataLoadState loadState() const { return m_loadState; }

    // Copies interleaved samples starting at frame offsetSamples into data (data.size() floats,
    // frames × channels for whole frames). Floats past the clip's end are written as 0. False
    // (and data untouched) when the clip holds no samples or the offset is outside the clip.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes interleaved samples from frame offsetSamples on; what runs past the end is dropped.
    // False when the offset is outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);

    // The mixer's read: `count` frames from `frame` into out (count × channels floats).
    // Frames outside the clip read as silence.
    void ReadFrames(int64_t frame, int count, float* out) const;

  private:
    int m_frames = 0;
    int m_channels = 0;
    int m_frequency = 0;
    AudioClipLoadType m_loadType = AudioClipLoadType::DecompressOnLoad;
    AudioDataLoadState m_loadState = AudioDataLoadState::Unloaded;
    std::vector<float> m_samples;
    std::shared_ptr<IAudioClipReader> m_reader;  // streamed clips only
};

}  // namespace engine
