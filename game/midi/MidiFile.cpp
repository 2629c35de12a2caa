#include "game/midi/MidiFile.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace Game::MidiParser {

namespace {

constexpr uint8_t kSysEx = 0xF0;
constexpr uint8_t kSysExEscape = 0xF7;
constexpr uint8_t kMeta = 0xFF;
// A header chunk, and the smallest track chunk (its type and length).
constexpr size_t kHeaderBytes = 14;
constexpr size_t kTrackHeaderBytes = 8;

std::string At(size_t offset) {
    return " at offset " + std::to_string(offset);
}

// Big-endian reads over the data, each checked against an end: the data's own, or the end of
// the track chunk being read, so an event can never run into the next chunk.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes), m_end(bytes.size()) {}

    size_t position() const { return m_position; }
    size_t left() const { return m_end - m_position; }
    // Reads end at `end` (a track chunk's end) until the limit is lifted.
    void LimitTo(size_t end) {
        m_end = end;
        m_inChunk = true;
    }
    void Unlimit() {
        m_end = m_bytes.size();
        m_inChunk = false;
    }

    uint8_t Byte() {
        Need(1);
        return m_bytes[m_position++];
    }
    uint8_t Peek() {
        Need(1);
        return m_bytes[m_position];
    }
    uint32_t Number(int bytes) {
        Need(static_cast<size_t>(bytes));
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | m_bytes[m_position++];
        return value;
    }
    // A variable-length quantity: 7 bits a byte, the top bit set on every byte but the last,
    // at most 4 bytes.
    uint32_t VariableLength() {
        const size_t start = m_position;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = (value << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0) return value;
        }
        throw MidiFormatError("Variable-length number longer than 4 bytes" + At(start), start);
    }
    bool Matches(const char* tag) {
        const size_t n = std::strlen(tag);
        return left() >= n && std::memcmp(m_bytes.data() + m_position, tag, n) == 0;
    }
    void Skip(size_t bytes) {
        Need(bytes);
        m_position += bytes;
    }
    std::string Ascii(size_t bytes) {
        Need(bytes);
        std::string text;
        text.reserve(bytes);
        for (size_t i = 0; i < bytes; ++i) {
            const uint8_t b = m_bytes[m_position++];
            text.push_back(b < 0x80 ? static_cast<char>(b) : '?');
        }
        return text;
    }

  private:
    void Need(size_t bytes) const {
        if (bytes > left()) {
            throw MidiFormatError("Unexpected end of " +
                                      std::string(m_inChunk ? "track chunk" : "data") +
                                      " reading " + std::to_string(bytes) + " byte" +
                                      (bytes == 1 ? "" : "s") + At(m_position),
                                  m_position);
        }
    }

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    size_t m_end;
    bool m_inChunk = false;
};

// Tempo in beats a minute from microseconds a quarter note, kept to 8 bits; 0 for 0.
uint8_t Bpm(uint32_t microseconds) {
    if (microseconds == 0) return 0;
    return static_cast<uint8_t>(static_cast<uint32_t>(60000000.0 / microseconds) & 0xFFu);
}

// 2 to the power, kept to 8 bits: 0 from a power of 8 on.
uint8_t PowerOfTwo(uint8_t power) {
    return power < 8 ? static_cast<uint8_t>(1u << power) : static_cast<uint8_t>(0);
}

void ReadMeta(ByteReader& in, MidiTrack& track, int time) {
    const uint8_t type = in.Byte();
    if (type >= 1 && type <= 15) {
        const uint32_t length = in.VariableLength();
        track.TextEvents.push_back({time, type, in.Ascii(length)});
        return;
    }
    MidiEvent event{time, static_cast<uint8_t>(MidiEventType::MetaEvent), type, 0, 0};
    // The three value events are read at fixed places after their length byte, as writers lay
    // them out (the length byte itself is not read).
    switch (static_cast<MetaEventType>(type)) {
        case MetaEventType::Tempo: {
            in.Skip(1);
            event.Arg2 = Bpm(in.Number(3));
            break;
        }
        case MetaEventType::TimeSignature: {
            in.Skip(1);
            event.Arg2 = in.Byte();
            event.Arg3 = PowerOfTwo(in.Byte());
            in.Skip(2);
            break;
        }
        case MetaEventType::KeySignature: {
            in.Skip(1);
            event.Arg2 = in.Byte();
            event.Arg3 = in.Byte();
            break;
        }
        default:
            in.Skip(in.VariableLength());
            return;
    }
    track.MidiEvents.push_back(event);
}

