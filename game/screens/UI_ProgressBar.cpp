#include "game/screens/UI_ProgressBar.h"

#include "entity_to_prefs/PrefsProvider.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

bool UI_ProgressBar::IsClickPackTutorialShowed() {
    return EntityToPrefs::PrefsProvider::GetInt(PP_ClickPackTutorial, 0) == 1;
}

RuntimePackData* UI_ProgressBar::DrawnPack(SongSaveDataManager& library, RuntimePackData* pack) {
    if (pack && pack->IsUnlock()) return pack;
    auto* fallback = library.GetPackData(kFallbackPack);
    if (!fallback || !fallback->IsUnlock() || !library.songListStatus) return nullptr;
    library.songListStatus->SetCurrentcurrentPackId(kFallbackPack);
    return fallback;
}

RuntimeSongData* UI_ProgressBar::StartableSong(const SongSaveDataManager& library) {
    auto* song = library.GetBattleSong();
    if (!song || !song->runtimeParantPack || !song->runtimeParantPack->IsUnlock()) return nullptr;
    return song;
}

const char* UI_ProgressBar::ButtonTerm(const RuntimeSongData* startable) {
    return startable ? "Battle" : "PackSelect_Title";
}

}  // namespace Game
