#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Game::MidiParser {

// A file that is not a readable Standard MIDI File. what() is the message; offset() the byte
// offset in the data where the reader found the fault. The four header faults keep their fixed
// messages ("Invalid file header (expected MThd)" and the like); every other message names the
// offset itself.
class MidiFormatError : public std::runtime_error {
  public:
    MidiFormatError(const std::string& message, size_t offset)
        : std::runtime_error(message), m_offset(offset) {}
    size_t offset() const { return m_offset; }

  private:
    size_t m_offset;
};

}  // namespace Game::MidiParser
