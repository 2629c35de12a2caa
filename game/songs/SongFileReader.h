#pragma once
#include <string>

namespace Game {

class RuntimePackData;
class RuntimeSongData;

// Reads pack and song files (JSON objects read by key name) into records.
//
// A key that is missing keeps the record's default; unknown keys are ignored. A value of the
// wrong type, an enumeration number outside its members or a path that the checked resolver
// refuses makes the whole file malformed: the reader returns false with the reason and the
// caller skips the file. In a pack file a second group of a type already listed is dropped
// (logged) so that every lookup by type stays unambiguous.
class SongFileReader {
public:
    static bool ReadPack(const std::string& text, RuntimePackData& pack, std::string* why);
    static bool ReadSong(const std::string& text, RuntimeSongData& song, std::string* why);
};

}  // namespace Game
