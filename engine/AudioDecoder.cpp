/*
 * Turns a sound file into interleaved floats, or reports just its header facts, with a reason when
 * it cannot. Decode checks the path, then picks the libvorbisfile or the libsndfile route by the
 * file's first four bytes; both routes append block after block to one vector. The length limit is
 * tested against the header before decoding and against the decoded count after each block, since
 * a header may be silent or wrong. No state is kept between calls.
 */
#include "engine/AudioDecoder.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

namespace {
constexpr int kReadFrames = 4096;

// DecodedAudio::frames() casts the frame count to int, so a decode must stop before that cast
// could overflow. The limit is on frames, not floats: stereo may hold twice as many floats as
// mono.
bool TooLong(size_t floats, int channels) {
    return channels > 0 && floats / static_cast<size_t>(channels) >
                               static_cast<size_t>(std::numeric_limits<int>::max());
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// The refusal of a file longer than the limit (seconds; 0 is no limit).
std::optional<Error> OverLimit(double seconds, double maxSeconds) {
    // A length equal to the limit passes. With a limit of 900, 900 s is decoded and 901 s gives
    // "too long: 901.0 s, the limit is 900.0 s".
    if (maxSeconds <= 0 || seconds <= maxSeconds) return std::nullopt;
    return Fail("too long: " + Seconds(seconds) + ", the limit is " + Seconds(maxSeconds),
                ErrorKind::Refused);
}

// Frames decoded so far, as seconds.
double DecodedSeconds(size_t floats, int channels, int frequency) {
    // An unknown rate gives 0 seconds, which OverLimit lets through, and the division by zero is
    // avoided.
    if (channels <= 0 || frequency <= 0) return 0;
    return static_cast<double>(floats / static_cast<size_t>(channels)) / frequency;
}

// How many floats may be reserved up front from a header's frame count: a header can claim any
// length, so the reservation never passes what the file's bytes could hold (a compressed
// format packs at most about kFloatsPerByte floats in a byte; more is grown as it decodes).
constexpr uint64_t kFloatsPerByte = 64;
// A file of 1,000 bytes allows 64,000 floats. If the size cannot be read the answer is 0, so
// nothing is reserved and the vector grows as it decodes.
uint64_t ReservableFloats(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<uint64_t>(bytes) * kFloatsPerByte;
}
}  // namespace

bool AudioDecoder::IsOgg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // A file that cannot be opened or has fewer than 4 bytes counts as not Ogg and so goes to
    // libsndfile, which then reports the reason.
    if (!in.read(magic, 4)) return false;
    return std::memcmp(magic, "OggS", 4) == 0;
}

Result<DecodedAudio> AudioDecoder::Decode(const std::string& path, double maxSeconds) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Fail("file not found", ErrorKind::NotFound);
    if (std::filesystem::is_directory(path, error))
        return Fail("is a folder", ErrorKind::Malformed);
    std::ifstream probe(path, std::ios::binary);
    if (!probe) return Fail("cannot be read", ErrorKind::Failed);
    probe.close();
    // NaN, infinite and negative limits become 0, which OverLimit takes as no limit.
    if (!std::isfinite(maxSeconds) || maxSeconds < 0) maxSeconds = 0;
    // The choice is final: an Ogg file that holds something other than Vorbis fails in
    // DecodeVorbis and is not tried with libsndfile.
    auto decoded = IsOgg(path) ? DecodeVorbis(path, maxSeconds) : DecodeSndfile(path, maxSeconds);
    if (decoded && decoded->frames() == 0) return Fail("no samples", ErrorKind::Malformed);
    return decoded;
}

Result<AudioFileInfo> AudioDecoder::ReadInfo(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Fail("file not found", ErrorKind::NotFound);
    AudioFileInfo out;
    if (IsOgg(path)) {
        OggVorbis_File file;
        if (ov_fopen(path.c_str(), &file) != 0)
            return Fail("not a Vorbis stream", ErrorKind::Malformed);
        // The info belongs to the decoder, so its values are copied out before ov_clear. If it is
        // null, channels stays 0 and the check after ov_clear reports it.
        const vorbis_info* info = ov_info(&file, -1);
        if (info) {
            out.channels = info->channels;
            out.frequency = static_cast<int>(info->rate);
        }
        // Link -1 asks for the total over all chained streams; a negative result means the length
        // is unknown.
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        out.frames = total >= 0 ? static_cast<int64_t>(total) : -1;
        // There is no closing guard here as in DecodeVorbis, so a return added between ov_fopen
        // and this call must clear the file itself.
        ov_clear(&file);
        if (out.channels < 1) return Fail("no Vorbis header", ErrorKind::Malformed);
        return out;
    }
    SF_INFO info;
    // libsndfile expects the format field to be zero when a file is opened for reading, except for
    // raw data.
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // With no handle to ask, a null argument fetches the error of the last failed open.
    if (!file) return Fail(sf_strerror(nullptr), ErrorKind::Malformed);
    sf_close(file);
    out.channels = info.channels;
    out.frequency = info.samplerate;
    // SF_COUNT_MAX stands for a length libsndfile could not determine, so it is reported as -1
    // like a negative count.
    out.frames = info.frames >= 0 && info.frames < SF_COUNT_MAX ? info.frames : -1;
    if (out.channels < 1) return Fail("no channels", ErrorKind::Malformed);
    return out;
}

