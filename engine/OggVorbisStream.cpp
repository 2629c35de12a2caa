/*
 * Decodes an Ogg Vorbis file on demand into interleaved floats at the first part's channel count
 * and rate. Open scans the parts and fixes the clip's length; Read then serves any frame range,
 * first from recently decoded frames, then from the decoder, seeking only when the range does not
 * continue from its position. Convert adapts each decoded block and Hold keeps its tail. The held
 * frames run from m_heldFrom up to m_next, the decoder's position, and m_next is -1 when that
 * position is unknown.
 */
#include "engine/OggVorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/StreamedFile.h"

namespace engine {

namespace {
constexpr int kDecodeFrames = 4096;  // the most frames asked of the decoder at once
}  // namespace

// The open file and the decoder reading it through callbacks. Not movable: the decoder holds the
// file as its data source.
struct OggVorbisStream::File {
    StreamedFile file;
    OggVorbis_File vf{};
    bool open = false;

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (open) ov_clear(&vf);  // no close callback: the StreamedFile closes itself
    }

    static size_t ReadBytes(void* ptr, size_t size, size_t count, void* source) {
        // Returns whole items as fread does; a size of zero would otherwise divide by zero.
        if (size == 0) return 0;
        return static_cast<StreamedFile*>(source)->Read(ptr, size * count) / size;
    }
    static int SeekBytes(void* source, ogg_int64_t offset, int whence) {
        return static_cast<StreamedFile*>(source)->Seek(offset, whence);
    }
    static long TellBytes(void* source) {
        return static_cast<long>(static_cast<StreamedFile*>(source)->Tell());
    }
};

// Defined here, after File, because a unique_ptr can destroy only a complete type.
OggVorbisStream::OggVorbisStream() : m_file(std::make_unique<File>()) {}
OggVorbisStream::~OggVorbisStream() = default;

int64_t OggVorbisStream::bytesRead() const {
    return m_file->file.bytesRead();
}
int64_t OggVorbisStream::fileSeeks() const {
    return m_file->file.fileSeeks();
}

Result<std::unique_ptr<OggVorbisStream>> OggVorbisStream::Open(const std::string& path) {
    std::unique_ptr<OggVorbisStream> stream(new OggVorbisStream());
    File& file = *stream->m_file;
    if (auto opened = file.file.Open(path); !opened) return opened.error();
    const ov_callbacks callbacks{&File::ReadBytes, &File::SeekBytes, nullptr, &File::TellBytes};
    if (ov_open_callbacks(&file.file, &file.vf, nullptr, 0, callbacks) != 0)
        return Fail("not an Ogg Vorbis file", ErrorKind::Malformed);
    // Set only after success: libvorbisfile cleans up after a failed open, and ov_clear is for an
    // opened file.
    file.open = true;
    const vorbis_info* first = ov_info(&file.vf, 0);
    if (!first || first->channels < 1 || ov_seekable(&file.vf) == 0)
        return Fail("holds no seekable frames", ErrorKind::Malformed);
    stream->m_path = path;
    stream->m_channels = first->channels;
    stream->m_frequency = static_cast<int>(first->rate);
    // The clip is the run of parts at the first part's rate; one of another rate ends it.
    const long parts = ov_streams(&file.vf);
    int64_t frames = 0;
    for (long part = 0; part < parts; ++part) {
        const vorbis_info* info = ov_info(&file.vf, static_cast<int>(part));
        if (!info || info->channels < 1 || info->rate != first->rate) {
            Log::Warning(
                "OggVorbisStream: " + path + ": part " + std::to_string(part + 1) + " of " +
                std::to_string(parts) + " is " +
                (info ? std::to_string(info->rate) : std::string("no")) + " Hz, not " +
                std::to_string(first->rate) + " Hz; the song ends where it starts (" +
                std::to_string(static_cast<double>(frames) / static_cast<double>(first->rate)) +
                " s)");
            break;
        }
        const ogg_int64_t length = ov_pcm_total(&file.vf, static_cast<int>(part));
        if (length < 0) break;
        frames += length;
    }
    if (frames <= 0) return Fail("holds no seekable frames", ErrorKind::Malformed);
    stream->m_frames = frames;
    // Where the decoder stands: not always frame 0 (libvorbisfile can leave a chained file at
    // the start of its second part after scanning it); a first read elsewhere seeks.
    const ogg_int64_t at = ov_pcm_tell(&file.vf);
    stream->Forget(at >= 0 ? at : -1);
    // Room for the most Hold ever keeps, so reading does not reallocate the buffer.
    stream->m_held.reserve(static_cast<size_t>(2 * kHeldFrames) *
                           static_cast<size_t>(stream->m_channels));
    return stream;
}

std::shared_ptr<AudioClip> OggVorbisStream::LoadClip(const std::string& path) {
    auto stream = Open(path);
    if (!stream) {
        Log::Error("OggVorbisStream: " + path + ": " + stream.why());
        return nullptr;
    }
    // The clip is named after the file without folder or extension: music/theme.ogg gives theme.
    return AudioClip::CreateStreamed(std::filesystem::path(path).stem().string(),
                                     std::shared_ptr<IAudioClipReader>(std::move(stream).value()));
}

