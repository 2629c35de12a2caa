/*
 * Decides whether each notification dot shows and applies the answer. Dots enter s_registry before
 * their show and drop out before their leave; Refresh walks the registry, while a show start or
 * page change re-checks one dot. Every path runs through RefreshSelf, which passes CheckNotify's
 * answer for the dot's kind to ApplyNotify. Nothing here watches the game state, so code that
 * changes it has to call Refresh for the dots already on screen.
 */
#include "game/screens/UI_Notify.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_StoreDailyItem.h"
#include "game/screens/UI_StoreScrollView.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/skin/PlayerSkinData.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

std::vector<engine::Handle<UI_Notify>> UI_Notify::s_registry;
SongSaveDataManager* UI_Notify::s_songLibrary = nullptr;

namespace {

// The battle dot on the difficulty switch: the current group is cleared and another of A, B
// and C is not.
bool DifficultySwitchBattle(const RuntimePackData& pack, SongPackType current) {
    // The current group comes first: with A current and cleared and B open the dot shows, but
    // while A itself is open it stays off, whatever B and C are.
    if (!pack.GetIsPackClear(current)) return false;
    for (auto type : {SongPackType::A, SongPackType::B, SongPackType::C}) {
        if (type != current && !pack.GetIsPackClear(type)) return true;
    }
    return false;
}

// The song-list dot on the difficulty switch: some song of another difficulty of the unlocked
// pack is new.
bool DifficultySwitchSongList(const RuntimePackData& pack, SongPackType current) {
    if (!pack.IsUnlock()) return false;
    for (const auto& group : pack.songDatas) {
        if (!group) continue;
        for (const auto* song : group->songDatas) {
            // The difficulty is compared song by song, not by group. One match is enough, so the
            // search stops there.
            if (song && song->songPackType != current && song->IsNew()) return true;
        }
    }
    return false;
}

}  // namespace

// Only a found library is stored. While the application controller is absent each call tries
// again, and once found the pointer is kept until ResetStatics.
SongSaveDataManager* UI_Notify::SongLibrary() {
    if (!s_songLibrary) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        if (app) s_songLibrary = app->GetAssetLifeCycle<SongSaveDataManager>();
    }
    return s_songLibrary;
}

// Both statics outlive a single application controller, so a fixture that builds a new one would
// otherwise keep the library of the old one.
void UI_Notify::ResetStatics() {
    s_registry.clear();
    s_songLibrary = nullptr;
}

void UI_Notify::Refresh() {
    std::erase_if(s_registry, [](const engine::Handle<UI_Notify>& dot) { return !dot; });
    // A dot's rule may show or hide objects that register or leave: walk a copy.
    const auto dots = s_registry;
    for (const auto& dot : dots) {
        // The handle is tested again although dead entries were just erased, because an earlier
        // dot's update in this walk may have destroyed a later one.
        if (auto* live = dot.Get()) live->RefreshSelf();
    }
}

void UI_Notify::RefreshSelf() {
    ApplyNotify(CheckNotify(notifyType));
}

void UI_Notify::OnBeforeShow() {
    ViewElementLifeCycle::OnBeforeShow();
    s_registry.emplace_back(this);
}

void UI_Notify::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    // Takes out one entry only, so a dot that was registered twice stays in the registry until it
    // leaves again.
    auto it = std::find_if(s_registry.begin(), s_registry.end(),
                           [this](const engine::Handle<UI_Notify>& dot) { return dot == this; });
    if (it != s_registry.end()) s_registry.erase(it);
}

void UI_Notify::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshSelf();
}

void UI_Notify::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    RefreshSelf();
}