MidiTrack ReadTrack(ByteReader& in, int index) {
    const size_t start = in.position();
    if (!in.Matches("MTrk")) {
        if (in.left() == 0) {
            throw MidiFormatError(
                "Track " + std::to_string(index) + " is declared but the data ends" + At(start),
                start);
        }
        throw MidiFormatError("Invalid track header (expected MTrk)", start);
    }
    in.Skip(4);
    const size_t lengthAt = in.position();
    const uint32_t length = in.Number(4);
    if (length > in.left()) {
        throw MidiFormatError("Track " + std::to_string(index) + " declares " +
                                  std::to_string(length) + " bytes but " +
                                  std::to_string(in.left()) + " are left" + At(lengthAt),
                              lengthAt);
    }
    const size_t trackEnd = in.position() + length;
    in.LimitTo(trackEnd);
    MidiTrack track;
    track.Index = index;
    int64_t time = 0;
    uint8_t status = 0;  // running status; before any status byte it is 0
    while (in.position() < trackEnd) {
        const size_t eventAt = in.position();
        time += in.VariableLength();
        if (time > std::numeric_limits<int>::max()) {
            throw MidiFormatError(
                "Track " + std::to_string(index) + " runs past 2147483647 ticks" + At(eventAt),
                eventAt);
        }
        if (in.Peek() & 0x80u) status = in.Byte();
        const int ticks = static_cast<int>(time);
        if (status < 0xF0) {
            // A channel event (or, before any status, status 0 read the same way).
            const uint8_t first = in.Byte();
            const bool twoBytes = status < 0xC0 || status > 0xDF;
            const uint8_t second = twoBytes ? in.Byte() : 0;
            uint8_t type = status & 0xF0u;
            if (type == static_cast<uint8_t>(MidiEventType::NoteOn) && second == 0)
                type = static_cast<uint8_t>(MidiEventType::NoteOff);
            track.MidiEvents.push_back(
                {ticks, type, static_cast<uint8_t>((status & 0x0Fu) + 1), first, second});
        } else if (status == kSysEx || status == kSysExEscape) {
            in.Skip(in.VariableLength());
        } else if (status == kMeta) {
            ReadMeta(in, track, ticks);
        } else {
            in.Skip(1);
        }
    }
    in.Unlimit();
    return track;
}

}  // namespace

MidiFile::MidiFile(std::span<const uint8_t> bytes) {
    Parse(bytes);
}

MidiFile::MidiFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open \"" + path.string() + "\"");
    const MidiFile file(static_cast<std::istream&>(in));
    *this = file;
}

MidiFile::MidiFile(std::istream& stream) {
    std::vector<uint8_t> bytes;
    std::vector<char> chunk(kStreamChunk);
    while (stream) {
        stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<size_t>(stream.gcount());
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    }
    if (stream.bad()) throw std::runtime_error("the stream cannot be read");
    Parse(bytes);
}

void MidiFile::Parse(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    if (!in.Matches("MThd")) throw MidiFormatError("Invalid file header (expected MThd)", 0);
    in.Skip(4);
    if (in.left() < 4) throw MidiFormatError("Invalid header length (expected 6)", in.position());
    if (in.Number(4) != 6) throw MidiFormatError("Invalid header length (expected 6)", 4);
    if (in.left() < kHeaderBytes - 8) {
        throw MidiFormatError("Header chunk is cut short" + At(in.position()), in.position());
    }
    Format = static_cast<int>(in.Number(2));
    TracksCount = static_cast<int>(in.Number(2));
    const uint32_t division = in.Number(2);
    if (division & 0x8000u)
        throw MidiFormatError("Invalid timing mode (SMPTE timecode not supported)", 12);
    TicksPerQuarterNote = static_cast<int>(division);
    // Every track takes at least its 8-byte chunk header: no more are reserved than fit.
    Tracks.reserve(std::min(static_cast<size_t>(TracksCount), in.left() / kTrackHeaderBytes));
    for (int i = 0; i < TracksCount; ++i) Tracks.push_back(ReadTrack(in, i));
}

}  // namespace Game::MidiParser
