#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>
#include <vector>

#include "game/midi/MidiFormatError.h"
#include "game/midi/MidiTrack.h"

namespace Game::MidiParser {

// A Standard MIDI File read whole: its header and one MidiTrack per declared track. The
// constructors throw MidiFormatError for data that is not such a file, and std::runtime_error
// when a file or stream cannot be read. Nothing is read past the data, and nothing is allocated
// from a size the data declares before that size is checked against the bytes left.
class MidiFile {
  public:
    // Bytes read from a stream at a time.
    static constexpr size_t kStreamChunk = 16384;

    explicit MidiFile(std::span<const uint8_t> bytes);
    explicit MidiFile(const std::vector<uint8_t>& bytes)
        : MidiFile(std::span<const uint8_t>(bytes)) {}
    // All bytes of the file at `path`.
    explicit MidiFile(const std::filesystem::path& path);
    // The stream read to its end.
    explicit MidiFile(std::istream& stream);

    int Format = 0;
    int TracksCount = 0;
    int TicksPerQuarterNote = 0;
    std::vector<MidiTrack> Tracks;

  private:
    void Parse(std::span<const uint8_t> bytes);
};

}  // namespace Game::MidiParser
