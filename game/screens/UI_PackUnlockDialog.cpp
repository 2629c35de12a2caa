/*
 * Shows one pack in an overlay and lets the player unlock it by its condition or by watching ads.
 * Show stores the pack in the unique dialog and opens the page; OnStartShow then draws the title,
 * songs, tapes, cover and buttons from `packData`. TryToUnlock and WatchAd pass the request to the
 * pack and, depending on its answer, redraw, close or select the pack. The dialog is reused for
 * different packs, so RefreshView must set or undo whatever an earlier pack left behind.
 */
#include "game/screens/UI_PackUnlockDialog.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioController.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_CoverFlowScrollView.h"
#include "game/screens/UI_MessageBubble.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

namespace {

// Describes an override that switches off the object at `path`; it takes effect only when the
// element applies it.
ViewSystem::ViewElementPropertyOverrideData Hidden(const char* path) {
    ViewSystem::ViewElementPropertyOverrideData d;
    d.targetTransformPath = path;
    d.targetComponentType = "GameObject";
    d.targetPropertyName = "m_IsActive";
    d.Value.SetValue(std::any(false));
    return d;
}

// In C++ the remainder keeps the sign of the dividend, so 3 is added and the remainder taken
// again: -1 gives 2, and 4 gives 1.
int Mod3(int v) {
    return ((v % 3) + 3) % 3;
}

}  // namespace

void UI_PackUnlockDialog::Show(RuntimePackData* pack, int index) {
    auto* c = Controller();
    // A call while the page is already live is dropped, so the pack on display is not exchanged
    // under the player.
    if (!c || !pack || c->IsOverPageLive(kPage, false)) return;
    auto* dialog = c->GetInjectionInstance<UI_PackUnlockDialog>();
    if (!dialog) return;
    // The pack is stored before the page opens because OnStartShow draws from it. The cell is
    // selected in the callback, since the cover flow gets its songs only from that drawing.
    dialog->packData = pack;
    engine::Handle<UI_PackUnlockDialog> self(dialog);
    c->ShowOverlayViewPage(kPage, false, nullptr, nullptr, [self, index] {
        auto* live = self.Get();
        if (auto* flow = live ? live->scrollView.Get() : nullptr) flow->SelectCell(index);
    });
}

void UI_PackUnlockDialog::Close() {
    auto* c = Controller();
    if (!c) return;
    // Leaving the page does not itself touch the audio here, so the song preview is stopped
    // separately.
    c->LeaveOverlayViewPage(kPage, 0.4f);
    auto* dialog = c->GetInjectionInstance<UI_PackUnlockDialog>();
    if (auto* audio = dialog ? dialog->Audio() : nullptr) audio->StopPreviewMusic();
}

SongSaveDataManager* UI_PackUnlockDialog::Library() const {
    return PackScreens::Library(songSaveDataManager);
}

AudioController* UI_PackUnlockDialog::Audio() const {
    // An injected controller wins; otherwise the application's is used. The result is null when
    // there is no application, so callers test it.
    if (audioController) return audioController;
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

void UI_PackUnlockDialog::FindParts() {
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    FindPart(root, "Title", title);
    FindPart(root, "Describe", describe);
    FindPart(root, "Confirm/Message", comfirm);
    FindPart(root, "AdBtn/Message", ad);
    FindPart(root, "PackCover", packCover);
    FindPart(root, "Tapes/Tape", tapeView);
    FindPart(root, "Tapes/Behind", tapeViewBehind);
    FindPart(root, "Tapes/Behind2", tapeViewBehind2);
    FindPart(root, "CloseBtn", closeBtn);
    FindPart(root, "Confirm", confirmBtn);
    FindPart(root, "AdBtn", adBtn);
    FindPart(root, "AdBtn/Slider", adSlider);
    if (!scrollView.Get())
        scrollView.Reset(root->GetComponentInChildren<UI_CoverFlowScrollView>(true));
    // These two overrides make up the unlocked look, with neither confirm nor ad button. Overrides
    // set beforehand are kept.
    if (unlockesOverride.values.empty()) {
        unlockesOverride.Add(Hidden("Confirm"));
        unlockesOverride.Add(Hidden("AdBtn"));
    }
}

void UI_PackUnlockDialog::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    if (auto* b = closeBtn.Get()) b->onClick().AddListener([] { Close(); });
    if (auto* b = confirmBtn.Get()) b->onClick().AddListener([this] { TryToUnlock(); });
    if (auto* b = adBtn.Get()) b->onClick().AddListener([this] { WatchAd(); });
}

