#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClipReader.h"
#include "engine/Result.h"

namespace engine {

class AudioClip;

// Reads an Ogg Vorbis file block by block through libvorbisfile while it plays, so a song is
// never decoded whole, and each part of the file is read once. Sequential reads continue the
// decoder; at least the last kHeldFrames decoded frames are kept, so a read that starts a little
// before where the last one ended (the resampler reads a frame or two past each block) is served
// from them instead of seeking back. A read elsewhere (a seek, a loop, a rewind) seeks the decoder
// to that exact frame first. The file stays open while the clip lives. Main thread (the device's
// render thread) only.
//
// A chained file (Ogg streams one after another) plays in the first part's channel layout and
// rate. A later part of another channel count is mixed into that layout: a mono part feeds every
// channel, a mono clip takes the mean of the part's channels, and otherwise channel c takes the
// part's channel c (silence where the part has none; its extra channels are dropped). A later
// part of another rate cannot play at the clip's rate: the clip ends where that part starts, and
// Open logs a warning naming the file.
class OggVorbisStream : public IAudioClipReader {
  public:
    // Frames kept behind the decoder (at least this many, at most twice) for reads that step
    // back a little.
    static constexpr int kHeldFrames = 2048;

    ~OggVorbisStream() override;
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Opens the file; the reason when it is not a readable Ogg Vorbis stream.
    static Result<std::unique_ptr<OggVorbisStream>> Open(const std::string& path);
    // A streamed clip named after the file; nullptr (logged) when the file does not open.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    int64_t frames() const override { return m_frames; }
    int channels() const override { return m_channels; }
    int frequency() const override { return m_frequency; }
    void Read(int64_t frame, int count, float* out) override;

    // Decoder seeks performed so far (reads that neither continued where the last one ended nor
    // started within the held frames).
    int64_t seeks() const { return m_seeks; }
    // What the decoder has asked of the file since it was opened (the open included): bytes
    // read, and repositionings of the file.
    int64_t bytesRead() const;
    int64_t fileSeeks() const;

  private:
    OggVorbisStream();
    struct File;
    // Whether chained part `section` can play in the clip's rate; logs once when it cannot.
    bool Playable(int section);
    // Converts `count` decoded frames of part `section` into the clip's layout at out.
    void Convert(float** pcm, int section, long count, float* out) const;
    // Appends decoded frames (clip layout) that end at m_next to the held frames.
    void Hold(const float* frames, int64_t count);
    void Forget(int64_t next);

    std::unique_ptr<File> m_file;
    std::string m_path;
    int64_t m_frames = 0;
    int m_channels = 0;
    int m_frequency = 0;
    int64_t m_next = 0;         // the frame the decoder gives next; -1 when unknown
    int64_t m_heldFrom = 0;     // the frame of m_held's first frame; m_held ends at m_next
    std::vector<float> m_held;  // interleaved, clip layout, at most 2 × kHeldFrames frames
    int64_t m_seeks = 0;
    bool m_refused = false;  // a part of another rate was reached while decoding
};

}  // namespace engine
