/*
 * Builds the pack list from the library and keeps a difficulty of its own, which starts as the
 * selected one each time the list is shown. Awake finds the parts, makes the entry pool and
 * connects the tabs and buttons; OnStartShow copies the difficulty and draws the list. A tab
 * change then runs through OnTabChange and SwitchPackListSongPackType to RefreshView, which
 * returns the old entries to the pool and requests new ones. The selection itself is not written
 * here: entries and the unlock dialog read CurrentListType when a pack is chosen.
 */
#include "game/screens/UI_PackSelectList.h"

#include <algorithm>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace Game {

UI_PackSelectList* UI_PackSelectList::Instance() {
    auto* c = Controller();
    return c ? c->GetInjectionInstance<UI_PackSelectList>() : nullptr;
}

SongPackType UI_PackSelectList::CurrentListType() {
    auto* list = Instance();
    return list ? list->packListCurrentSongPackType : SongPackType::A;
}

void UI_PackSelectList::ClosePage() {
    if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, 0.4f);
}

SongSaveDataManager* UI_PackSelectList::Library() const {
    return PackScreens::Library(songSaveDataManager);
}

void UI_PackSelectList::FindParts() {
    if (m_inited) return;
    m_inited = true;
    auto* self = gameObject();
    FindPart(self, "Scroll", scrollRect);
    if (!root.Get()) {
        if (auto* o = self->Find("Scroll/Viewport/Content")) root.Reset(o->transform());
    }
    // Content and viewport are set as a pair, and only when the scroll view has no content yet, so
    // one that is already set up keeps both.
    if (auto* s = scrollRect.Get(); s && !s->m_Content.Get()) {
        s->m_Content.Reset(engine::RectTransform::Of(self->Find("Scroll/Viewport/Content")));
        s->SetViewport(engine::RectTransform::Of(self->Find("Scroll/Viewport")));
    }
    FindPart(self, "TypeTab", tabControl);
    FindPart(self, "Scroll/Viewport/Content/TipComingSoon", tipComingSoon);
    FindPart(self, "BtnDiscord", btnDiscord);
    FindPart(self, "BtnMail", btnMail);
    if (!songPackItem.Get()) {
        auto templ = engine::Resources::Load<engine::GameObject>(kItemTemplate);
        songPackItem.Reset(templ.get());
    }
}

void UI_PackSelectList::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    auto* templ = songPackItem.Get();
    auto* element = templ ? templ->GetComponent<ViewSystem::ViewElement>() : nullptr;
    // Without a template, or with one that lacks a ViewElement, the pool stays null; RefreshView
    // then makes no entries but still runs to its end.
    if (element) pool = std::make_shared<ViewSystem::ViewElementRequestedPool>(element);
    if (auto* tab = tabControl.Get()) tab->OnTabChange.AddListener([this] { OnTabChange(); });
    if (auto* b = btnDiscord.Get()) b->onClick().AddListener([] { ScreenLinks::OpenDiscord(); });
    if (auto* b = btnMail.Get()) b->onClick().AddListener([] { ScreenLinks::OpenGoogleForm(); });
}

void UI_PackSelectList::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    auto* library = Library();
    // The difficulty is stored before the tab is moved. If the selection is on C, a change event
    // raised by ChangeTo finds C already stored and SwitchPackListSongPackType returns, so the
    // list is drawn once, by the call below. Without a library the previous difficulty stays.
    if (library && library->songListStatus)
        packListCurrentSongPackType = library->songListStatus->currentSongPackType;
    if (auto* tab = tabControl.Get()) tab->ChangeTo(static_cast<int>(packListCurrentSongPackType));
    RefreshView();
}

void UI_PackSelectList::OnTabChange() {
    auto* tab = tabControl.Get();
    if (!tab) return;
    SwitchPackListSongPackType(static_cast<SongPackType>(tab->currentSelectedToggleIndex));
}

void UI_PackSelectList::SwitchPackListSongPackType(SongPackType type) {
    // An unchanged difficulty must not redraw: RefreshView scrolls back to the top and replaces
    // the entries.
    if (type == packListCurrentSongPackType) return;
    packListCurrentSongPackType = type;
    RefreshView();
}

void UI_PackSelectList::RefreshView() {
    if (auto* s = scrollRect.Get()) s->SetVerticalNormalizedPosition(1);
    // The old entries go back before new ones are requested; otherwise each refresh would add
    // another set beneath `root`.
    if (pool) pool->RecoveryAll(true);
    auto* library = Library();
    if (!library) return;
    std::vector<RuntimePackData*> packs;
    for (const auto& p : library->packDatas)
        if (p) packs.push_back(p.get());
    const bool battle = PackScreens::CurrentFullPage() == PageNames::kBattle;
    if (battle) {
        std::stable_sort(packs.begin(), packs.end(), [](RuntimePackData* a, RuntimePackData* b) {
            return a->IsUnlock() && !b->IsUnlock();
        });
    }
    for (auto* pack : packs) {
        if (!pack->IsUnlock() || !pack->isLicenseValid || !pool) continue;
        auto* item = pool->Request<UI_PackItem>(root.Get());
        if (!item) continue;
        // An injected library is passed on so that the entry reads the same one as the list; an
        // entry that already has its own keeps it.
        if (!item->songSaveDataManager) item->songSaveDataManager = songSaveDataManager;
        // The pack has to be set before the refresh, which returns early without one. The dot
        // likewise needs its type, chosen by the page under the list, before RefreshSelf.
        item->SetPackData(pack);
        item->RefreshView();
        if (auto* dot = item->ui_notify()) {
            dot->notifyType = battle ? UI_Notify::NotifyType::Pack_Select_Item_Battle
                                     : UI_Notify::NotifyType::Pack_Select_Item_SongList;
            dot->RefreshSelf();
        }
    }
    if (auto* tip = tipComingSoon.Get())
        tip->transform()->SetSiblingIndex(static_cast<int>(library->packDatas.size()));
}

// Presents the packs one after another: the first unlocked pack not yet shown is started and the
// loop ends. When it reports success, the same list is walked again from the front, passing over
// packs whose isGetPackshowed is set by then. A failure, or the list having gone, ends the chain.
void UI_PackSelectList::CheckNeedShowPack(std::vector<RuntimePackData*> packs) {
    for (auto* pack : packs) {
        if (!pack || !pack->IsUnlock() || pack->isGetPackshowed) continue;
        engine::Handle<UI_PackSelectList> self(this);
        pack->ShowGetPack([self, packs](bool success) {
            if (auto* live = self.Get(); live && success) live->CheckNeedShowPack(packs);
        });
        return;
    }
}

}  // namespace Game