void UI_PackUnlockDialog::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

void UI_PackUnlockDialog::RefreshView() {
    auto* pack = packData;
    if (!pack) return;
    if (auto* b = confirmBtn.Get()) b->SetInteractable(true);
    auto* element = viewElement();
    const bool unlocked = pack->IsUnlock();
    // The unlocked look must be reverted for a locked pack, or the buttons hidden for an earlier
    // unlocked one would stay hidden.
    if (element) {
        if (unlocked)
            element->ApplyOverrides(unlockesOverride);
        else
            element->RevertOverrides();
    }
    LocalizeExtensions::SetText(title.Get(), engine::LocalizationManager::GetTranslation(
                                                 unlocked ? kTitleUnlocked : kTitleLocked));
    LocalizeExtensions::SetText(describe.Get(), pack->GetLocalizedName());
    LocalizeExtensions::SetText(comfirm.Get(), pack->GetLockedMessage(false));
    // The groups are joined in the order A, B, C, and a missing group adds nothing. With 4 songs
    // in A and 3 in B, position 5, counted from 0, is the second song of B.
    std::vector<RuntimeSongData*> songs;
    for (auto type : {SongPackType::A, SongPackType::B, SongPackType::C}) {
        if (auto* group = pack->GetGroup(type))
            songs.insert(songs.end(), group->songDatas.begin(), group->songDatas.end());
    }
    if (auto* flow = scrollView.Get()) {
        // The cover flow gets its controller and library before the songs, so that both are in
        // place when UpdateData runs.
        flow->audioController = Audio();
        flow->songSaveDataManager = Library();
        flow->UpdateData(std::move(songs));
    }
    if (auto* library = Library()) {
        const int t = static_cast<int>(UI_PackSelectList::CurrentListType());
        const auto& tapes = library->tapeColorView;
        // An index past the end yields an empty name instead of reading outside the list. A
        // negative one would become a huge size_t and end the same way.
        auto tapeAt = [&tapes](int i) {
            return static_cast<size_t>(i) < tapes.size() ? tapes[static_cast<size_t>(i)]
                                                         : std::string();
        };
        if (auto* i = tapeView.Get())
            i->m_sprite = library->GetPackTapeCoverBySongPackType(static_cast<SongPackType>(t));
        // The tapes behind show the next two difficulties in a circle: for t = 2 they use Mod3(3)
        // = 0 and Mod3(4) = 1, so the three differ.
        if (auto* i = tapeViewBehind.Get()) i->m_sprite = tapeAt(Mod3(t + 1));
        if (auto* i = tapeViewBehind2.Get()) i->m_sprite = tapeAt(Mod3(t + 2));
        for (auto* i : {tapeView.Get(), tapeViewBehind.Get(), tapeViewBehind2.Get()})
            if (i) i->SetAllDirty();
    }
    RefreshCover();
    auto* adButton = adBtn.Get();
    // Only Coin packs have an ad route. For the others the button is hidden and the method ends,
    // leaving the ad text and slider untouched.
    if (pack->unlockMethod != SongPackUnlockMethod::Coin) {
        if (adButton) adButton->gameObject()->SetActive(false);
        return;
    }
    // The locked look is the recorded defaults, which show the ad button; the hide above for a
    // pack of another method is not one of them, so a locked Coin pack shows it here.
    if (adButton && !unlocked) adButton->gameObject()->SetActive(true);
    LocalizeExtensions::SetText(ad.Get(), pack->GetLockedAdMessage());
    // Both counts are converted first because an integer division would give 0 until the last ad:
    // with 1 of 4 watched the slider gets 0.25.
    if (auto* s = adSlider.Get())
        s->SetValue(static_cast<float>(pack->watchAdCount) /
                    static_cast<float>(RuntimePackData::AdWatchUnlockRequireTime));
}

