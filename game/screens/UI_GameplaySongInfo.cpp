#include "game/screens/UI_GameplaySongInfo.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

void UI_GameplaySongInfo::Awake() {
    if (!songName.Get()) {
        if (auto* o = gameObject()->Find("SongName"))
            songName.Reset(o->GetComponent<engine::Text>());
    }
    if (!author.Get()) {
        if (auto* o = gameObject()->Find("Author")) author.Reset(o->GetComponent<engine::Text>());
    }
    ViewElementLifeCycle::Awake();
}

void UI_GameplaySongInfo::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    const RuntimeSongData* song = MainGamePlayData::currentSongData;
    if (!song) return;
    if (auto* label = songName.Get()) {
        label->SetText(song->title + "<size=75%> (" +
                       SongSaveDataManager::GetSongTypeDisplayName(song->songPackType) +
                       ")</size>");
    }
    if (auto* label = author.Get()) label->SetText(song->author);
}

}  // namespace Game
