#include "game/songs/RuntimeSongData.h"

#include <algorithm>

#include "entity_to_prefs/PrefsMapper.h"
#include "game/screens/UI_Notify.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"

namespace Game {

namespace {

// The song unlock method value of a pack with no unlock step of its own.
constexpr int32_t kNoUnlockStep = 2;

}  // namespace

std::shared_ptr<engine::AudioClip> RuntimeSongData::song() const {
    if (_song) return _song;
    return songSaveDataManager ? songSaveDataManager->GetAudioClip(songPath) : nullptr;
}

std::shared_ptr<engine::Routine> RuntimeSongData::LoadSong(std::function<void()> OnComplete) {
    if (!songSaveDataManager) return nullptr;
    return songSaveDataManager->LoadAudio(songPath, isBuiltIn, kSongLoadingTime, false,
                                          std::move(OnComplete));
}

float RuntimeSongData::Score() {
    // Also cleans a stored NaN, which no comparison would clamp.
    if (!(score >= 0.0f)) score = 0.0f;
    score = std::min(score, kMaxScore);
    return score;
}

void RuntimeSongData::UpdateScore(float newScore) {
    score = newScore;
    if (playerSystem) playerSystem->CalculateLevel(false);
    Save();
}

bool RuntimeSongData::IsUnlock() const {
    if (previourSongId.empty()) return true;
    if (!songSaveDataManager) return false;
    auto* previous = songSaveDataManager->GetSongData(previourSongId);
    return previous && previous->passed;
}

bool RuntimeSongData::IsNextSongPassed() const {
    if (nextSongId.empty() || !songSaveDataManager) return false;
    auto* next = songSaveDataManager->GetSongData(nextSongId);
    return next && next->passed;
}

bool RuntimeSongData::IsNextSongPlayed() const {
    if (nextSongId.empty() || !songSaveDataManager) return false;
    auto* next = songSaveDataManager->GetSongData(nextSongId);
    return next && next->score > 0.0f;
}

bool RuntimeSongData::IsSongAvailableOnList() const {
    const bool packWithoutUnlockStep =
        runtimeParantPack && runtimeParantPack->IsUnlock() &&
        static_cast<int32_t>(runtimeParantPack->unlockMethod) == kNoUnlockStep;
    return isLicenseValid || passed || packWithoutUnlockStep || isWatchedAds || isCoinPurchased ||
           isLuckyDrawed || isUnlockByDefault;
}

void RuntimeSongData::SetUsed() {
    isNew = false;
    Save();
    // The new marks of the song screens' dots read this flag.
    UI_Notify::Refresh();
}

int32_t RuntimeSongData::GetIndexInList(const std::vector<RuntimeSongData*>& list) const {
    int32_t index = 0;
    for (auto* other : list) {
        if (other && other->id == id) return index;
        ++index;
    }
    return index;
}

int32_t RuntimeSongData::indexInPack() const {
    if (!runtimeParantPack) return 0;
    auto* group = runtimeParantPack->GetGroup(songPackType);
    return group ? GetIndexInList(group->songDatas) : 0;
}

const SongBadge* RuntimeSongData::songBadge() const {
    return songSaveDataManager ? songSaveDataManager->GetSongBadge(id) : nullptr;
}

void RuntimeSongData::Save() {
    // A song made from the player's own music lives in memory only: its id is a file path, and
    // nothing of its run (full combo, pass, score) is kept.
    if (isCustomSong) return;
    EntityToPrefs::PrefsMapper::Save(*this);
}

}  // namespace Game
