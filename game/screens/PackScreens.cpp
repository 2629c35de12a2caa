#include "game/screens/PackScreens.h"

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/PageNames.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_SongList.h"
#include "game/songs/DataBase.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

namespace {

// The page item that carries a pack panel on the pages that hold one.
constexpr const char* kPackInfoItem = "PackInfo";

}  // namespace

std::string PackScreens::CurrentFullPage() {
    auto* c = Controller();
    return c && c->currentViewPage ? c->currentViewPage->name : "";
}

SongSaveDataManager* PackScreens::Library(SongSaveDataManager* injected) {
    if (injected) return injected;
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetAssetLifeCycle<SongSaveDataManager>() : nullptr;
}

UI_PackInfo* PackScreens::PagePackInfo(const std::string& page) {
    auto* c = Controller();
    return c ? c->GetViewPageElementComponentByName<UI_PackInfo>(page, kPackInfoItem) : nullptr;
}

UI_PackInfo* PackScreens::BattlePackInfo() {
    // The battle progress bar's pack panel once the bar has linked it; else the battle page's
    // item (the panel the bar links).
    auto* c = Controller();
    auto* bar = c ? c->GetInjectionInstance<UI_ProgressBar>() : nullptr;
    auto* element = bar ? bar->packInfoViewElement.Get() : nullptr;
    if (auto* panel = element ? element->gameObject()->GetComponent<UI_PackInfo>() : nullptr)
        return panel;
    return PagePackInfo(PageNames::kBattle);
}

UI_PackInfo* PackScreens::SongListPackInfo() {
    // The pack song list's own panel, once the list has shown; else the overlay's item.
    auto* c = Controller();
    auto* list = c ? c->GetViewPageElementComponentByName<UI_SongList>(PageNames::kSongListOverlay,
                                                                       PageNames::kSongListOverlay)
                   : nullptr;
    if (list && list->packInfo.Get()) return list->packInfo.Get();
    return PagePackInfo(PageNames::kSongListOverlay);
}

bool PackScreens::ShowCover(engine::RawImage* image, engine::GameObject* loading,
                            const DataBase& record) {
    auto texture = record.cover();
    if (!texture) return false;
    const std::string id = "Cover/" + record.coverPath;
    engine::Resources::Register(id, texture);
    if (image) {
        image->SetTexture(id);
        auto c = image->color();
        c.a = 1;
        image->SetColor(c);
    }
    if (loading) loading->SetActive(false);
    return true;
}

}  // namespace Game
