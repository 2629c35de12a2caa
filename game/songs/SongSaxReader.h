#pragma once
#include <string>

namespace Game {

class RuntimeSongData;

// Reads a song file straight into a record as the JSON is scanned, without building a document
// first: song files carry long note arrays, and this keeps loading the whole library fast. The
// rules are SongFileReader's (missing keys keep defaults, unknown keys are skipped, wrong types,
// enumeration numbers out of range and refused paths make the file malformed).
class SongSaxReader {
public:
    static bool Read(const std::string& text, RuntimeSongData& song, std::string* why);
};

}  // namespace Game
