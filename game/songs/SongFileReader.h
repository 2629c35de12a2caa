#pragma once
#include <string>

namespace Game {

class RuntimePackData;
class RuntimeSongData;

// Reads pack and song files (JSON objects read by key name) into records, straight from the
// text as it is scanned (song files carry long note arrays; nothing is built in between).
//
// A key that is missing keeps the record's default; unknown keys are ignored, whatever they
// hold, though their text must still be JSON. A value of the wrong type (null included), a
// number that does not fit its field (an integer written with a fraction or an exponent, or
// outside the field's range; a float beyond float range), an enumeration number outside its
// members or a path that the checked resolver refuses makes the whole file malformed: the
// reader returns false with the reason, naming the field, and the caller skips the file. A key
// given twice counts once, with its last value. In a pack file a second group of a type already
// listed is dropped (logged) so that every lookup by type stays unambiguous.
class SongFileReader {
  public:
    static bool ReadPack(const std::string& text, RuntimePackData& pack, std::string* why);
    static bool ReadSong(const std::string& text, RuntimeSongData& song, std::string* why);
};

}  // namespace Game
