/*
 * Keeps a group's count of cleared songs within its song list and mirrors it to the preferences
 * store. Both methods that change the count save at once, while Load corrects an out-of-range
 * count in memory only. Load needs `songDatas` filled beforehand, because the count is clamped to
 * that list's size.
 */
#include "game/songs/RuntimeSongDataTypeDetail.h"

#include <algorithm>

#include "engine/Log.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/songs/RuntimeSongData.h"

namespace Game {

void RuntimeSongDataTypeDetail::TryUpdateProgress(const std::string& songId) {
    for (size_t i = 0; i < songDatas.size(); ++i) {
        if (!songDatas[i] || songDatas[i]->id != songId) continue;
        const auto position = static_cast<int32_t>(i);
        // Progress never moves back: from 3, clearing position 1 leaves 3, while clearing position
        // 4 gives 5 and so counts position 3 as cleared too.
        if (position >= progress) progress = position + 1;
        Save();
    }
}

void RuntimeSongDataTypeDetail::ResetProgress() {
    progress = 0;
    Save();
}

void RuntimeSongDataTypeDetail::Load() {
    EntityToPrefs::PrefsMapper::Load(*this);
    const auto count = static_cast<int32_t>(songDatas.size());
    // With no songs loaded the upper bound is 0, so a positive stored count reads as 0.
    const int32_t bounded = std::clamp(progress, 0, count);
    if (bounded != progress) {
        engine::Log::Warning("Battle progress of " + id + " is " + std::to_string(progress) +
                             ", outside 0.." + std::to_string(count) + "; read as " +
                             std::to_string(bounded));
        progress = bounded;
    }
}

void RuntimeSongDataTypeDetail::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

}  // namespace Game
