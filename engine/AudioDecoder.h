#pragma once
#include <string>
#include <vector>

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
    // False, with the reason in error, when the file cannot be opened or decoded, holds no
    // frames, or is longer than an int counts.
    static bool Decode(const std::string& path, DecodedAudio& out, std::string& error);
    // Whether the file starts with an Ogg page.
    static bool IsOgg(const std::string& path);

  private:
    static bool DecodeVorbis(const std::string& path, DecodedAudio& out, std::string& error);
    static bool DecodeSndfile(const std::string& path, DecodedAudio& out, std::string& error);
};

}  // namespace engine
