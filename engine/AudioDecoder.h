#pragma once
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

// Interleaved float samples decoded from a file.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
};

// Decodes whole audio files to floats. Ogg Vorbis (files that start with "OggS") goes through
// libvorbisfile; everything else through libsndfile. A stream decoder for long music (reading
// blocks while playing) would sit beside Decode and share the format test.
class AudioDecoder {
  public:
    // The decoded samples, or the reason when the file cannot be opened or decoded, holds no
    // frames, or is longer than an int counts.
    static Result<DecodedAudio> Decode(const std::string& path);
    // Whether the file starts with an Ogg page.
    static bool IsOgg(const std::string& path);

  private:
    static Result<DecodedAudio> DecodeVorbis(const std::string& path);
    static Result<DecodedAudio> DecodeSndfile(const std::string& path);
};

}  // namespace engine
