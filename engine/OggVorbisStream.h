#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClipReader.h"

namespace engine {

class AudioClip;

// Reads an Ogg Vorbis file block by block through libvorbisfile while it plays, so a song is
// never decoded whole. Sequential reads continue the decoder; a read elsewhere (a seek, a loop,
// a rewind) seeks the decoder to that exact frame first. The file stays open while the clip
// lives. Main thread (the device's render thread) only.
class OggVorbisStream : public IAudioClipReader {
public:
    ~OggVorbisStream() override;
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // Opens the file; nullptr with the reason when it is not a readable Ogg Vorbis stream.
    static std::unique_ptr<OggVorbisStream> Open(const std::string& path, std::string& error);
    // A streamed clip named after the file; nullptr (logged) when the file does not open.
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    int64_t frames() const override { return m_frames; }
    int channels() const override { return m_channels; }
    int frequency() const override { return m_frequency; }
    void Read(int64_t frame, int count, float* out) override;

    // Seeks performed so far (reads that did not continue where the last one ended).
    int64_t seeks() const { return m_seeks; }

private:
    OggVorbisStream();
    struct File;
    std::unique_ptr<File> m_file;
    int64_t m_frames = 0;
    int m_channels = 0;
    int m_frequency = 0;
    int64_t m_next = 0;  // the frame the decoder gives next
    int64_t m_seeks = 0;
};

}  // namespace engine
