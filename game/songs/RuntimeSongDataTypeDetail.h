#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/songs/SongPackType.h"

namespace Game {

class RuntimeSongData;

// One difficulty group of a pack. Its entity id, pack id + "_" + type name, is set when the
// pack has finished loading; `progress` is persisted under it. Main thread only.
class RuntimeSongDataTypeDetail : public engine::Object {
  public:
    std::string id;
    SongPackType type = SongPackType::A;
    std::string leaderboardID_iOS;
    std::string leaderboardID_Android;
    // Song files relative to the content root, in play order.
    std::vector<std::string> songs;
    // The loaded songs, in the order their files were read (owned by the library).
    std::vector<RuntimeSongData*> songDatas;
    // Persisted: how many songs, from the first, battle mode has cleared.
    int32_t progress = 0;

    // For every position i holding a song of that id: progress becomes i + 1 when i is not
    // below it; the group is saved at each such position, changed or not.
    void TryUpdateProgress(const std::string& songId);
    // progress 0, saved.
    void ResetProgress();
    // Loads the stored members. A stored progress below 0 or above the song count (an edited
    // store or an old snapshot) is logged and read as the nearest bound (not saved).
    void Load();
    void Save();
};

}  // namespace Game
