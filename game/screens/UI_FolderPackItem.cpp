/*
 * Shows one song pack as a folder that opens to its song rows. Waking resolves the dependencies,
 * makes the row pool and wires the button; SetPackData then fills the rows and folds the folder,
 * and each show redraws the pack's state. A press toggles an unlocked pack and asks for the unlock
 * dialog on a locked one. Cover and leaderboard data arrive through callbacks, which check that
 * the folder still exists and still shows the same pack before they draw.
 */
#include "game/screens/UI_FolderPackItem.h"

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/GameService.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/PageNames.h"
#include "game/screens/FontMatCorrector.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_SongItem.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/SongTerms.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace Game {

// Both hooks may stay empty: the list type then comes from the song library, and a press on a
// locked pack opens nothing.
std::function<SongPackType()> UI_FolderPackItem::PackListDifficulty;
std::function<void(RuntimePackData*, int)> UI_FolderPackItem::ShowPackUnlockDialog;

namespace {

// Replaces the first occurrence only: "{0} of {0}" with the value 5 becomes "5 of {0}". A text
// without the key comes back unchanged.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void UI_FolderPackItem::Awake() {
    ViewElementLifeCycle::Awake();
    // Injection runs first, so the fallbacks below fill only what it left empty.
    if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
        app->ResolveInjection(this);
    if (!songSaveDataManager) songSaveDataManager = UI_SongItem::Library();
    if (!SongItem.Get()) {
        auto templ = engine::Resources::Load<engine::GameObject>("Views/SongItem");
        // A template that is missing or has no ViewElement leaves SongItem empty.
        if (auto* element = templ ? templ->GetComponent<ViewSystem::ViewElement>() : nullptr)
            SongItem.Reset(element);
    }
    // Made after the template lookup because the pool takes the row element when it is
    // constructed.
    songItemPool = std::make_shared<ViewSystem::ViewElementRequestedPool>(SongItem.Get());
    if (auto* b = button.Get()) {
        engine::Handle<UI_FolderPackItem> self(this);
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            auto* me = self.Get();
            if (!me || !me->data) return;
            // The lock is read at each press, so a pack unlocked since the last one opens without
            // rewiring the button.
            if (me->data->IsUnlock())
                me->SetFolder(!me->isOn);
            else
                me->TryToUnlockPack();
        });
    }
}

void UI_FolderPackItem::TryToUnlockPack() {
    if (ShowPackUnlockDialog) ShowPackUnlockDialog(data, 0);
}

UI_NotifyVisuals* UI_FolderPackItem::ui_notify() {
    if (!m_notifyLooked) {
        // Remembers that the search was made, even when it found nothing, so a component added
        // later is not picked up.
        m_notifyLooked = true;
        m_notify.Reset(GetComponent<UI_NotifyVisuals>());
    }
    return m_notify.Get();
}

SongPackType UI_FolderPackItem::ListDifficulty() const {
    // The hook decides first, then the library's list status; with neither, the type is A.
    if (PackListDifficulty) return PackListDifficulty();
    auto* library = songSaveDataManager;
    return library && library->songListStatus ? library->songListStatus->currentSongPackType
                                              : SongPackType::A;
}

void UI_FolderPackItem::SetPackData(RuntimePackData* pack) {
    data = pack;
    // Rows need the pool made in Awake. Before that, or with a null pack, the call only stores the
    // pack and folds the folder.
    if (pack && songItemPool) {
        for (const auto& group : pack->songDatas) {
            if (!group) continue;
            for (auto* song : group->songDatas) {
                auto* row = songItemPool->Request<UI_SongItem>(songItemRoot.Get());
                if (!row) continue;
                // The song must be set before the refresh, which draws the row from it.
                row->songData = song;
                row->RefreshView();
            }
        }
    }
    SetFolder(false);
}

