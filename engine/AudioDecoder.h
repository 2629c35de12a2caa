#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace engine {

class Settings;

// What a file's header says of its audio, before anything is decoded.
struct AudioFileInfo {
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;  // per channel; -1 when the header does not say
    double seconds() const { return frequency > 0 && frames >= 0 ? double(frames) / frequency : 0; }
};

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
    // The longest file the player's own music may be, in seconds (15 minutes), and the settings
    // entry that changes it (a number of minutes, above 0).
    static constexpr double kDefaultMaxSeconds = 15 * 60;
    static constexpr const char* kMaxMinutesSetting = "audio.maxDecodeMinutes";

    // The decoded samples, or the reason when the file cannot be opened or decoded, holds no
    // frames, or is longer than an int counts. With maxSeconds above 0, a file whose header
    // says it is longer is refused before a sample is decoded (and one whose header does not
    // say is refused once its decoded length passes the limit).
    static Result<DecodedAudio> Decode(const std::string& path, double maxSeconds = 0);
    // The header's channels, rate and length; the reason when the file is missing or is not a
    // sound file either decoder reads.
    static Result<AudioFileInfo> ReadInfo(const std::string& path);
    // The limit from the settings entry kMaxMinutesSetting, in seconds: kDefaultMaxSeconds when
    // the entry is missing; a value that is not a number above 0 is logged and the default taken.
    static double MaxSeconds(const Settings& settings);
    // Whether the file starts with an Ogg page.
    static bool IsOgg(const std::string& path);

  private:
    static Result<DecodedAudio> DecodeVorbis(const std::string& path, double maxSeconds);
    static Result<DecodedAudio> DecodeSndfile(const std::string& path, double maxSeconds);
};

}  // namespace engine