double AudioDecoder::MaxSeconds(const Settings& settings) {
    if (!settings.Has(kMaxMinutesSetting)) return kDefaultMaxSeconds;
    const Result<double> minutes = settings.Number(kMaxMinutesSetting);
    // A value of 20 gives 1200 seconds. Zero does not switch the limit off; it is logged and gives
    // the default, as do negative and non-finite values.
    if (!minutes || !std::isfinite(*minutes) || *minutes <= 0) {
        Log::Error(settings.source() + ": \"" + kMaxMinutesSetting +
                   "\" must be a number of minutes above 0; the limit stays 15 minutes");
        return kDefaultMaxSeconds;
    }
    return *minutes * 60.0;
}

Result<DecodedAudio> AudioDecoder::DecodeVorbis(const std::string& path, double maxSeconds) {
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
    // With an unknown total the header check and the reservation are skipped, and the limit is
    // enforced inside the loop.
    if (total > 0 && out.frequency > 0) {
        if (auto refused = OverLimit(static_cast<double>(total) / out.frequency, maxSeconds))
            return *refused;
        const uint64_t floats = static_cast<uint64_t>(total) * static_cast<uint64_t>(out.channels);
        // A claim above the bound is not cut down to it: the reservation is dropped and the vector
        // grows with the samples really decoded.
        if (floats <= ReservableFloats(path)) out.samples.reserve(static_cast<size_t>(floats));
    }
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns the frames read, often fewer than asked for, 0 at the end or a negative error.
        // pcm then points at the decoder's own buffers, one array per channel, so they are copied
        // before the next read.
        const long n = ov_read_float(&file, &pcm, kReadFrames, &section);
        if (n == 0) break;
        if (n < 0) {
            // A hole in the data (OV_HOLE) is skipped; anything else ends the decode.
            if (n == OV_HOLE) continue;
            return Fail("corrupt Vorbis data", ErrorKind::Malformed);
        }
        const vorbis_info* now = ov_info(&file, section);
        // A chained file may change format at a link. This must run before the copy below, which
        // indexes pcm by the first stream's channel count.
        if (!now || now->channels != out.channels || static_cast<int>(now->rate) != out.frequency)
            return Fail("chained streams of different formats", ErrorKind::Malformed);
        for (long i = 0; i < n; ++i) {
            // Interleaves the separate channel arrays: two stereo frames are stored as L0, R0, L1,
            // R1.
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
        }
        if (TooLong(out.samples.size(), out.channels)) return Fail("too long");
        // Catches a file whose header gave no length or too short a one, at most one read past the
        // limit.
        if (auto refused = OverLimit(
                DecodedSeconds(out.samples.size(), out.channels, out.frequency), maxSeconds))
            return *refused;
    }
    return out;
}

Result<DecodedAudio> AudioDecoder::DecodeSndfile(const std::string& path, double maxSeconds) {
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
    if (info.samplerate < 1) return Fail("no sample rate", ErrorKind::Malformed);
    if (info.frames > 0 && info.frames < SF_COUNT_MAX) {
        if (auto refused =
                OverLimit(static_cast<double>(info.frames) / info.samplerate, maxSeconds))
            return *refused;
    }
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = info.samplerate;
    std::vector<float> block(static_cast<size_t>(kReadFrames) * static_cast<size_t>(info.channels));
    for (;;) {
        // Counts frames, not floats, hence the multiplication by channels below. The last block
        // may be partly filled, so just the part read is appended.
        const sf_count_t n = sf_readf_float(file, block.data(), kReadFrames);
        if (n <= 0) break;
        out.samples.insert(out.samples.end(), block.begin(),
                           block.begin() + static_cast<std::ptrdiff_t>(n * info.channels));
        if (TooLong(out.samples.size(), out.channels)) return Fail("too long");
        if (auto refused = OverLimit(
                DecodedSeconds(out.samples.size(), out.channels, out.frequency), maxSeconds))
            return *refused;
    }
    // A read error ends the loop just as the end of the file does; the error state tells them
    // apart, so a broken file is not returned as a short clip.
    if (const int err = sf_error(file); err != SF_ERR_NO_ERROR)
        return Fail(sf_error_number(err), ErrorKind::Malformed);
    return out;
}

}  // namespace engine