void UI_PackUnlockDialog::RefreshCover() {
    auto* pack = packData;
    if (!pack) return;
    if (PackScreens::ShowCover(packCover.Get(), nullptr, *pack)) return;
    engine::Handle<UI_PackUnlockDialog> self(this);
    pack->LoadImage([self, pack] {
        // The dialog may show another pack by the time the image arrives, so the captured pack is
        // compared with the current one. A failed load stops here instead of starting another.
        if (auto* live = self.Get(); live && live->packData == pack && pack->HasCover())
            live->RefreshCover();
    });
}

void UI_PackUnlockDialog::SelectThisPack() {
    auto* library = Library();
    if (!packData || !library || !library->songListStatus) return;
    // The difficulty goes before the pack, the same order as in UI_PackItem::SelectPack.
    library->songListStatus->SetCurrentSongPackType(UI_PackSelectList::CurrentListType());
    library->songListStatus->SetCurrentcurrentPackId(packData->id);
}

void UI_PackUnlockDialog::TryToUnlock() {
    auto* pack = packData;
    if (!pack) return;
    // Three outcomes are told apart. An Error explains itself with a bubble and a sound only for a
    // SongId pack, Success continues below, and any other result leaves the dialog open and
    // unchanged.
    const auto result = pack->Unlock(nullptr);
    if (result == DataBase::UnlockResult::Error) {
        if (pack->unlockMethod == SongPackUnlockMethod::SongId) {
            UI_MessageBubble::Show(
                engine::LocalizationManager::GetTranslation(GameTerms::kLockMessageSongId),
                engine::RectTransform::Of(gameObject()), UI_MessageBubble::TriPosition::Down, 0, 0,
                0.2f, 0.2f, 3.0f);
            if (auto* audio = Audio()) audio->PlaySFX_UIFail();
        }
        return;
    }
    if (result != DataBase::UnlockResult::Success) return;
    Close();
    // The selection reads the list's difficulty, so it is made before the list page is told to
    // close.
    SelectThisPack();
    UI_PackSelectList::ClosePage();
    const auto page = PackScreens::CurrentFullPage();
    if (page == PageNames::kBattle) {
        if (auto* panel = PackScreens::BattlePackInfo()) panel->TapeInsertAnimation();
    } else if (page == PageNames::kSongListFull) {
        if (auto* panel = PackScreens::SongListPackInfo()) panel->TapeInsertAnimation();
    }
    // Methods other than Coin are reported as "SongId". The std::string wrapper makes std::any
    // hold a string instead of a const char pointer.
    AnalyticsManager::LogCustomEvent(
        "UnlockPack",
        {{"PackID", std::any(pack->id)},
         {"UnlockMethod",
          std::any(
              std::string(pack->unlockMethod == SongPackUnlockMethod::Coin ? "Coin" : "SongId"))}});
}

void UI_PackUnlockDialog::WatchAd() {
    auto* pack = packData;
    if (!pack) return;
    // Both callbacks may run after the dialog has gone, so they hold a handle and return when it
    // is empty.
    engine::Handle<UI_PackUnlockDialog> self(this);
    pack->UnlockWatchAd(
        [self, pack] {
            auto* live = self.Get();
            if (!live) return;
            // One ad may not be enough. While the pack is still locked, the redraw brings the
            // slider and the ad message up to date.
            if (pack->IsUnlock())
                Close();
            else
                live->RefreshView();
        },
        [self] {
            auto* live = self.Get();
            if (!live) return;
            // The pack is selected while the pages are still open, because the difficulty comes
            // from the list; then the overlays are left together, not just this dialog.
            live->SelectThisPack();
            if (auto* c = Controller()) c->TryLeaveAllOverlayPage();
        });
}

}  // namespace Game
