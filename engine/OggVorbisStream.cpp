#include "engine/OggVorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>

#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine {

struct OggVorbisStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

OggVorbisStream::OggVorbisStream() : m_file(std::make_unique<File>()) {}
OggVorbisStream::~OggVorbisStream() = default;

std::unique_ptr<OggVorbisStream> OggVorbisStream::Open(const std::string& path, std::string& error) {
    std::unique_ptr<OggVorbisStream> stream(new OggVorbisStream());
    if (ov_fopen(path.c_str(), &stream->m_file->vf) != 0) {
        error = "not an Ogg Vorbis file or cannot be opened";
        return nullptr;
    }
    stream->m_file->open = true;
    vorbis_info* info = ov_info(&stream->m_file->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&stream->m_file->vf, -1);
    if (!info || total <= 0 || ov_seekable(&stream->m_file->vf) == 0) {
        error = "holds no seekable frames";
        return nullptr;
    }
    stream->m_frames = total;
    stream->m_channels = info->channels;
    stream->m_frequency = static_cast<int>(info->rate);
    return stream;
}

std::shared_ptr<AudioClip> OggVorbisStream::LoadClip(const std::string& path) {
    std::string error;
    auto stream = Open(path, error);
    if (!stream) {
        Log::Error("OggVorbisStream: " + path + ": " + error);
        return nullptr;
    }
    return AudioClip::CreateStreamed(std::filesystem::path(path).stem().string(),
                                     std::shared_ptr<IAudioClipReader>(std::move(stream)));
}

void OggVorbisStream::Read(int64_t frame, int count, float* out) {
    if (count <= 0) return;
    const size_t ch = static_cast<size_t>(m_channels);
    std::fill_n(out, static_cast<size_t>(count) * ch, 0.0f);
    const int64_t from = std::max<int64_t>(frame, 0);
    const int64_t to = std::min<int64_t>(frame + count, m_frames);
    if (from >= to) return;
    if (from != m_next) {
        ++m_seeks;
        if (ov_pcm_seek(&m_file->vf, from) != 0) {
            m_next = -1;  // unknown: the next read seeks again
            return;
        }
        m_next = from;
    }
    float* dst = out + static_cast<size_t>(from - frame) * ch;
    int64_t left = to - from;
    while (left > 0) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&m_file->vf, &pcm, static_cast<int>(std::min<int64_t>(left, 4096)), &section);
        if (got <= 0) {
            m_next = -1;
            return;
        }
        for (long i = 0; i < got; ++i) {
            for (size_t c = 0; c < ch; ++c) dst[static_cast<size_t>(i) * ch + c] = pcm[c][i];
        }
        dst += static_cast<size_t>(got) * ch;
        left -= got;
        m_next += got;
    }
}

}  // namespace engine
