/*
 * Fills one pack entry from its `data` and turns a press into either a selection or the unlock
 * dialog. Whoever owns the entry hands it a pack with SetPackData and then calls RefreshView,
 * which reads the list's difficulty and the current full page, writes the marks, texts and tape,
 * and leaves the cover to RefreshCover because its image may still have to load. With a null
 * `data` the refresh and press methods do nothing, so an entry may be shown before it has a pack.
 */
#include "game/screens/UI_PackItem.h"

#include "engine/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/GameTerms.h"
#include "game/PageNames.h"
#include "game/screens/FontMatCorrector.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_PackUnlockDialog.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"

namespace Game {

void UI_PackItem::FindParts() {
    // The search runs once per entry. The button is taken from the entry's own object, the other
    // parts from children addressed by path.
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    if (!button.Get()) button.Reset(root->GetComponent<engine::Button>());
    FindPart(root, "Cover", cover);
    FindPart(root, "Cover/Loading", loading);
    FindPart(root, "Lock", lockView);
    FindPart(root, "Complete", completeView);
    FindPart(root, "Title", titleText);
    FindPart(root, "Lock/Message", lockMessageText);
    FindPart(root, "Tape", tapeView);
}

SongSaveDataManager* UI_PackItem::Library() const {
    return PackScreens::Library(songSaveDataManager);
}

UI_NotifyVisuals* UI_PackItem::ui_notify() {
    // The flag, not the handle, records the look-up, so an entry without a dot is not searched
    // again on each call. Callers must test the result for null.
    if (!m_notifyLooked) {
        m_notifyLooked = true;
        m_notify.Reset(gameObject()->GetComponent<UI_NotifyVisuals>());
        // The template's dot mark is its child (its data cannot name an object); the dot
        // finds it when it wakes, which may come after this look-up.
        auto* dot = m_notify.Get();
        if (dot && dot->notifyObjects.empty()) {
            if (auto* mark = gameObject()->Find(UI_NotifyVisuals::kMarkName))
                dot->notifyObjects.emplace_back(mark);
        }
    }
    return m_notify.Get();
}

void UI_PackItem::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    if (auto* b = button.Get()) {
        // Clearing first leaves this handler as the sole listener. It reads `data` at the press,
        // not here, so an entry that is given another pack later acts on that one.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([this] {
            if (!data) return;
            if (data->IsUnlock())
                SelectPack();
            else
                TryToUnlockPack();
        });
    }
}

void UI_PackItem::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    RefreshView();
}

void UI_PackItem::TryToUnlockPack() {
    if (data) UI_PackUnlockDialog::Show(data, 0);
}

void UI_PackItem::SelectPack() {
    auto* library = Library();
    if (!data || !library || !library->songListStatus) return;
    auto& status = *library->songListStatus;
    // The list's difficulty first, against the pack selected so far; the pack change then falls
    // back to A when the chosen pack has no group of it.
    status.SetCurrentSongPackType(UI_PackSelectList::CurrentListType());
    status.SetCurrentcurrentPackId(data->id);
    UI_PackSelectList::ClosePage();
    const auto page = PackScreens::CurrentFullPage();
    if (page == PageNames::kBattle) {
        if (auto* panel = PackScreens::BattlePackInfo()) panel->TapeInsertAnimation();
    } else if (page == PageNames::kSongListFull) {
        if (auto* panel = PackScreens::SongListPackInfo()) panel->TapeInsertAnimation();
    }
    UI_Notify::Refresh();
}

void UI_PackItem::RefreshView() {
    if (!data) return;
    auto* library = Library();
    const auto type = UI_PackSelectList::CurrentListType();
    if (auto* o = completeView.Get())
        o->SetActive(data->GetIsPackClear(type) &&
                     PackScreens::CurrentFullPage() == PageNames::kBattle);
    RefreshCover();
    if (auto* t = titleText.Get())
        t->SetText(FontMatCorrector::GetPrefix(*t) + data->GetLocalizedName());
    if (auto* o = lockView.Get()) o->SetActive(!data->IsUnlock());
    if (auto* t = lockMessageText.Get()) {
        std::string message = data->GetLockedMessage(false);
        // A Coin pack has a second way in, so its message gets a second line: the translated "or",
        // a space and the ad message.
        if (data->unlockMethod == SongPackUnlockMethod::Coin)
            message += "\n" + engine::LocalizationManager::GetTranslation(GameTerms::kOr) + " " +
                       data->GetLockedAdMessage();
        t->SetText(FontMatCorrector::GetPrefix(*t) + message);
    }
    if (auto* i = tapeView.Get(); i && library) {
        // The sprite is written straight to the field, so SetAllDirty must follow for the image to
        // be rebuilt with it.
        i->m_sprite = library->GetPackTapeCoverBySongPackType(type);
        i->SetAllDirty();
    }
}

void UI_PackItem::RefreshCover() {
    if (!data) return;
    if (PackScreens::ShowCover(cover.Get(), loading.Get(), *data)) return;
    // Waiting: the cover stays transparent; the placeholder keeps whatever state it has.
    if (auto* image = cover.Get()) {
        auto c = image->color();
        c.a = 0;
        image->SetColor(c);
    }
    // The load may end after the entry has gone or taken another pack, hence the handle instead of
    // `this` and the comparison with the captured pack. HasCover also prevents a loop: without it
    // a failed load would call RefreshCover, which would start the load again.
    engine::Handle<UI_PackItem> self(this);
    auto* pack = data;
    data->LoadImage([self, pack] {
        // A cover that could not be read leaves the placeholder (the load logged why).
        if (auto* live = self.Get(); live && live->data == pack && pack->HasCover())
            live->RefreshCover();
    });
}

}  // namespace Game
