/*
 * Changes the selected pack and difficulty and keeps the two compatible: both setters ask
 * PackHasType about the wanted combination and fall back to A, then save before any listener hears
 * of the change. A itself is stored unchecked, so readers still have to cope with a pack that
 * lacks that group.
 */
#include "game/songs/SongListStatus.h"

#include "engine/EnumTable.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/analytics/AnalysicDefine.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

bool SongListStatus::PackHasType(const std::string& packId, SongPackType type) const {
    if (!songSaveDataManager) return false;
    auto* pack = songSaveDataManager->GetPackData(packId);
    return pack && pack->GetGroup(type) != nullptr;
}

void SongListStatus::SetCurrentSongPackType(SongPackType preferSongPackType) {
    currentSongPackType =
        PackHasType(currentPackId, preferSongPackType) ? preferSongPackType : SongPackType::A;
    Save();
    using P = AnalysicDefine::EventParameters;
    AnalyticsManager::LogCustomEvent(
        AnalysicDefine::Event::LogEvent_ChangeDifficulty,
        {{P::PackID, std::any(currentPackId)},
         {P::SongType, std::any(engine::EnumName(currentSongPackType))}});
    OnSongPackTypeChanged.Invoke();
}

void SongListStatus::SetCurrentcurrentPackId(const std::string& packId) {
    // Checked against the new id before it replaces the old one. With C selected, moving to a pack
    // that holds only A and B selects A.
    if (!PackHasType(packId, currentSongPackType)) currentSongPackType = SongPackType::A;
    currentPackId = packId;
    Save();
    OnSongPackChanged.Invoke();
    using P = AnalysicDefine::EventParameters;
    AnalyticsManager::LogCustomEvent(AnalysicDefine::Event::LogEvent_ChangePack,
                                     {{P::PackID, std::any(currentPackId)}});
}

// The step goes through SetCurrentSongPackType and its fallback, so from B in a pack without C the
// request for C lands on A.
void SongListStatus::SwitchSongPack() {
    switch (currentSongPackType) {
        case SongPackType::A:
            SetCurrentSongPackType(SongPackType::B);
            break;
        case SongPackType::B:
            SetCurrentSongPackType(SongPackType::C);
            break;
        default:
            SetCurrentSongPackType(SongPackType::A);
            break;
    }
}

void SongListStatus::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

}  // namespace Game