// The current pack and difficulty are read up front for the two difficulty kinds. Without a
// library or a status, pack stays null and those kinds answer false, so the starting value A is
// never used on its own.
bool UI_Notify::CheckNotify(NotifyType type) {
    auto* library = SongLibrary();
    RuntimePackData* pack = nullptr;
    SongPackType current = SongPackType::A;
    if (library && library->songListStatus) {
        pack = library->GetPackData(library->songListStatus->currentPackId);
        current = library->songListStatus->currentSongPackType;
    }
    switch (type) {
        case NotifyType::Battle:
            return !UI_ProgressBar::IsClickPackTutorialShowed();
        case NotifyType::SongList:
            return library && library->IsAnySongNew();
        case NotifyType::Difficulty_Switch_Battle:
            // Without a pack for the current id there is no difficulty to switch to.
            return pack && DifficultySwitchBattle(*pack, current);
        case NotifyType::Difficulty_Switch_SongList:
            return pack && DifficultySwitchSongList(*pack, current);
        case NotifyType::Pack_Info_SongList:
            return library && library->IsAnySongNew_ButCurrentPack();
        case NotifyType::Skin:
        case NotifyType::Skin_Head:
        case NotifyType::Skin_Body:
        case NotifyType::Skin_Board:
            // The kind's number itself is handed on, so renumbering the skin kinds would change
            // what PlayerSkinData is asked.
            return PlayerSkinData::NotifyShows(static_cast<int32_t>(type));
        case NotifyType::Store: {
            auto* store = UI_StoreScrollView::Instance();
            return store && store->GetIsNeedNotify();
        }
        case NotifyType::Store_Daily_Item: {
            // The item is read from the dot's own object, so each dot in the store list answers
            // for its own entry.
            auto* item = gameObject()->GetComponent<UI_StoreDailyItem>();
            return item && item->CheckIsAvailable();
        }
        case NotifyType::Pack_Select_Item_Battle:
        case NotifyType::Pack_Select_Item_SongList:
            return PackSelectItem(type, library);
        case NotifyType::LuckyDraw: {
            auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
            auto* draw = app ? app->GetAssetLifeCycle<LuckyDrawSystem>() : nullptr;
            return draw && draw->LeftDrawTimes() > 0;
        }
        case NotifyType::None:
        case NotifyType::Song:
        case NotifyType::VIP:
        case NotifyType::Skin_Gacha_Free:
        default:
            return false;
    }
}

bool UI_Notify::PackSelectItem(NotifyType type, SongSaveDataManager* library) {
    // The pack entry on the dot's own object; its library stands in while the application
    // controller has none.
    auto* item = gameObject()->GetComponent<UI_PackItem>();
    // Covers a dot on an object without an entry, an entry not yet given a pack, and a locked
    // pack: none of them shows a dot.
    auto* pack = item ? item->data : nullptr;
    if (!pack || !pack->IsUnlock()) return false;
    if (type == NotifyType::Pack_Select_Item_SongList) {
        for (const auto& group : pack->songDatas) {
            if (!group) continue;
            for (const auto* song : group->songDatas)
                if (song && song->IsNew()) return true;
        }
        return false;
    }
    // item cannot be null here, since a non-null pack came from it.
    if (!library) library = item->Library();
    if (!library || !library->songListStatus) return false;
    // The battle kind depends on the difficulty now selected: a first value of 0 shows the dot, 1
    // hides it. Switching difficulty can therefore change the answer for the same pack.
    return pack->GetBattleProgress(library->songListStatus->currentSongPackType).first == 0;
}

// The child named by kMarkName is used only when the data listed no objects. If that is missing
// too, the list stays empty and ApplyNotify has nothing to switch.
void UI_NotifyVisuals::Awake() {
    UI_Notify::Awake();
    if (notifyObjects.empty()) {
        if (auto* mark = gameObject()->Find(kMarkName)) notifyObjects.emplace_back(mark);
    }
}

void UI_NotifyVisuals::ApplyNotify(bool show) {
    for (const auto& object : notifyObjects) {
        if (auto* live = object.Get()) live->SetActive(show);
    }
}

}  // namespace Game
