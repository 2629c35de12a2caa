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

bool AudioDecoder::Decode(const std::string& path, DecodedAudio& out, std::string& error) {
    out = DecodedAudio{};
    std::ifstream probe(path, std::ios::binary);
    if (!probe) {
        error = "file not found";
        return false;
    }
    probe.close();
    const bool ok = IsOgg(path) ? DecodeVorbis(path, out, error) : DecodeSndfile(path, out, error);
    if (ok && out.frames() == 0) {
        error = "no samples";
        out = DecodedAudio{};
        return false;
    }
    if (!ok) out = DecodedAudio{};
    return ok;
}

bool AudioDecoder::DecodeVorbis(const std::string& path, DecodedAudio& out, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not a Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1) {
        ov_clear(&file);
        error = "no Vorbis header";
        return false;
    }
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
            ov_clear(&file);
            error = "corrupt Vorbis data";
            return false;
        }
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != out.channels || static_cast<int>(now->rate) != out.frequency) {
            ov_clear(&file);
            error = "chained streams of different formats";
            return false;
        }
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
        }
        if (TooLong(out.samples.size(), out.channels)) {
            ov_clear(&file);
            error = "too long";
            return false;
        }
    }
    ov_clear(&file);
    return true;
}

bool AudioDecoder::DecodeSndfile(const std::string& path, DecodedAudio& out, std::string& error) {
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1) {
        sf_close(file);
        error = "no channels";
        return false;
    }
    out.channels = info.channels;
    out.frequency = info.samplerate;
    std::vector<float> block(static_cast<size_t>(kReadFrames) * static_cast<size_t>(info.channels));
    for (;;) {
        const sf_count_t n = sf_readf_float(file, block.data(), kReadFrames);
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(n * info.channels));
        if (TooLong(out.samples.size(), out.channels)) {
            sf_close(file);
            error = "too long";
            return false;
        }
    }
    const int err = sf_error(file);
    sf_close(file);
    if (err != SF_ERR_NO_ERROR) {
        error = sf_error_number(err);
        return false;
    }
    return true;
}

}  // namespace engine
