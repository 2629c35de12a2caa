#include "engine/AudioDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

namespace engine {

namespace {
constexpr int kReadFrames = 4096;

bool TooLong(size_t floats, int channels) {
    return channels > 0 && floats / static_cast<size_t>(channels) >
                               static_cast<size_t>(std::numeric_limits<int>::max());
}
}  // namespace

bool AudioDecoder::IsOgg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return false;
    return std::memcmp(magic, "OggS", 4) == 0;
}

Result<DecodedAudio> AudioDecoder::Decode(const std::string& path) {
    std::ifstream probe(path, std::ios::binary);
    if (!probe) return Fail("file not found", ErrorKind::NotFound);
    probe.close();
    auto decoded = IsOgg(path) ? DecodeVorbis(path) : DecodeSndfile(path);
    if (decoded && decoded->frames() == 0) return Fail("no samples", ErrorKind::Malformed);
    return decoded;
}

Result<DecodedAudio> AudioDecoder::DecodeVorbis(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        return Fail("not a Vorbis stream", ErrorKind::Malformed);
    // Closes the decoder on every way out.
    struct Closer {
        OggVorbis_File* file;
        ~Closer() { ov_clear(file); }
    } closer{&file};
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1) return Fail("no Vorbis header", ErrorKind::Malformed);
    DecodedAudio out;
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0)
        out.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(out.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, kReadFrames, &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole in the data (OV_HOLE) is skipped; anything else ends the decode.
            if (n == OV_HOLE) continue;
            return Fail("corrupt Vorbis data", ErrorKind::Malformed);
        }
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out.channels || static_cast<int>(now->rate) != out.frequency)
            return Fail("chained streams of different formats", ErrorKind::Malformed);
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
        }
        if (TooLong(out.samples.size(), out.channels)) return Fail("too long");
    }
    return out;
}

Result<DecodedAudio> AudioDecoder::DecodeSndfile(const std::string& path) {
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return Fail(sf_strerror(nullptr), ErrorKind::Malformed);
    // Closes the file on every way out.
    struct Closer {
        SNDFILE* file;
        ~Closer() { sf_close(file); }
    } closer{file};
    if (info.channels < 1) return Fail("no channels", ErrorKind::Malformed);
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = info.samplerate;
    std::vector<float> block(static_cast<size_t>(kReadFrames) * static_cast<size_t>(info.channels));
    for (;;) {
        const sf_count_t n = sf_readf_float(file, block.data(), kReadFrames);
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(n * info.channels));
        if (TooLong(out.samples.size(), out.channels)) return Fail("too long");
    }
    if (const int err = sf_error(file); err != SF_ERR_NO_ERROR)
        return Fail(sf_error_number(err), ErrorKind::Malformed);
    return out;
}

}  // namespace engine
