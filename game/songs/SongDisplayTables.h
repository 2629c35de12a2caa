#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class SongSaveDataManager;

// Reads the song library's per-difficulty display tables (tape covers, tape rolls, backgrounds,
// text colours and gradient pairs) from a content file, the data the library's asset carries.
//
// The file is a JSON object whose fields are the tables by their member names, each an array
// indexed by the SongPackType value (A, B, C, Last): sprite tables hold sprite resource ids,
// "hardTypeTextColor" holds "#RRGGBB" texts and the gradient tables hold pairs of them
// ([top, bottom]). A table missing from the file leaves the library's table as it was; a table
// with a bad entry is refused whole (logged with the file and the field) and left as it was.
class SongDisplayTables {
  public:
    static constexpr const char* kDefaultFile = "UI/DifficultyDisplay.json";

    // Reads `relative` under the built-in content root into the library's tables. False (logged)
    // when the file is missing or is not a JSON object, or when any table was refused.
    static bool Load(SongSaveDataManager& library, std::string_view relative = kDefaultFile);
    // The same from the text of such a file; `file` names it in the messages.
    static bool Read(SongSaveDataManager& library, const std::string& text,
                     const std::string& file);
    // Every sprite id the sprite tables of such a text name, first mention first, each once
    // (entries that are not texts are left out; a text that is not a JSON object names none).
    static std::vector<std::string> SpriteIds(const std::string& text);
};

}  // namespace Game