void UI_FolderPackItem::SetFolder(bool on) {
    isOn = on;
    if (auto* items = songItems.Get()) items->SetActive(on);
    // Called only on opening, when isOn and the items are already updated, so a listener sees the
    // folder in its new state.
    if (on && OnFolderPackSwitchOn) OnFolderPackSwitchOn(this);
    // Showing or hiding the rows changes the folder's height, so the parent is laid out again at
    // once. The cast gives null when there is no parent or it is not a RectTransform, and the step
    // is skipped.
    if (auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

void UI_FolderPackItem::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

void UI_FolderPackItem::RefreshView() {
    if (!data) return;
    const SongPackType listType = ListDifficulty();
    auto* controller = ViewSystem::ViewController::Instance.Get();
    // With no controller or no current page this is false, which hides the complete mark.
    const bool onBattle = controller && controller->currentViewPage &&
                          controller->currentViewPage->name == PageNames::kBattle;
    // Both conditions are needed: a cleared pack shows the mark on the battle page only, and only
    // for the list type in use.
    if (auto* complete = completeView.Get())
        complete->SetActive(data->GetIsPackClear(listType) && onBattle);
    RefreshCover();
    if (auto* title = titleText.Get())
        title->SetText(FontMatCorrector::GetPrefix(*title) + data->GetLocalizedName());
    if (auto* lock = lockView.Get()) lock->SetActive(!data->IsUnlock());
    std::string message = data->GetLockedMessage(false);
    // A coin pack also names the ad way on a second line: messages "X" and "Y" with the joining
    // word "or" give "X", a line break, then "or Y".
    if (data->unlockMethod == SongPackUnlockMethod::Coin)
        message += "\n" + SongTerms::Get(GameTerms::kOr, GameTerms::kOr) + " " +
                   data->GetLockedAdMessage();
    if (auto* label = lockMessageText.Get())
        label->SetText(FontMatCorrector::GetPrefix(*label) + message);
    // The tape picture follows the list type, not the pack.
    if (auto* tape = tapeView.Get(); tape && songSaveDataManager)
        tape->m_sprite = songSaveDataManager->GetPackTapeCoverBySongPackType(listType);
    RefreshLeaderBoard();
}

void UI_FolderPackItem::RefreshCover() {
    if (!data) return;
    auto* image = cover.Get();
    if (!image) return;
    if (data->HasCover()) {
        // The texture is registered under its path only when nothing can be loaded from there, so
        // repeated refreshes reuse the first registration.
        if (!engine::Resources::Load(data->coverPath))
            engine::Resources::Register(data->coverPath, data->cover());
        image->SetTexture(data->coverPath);
        auto c = image->color();
        c.a = 1.0f;
        image->SetColor(c);
        return;
    }
    // Until the cover has arrived the image is made transparent, so a picture from an earlier pack
    // does not show. The branch above brings alpha back to 1.
    auto c = image->color();
    c.a = 0.0f;
    image->SetColor(c);
    engine::Handle<UI_FolderPackItem> self(this);
    RuntimePackData* pack = data;
    data->LoadImage([self, pack] {
        // A folder given another pack meanwhile draws that pack's own cover.
        if (auto* me = self.Get(); me && me->data == pack) me->RefreshCover();
    });
}

void UI_FolderPackItem::RefreshLeaderBoard() {
    if (!data) return;
    const SongPackType type = songSaveDataManager && songSaveDataManager->songListStatus
                                  ? songSaveDataManager->songListStatus->currentSongPackType
                                  : SongPackType::A;
    // Captures only the list type and takes the folder as an argument, so the load callback can
    // keep a copy without holding a raw pointer to the folder.
    auto defaults = [type](UI_FolderPackItem* me) {
        SetLabel(me->leaderBoardRankText, kRankDefault);
        SetLabel(me->leaderBoardScoreText,
                 Replace(kScoreFormat, "{0}", std::to_string(me->data->GetScore(type))));
    };
    // Written before any request, so the labels show this pack's stored score while the
    // leaderboard loads, and keep it when the player is not signed in.
    defaults(this);
    if (!engine::GameService::Current().IsSignedIn()) return;
    engine::Handle<UI_FolderPackItem> self(this);
    RuntimePackData* pack = data;
    data->LoadLeaderboard(
        [self, pack, defaults](bool success, std::optional<engine::LeaderboardScore> entry) {
            auto* me = self.Get();
            // A reply for a pack the folder no longer shows is dropped. Passing this test also
            // means data is not null, which the defaults rely on.
            if (!me || me->data != pack) return;
            // A successful reply can still carry no entry, and it is treated like a failure.
            if (!success || !entry) {
                defaults(me);
                return;
            }
            // The rank gets a number sign in front: 12 becomes "#12".
            SetLabel(me->leaderBoardRankText, "#" + std::to_string(entry->rank));
            SetLabel(me->leaderBoardScoreText,
                     "Pack Score :   <size=115%><i>" + std::to_string(entry->value) + "</i>");
        });
}

}  // namespace Game
