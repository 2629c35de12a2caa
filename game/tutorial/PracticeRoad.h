#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/songs/PathNoteData.h"

namespace Game {

// The path lesson's practice road: a built-in JSON file of the form
//   {"pathNoteDatas": [{"beatTime": 0, "path_angle": 0, "notePathStat": 1}, ...]}
// with the entries of a chart's path records (beat seconds relative to the moment the road is
// generated, angle in radians, stage Middle 0, Start 1, End 2), read with the song files'
// reader, so a field of the wrong type is named in the error.
class PracticeRoad {
  public:
    static constexpr const char* kFile = "Tutorial/PracticeRoad.json";

    // The entries of the file below the content root. A missing, refused or malformed file is
    // logged (naming the file and the reason) and gives no entries.
    static std::vector<PathNoteData> Load(std::string_view relative = kFile);
    // The entries of a document; false with the reason when it is malformed.
    static bool Parse(const std::string& text, std::vector<PathNoteData>& out, std::string* why);
    // Whether the entries build at least one road: a Start followed, later, by an End.
    static bool IsComplete(const std::vector<PathNoteData>& entries);
};

}  // namespace Game
