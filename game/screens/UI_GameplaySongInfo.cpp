/*
 * Writes the current song's title and author into the play page's two labels just before the page
 * shows.
 */
#include "game/screens/UI_GameplaySongInfo.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

void UI_GameplaySongInfo::Awake() {
    FindPart(gameObject(), "SongName", songName);
    FindPart(gameObject(), "Author", author);
    ViewElementLifeCycle::Awake();
}

void UI_GameplaySongInfo::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    const RuntimeSongData* song = MainGamePlayData::currentSongData;
    // Without a current song the labels keep the text they had.
    if (!song) return;
    if (auto* label = songName.Get()) {
        // The size tag covers only the bracketed difficulty name; the title before it keeps the
        // label's own size.
        label->SetText(song->title + "<size=75%> (" +
                       SongSaveDataManager::GetSongTypeDisplayName(song->songPackType) +
                       ")</size>");
    }
    if (auto* label = author.Get()) label->SetText(song->author);
}

}  // namespace Game