void OggVorbisStream::Read(int64_t frame, int count, float* out) {
    if (count <= 0) return;
    const size_t ch = static_cast<size_t>(m_channels);
    // Silence first, so frames outside the clip, or left over when decoding fails, need no further
    // handling.
    std::fill_n(out, static_cast<size_t>(count) * ch, 0.0f);
    int64_t from = std::max<int64_t>(frame, 0);
    const int64_t to = std::min<int64_t>(frame + count, m_frames);
    if (from >= to) return;
    // A read of 100 frames from -10 in a long clip covers 0 to 90, so writing starts 10 frames
    // into the output.
    float* dst = out + static_cast<size_t>(from - frame) * ch;
    if (m_next >= 0 && from >= m_heldFrom && from < m_next) {
        // The overlap with what was decoded last comes from the held frames.
        const int64_t n = std::min(to, m_next) - from;
        // With frames 100 to 500 held, a read of 200 from 400 copies 100 and moves on to 500. That
        // equals m_next, so the rest is decoded without a seek.
        std::copy_n(m_held.data() + static_cast<size_t>(from - m_heldFrom) * ch,
                    static_cast<size_t>(n) * ch, dst);
        dst += static_cast<size_t>(n) * ch;
        from += n;
        if (from == to) return;
    }
    // An unknown position of -1 never equals a frame number, so it leads to a seek here.
    if (from != m_next) {
        ++m_seeks;
        if (ov_pcm_seek(&m_file->vf, from) != 0) {
            Forget(-1);  // unknown: the next read seeks again
            return;
        }
        // The held frames must end where decoding resumes, so a jump empties them.
        Forget(from);
    }
    while (from < to) {
        float** pcm = nullptr;
        int section = 0;
        // The decoder may give fewer frames than asked, hence the loop; section tells which part
        // they came from.
        const long got =
            ov_read_float(&m_file->vf, &pcm,
                          static_cast<int>(std::min<int64_t>(to - from, kDecodeFrames)), &section);
        // Zero is the end of the stream and a negative value an error. Either way the rest stays
        // silent and the next read has to seek unless held frames cover it.
        if (got <= 0 || !Playable(section)) {
            Forget(-1);
            return;
        }
        Convert(pcm, section, got, dst);
        Hold(dst, got);
        dst += static_cast<size_t>(got) * ch;
        from += got;
    }
}

bool OggVorbisStream::Playable(int section) {
    const vorbis_info* info = ov_info(&m_file->vf, section);
    if (info && info->channels >= 1 && info->rate == m_frequency) return true;
    // Open ends the clip before such a part; reaching one means the file's part table was wrong.
    if (!m_refused) {
        m_refused = true;
        Log::Error("OggVorbisStream: " + m_path + ": part " + std::to_string(section + 1) +
                   " is not playable at " + std::to_string(m_frequency) +
                   " Hz; the song ends at frame " + std::to_string(m_next));
    }
    return false;
}

void OggVorbisStream::Convert(float** pcm, int section, long count, float* out) const {
    const int from = ov_info(&m_file->vf, section)->channels;
    const int to = m_channels;
    const auto frames = static_cast<size_t>(count);
    const auto stride = static_cast<size_t>(to);
    // The decoder gives one array per channel, while the output is interleaved. A mono part is
    // repeated on each output channel.
    if (from == 1) {
        for (size_t i = 0; i < frames; ++i) std::fill_n(out + i * stride, stride, pcm[0][i]);
    } else if (to == 1) {
        // The mean of the channels, not their sum, so mixing down does not raise the level: two
        // samples of 0.8 give 0.8.
        const float scale = 1.0f / static_cast<float>(from);
        for (size_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < from; ++c) sum += pcm[c][i];
            out[i] = sum * scale;
        }
    } else {
        // Channels are matched by index: those the clip lacks are dropped, and those the part
        // lacks are silent.
        const int shared = std::min(from, to);
        for (size_t i = 0; i < frames; ++i) {
            float* frame = out + i * stride;
            for (int c = 0; c < shared; ++c) frame[c] = pcm[c][i];
            std::fill(frame + shared, frame + to, 0.0f);
        }
    }
}

void OggVorbisStream::Hold(const float* frames, int64_t count) {
    const auto ch = static_cast<size_t>(m_channels);
    const int64_t end = m_next + count;
    if (count >= kHeldFrames) {
        // The new block alone fills the window, so its last kHeldFrames frames replace all that
        // was held.
        m_held.assign(frames + static_cast<size_t>(count - kHeldFrames) * ch,
                      frames + static_cast<size_t>(count) * ch);
        m_heldFrom = end - kHeldFrames;
    } else {
        const auto held = static_cast<int64_t>(m_held.size() / ch);
        if (held + count > 2 * kHeldFrames) {
            // Keep kHeldFrames in all; the buffer never grows past its reserve.
            const int64_t drop = held + count - kHeldFrames;
            // Holding 1.5 times kHeldFrames and adding 0.75 makes 2.25, so 1.25 is dropped and 1
            // remains. The block is shorter than kHeldFrames here, so the drop never exceeds what
            // is held.
            m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(
                                                              static_cast<size_t>(drop) * ch));
            m_heldFrom += drop;
        }
        m_held.insert(m_held.end(), frames, frames + static_cast<size_t>(count) * ch);
    }
    // Moves with the decoder after each block, keeping m_next at the end of the held frames.
    m_next = end;
}

void OggVorbisStream::Forget(int64_t next) {
    // Clearing keeps the reserved memory. Both positions become equal, which marks an empty
    // window.
    m_held.clear();
    m_next = next;
    m_heldFrom = next;
}

}  // namespace engine
