#pragma once
#include <string>
#include <string_view>

namespace Game {

class SongSaveDataManager;

// Reads the own-music chart's editor data from a content file: a JSON object with
// "customSongSetting", an array indexed by the SongPackType value (A, B, C) of objects
// {"trackData": [lane names such as "LeftTop"], "algorithmBPMScale": number}, and optionally the
// tuning numbers by their member names ("customSongPathBPMRange", "merge_tap_beat",
// "removeNormalSpread_Path", "removeNormalSpread_Tap") and switches ("isPathAvailable",
// "isTapAvailable"). A bad entry is logged with the file and field and the library keeps what
// it had for that field.
class CustomSongSettingFile {
  public:
    static constexpr const char* kDefaultFile = "UI/CustomSongSetting.json";

    static bool Load(SongSaveDataManager& library, std::string_view relative = kDefaultFile);
    static bool Read(SongSaveDataManager& library, const std::string& text,
                     const std::string& file);
};

}  // namespace Game
