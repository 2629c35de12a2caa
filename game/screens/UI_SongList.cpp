/*
 * Builds the pack's song list by taking one pooled row for each song of the selected pack and
 * type. Awake finds the parts, creates the pool and subscribes to the library's selection events;
 * from then on each show and each selection change goes through RefreshSongPack. That method
 * returns the old rows to the pool, fills new ones, starts their entrance on the animated page and
 * ends any preview music.
 */
#include "game/screens/UI_SongList.h"

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_SongItem.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace Game {

// Tries three sources in turn: the pointer already held, injection by the application controller,
// then the library that the rows use. The first one found is kept in songDataManager; while all
// fail, the next call tries again.
SongSaveDataManager* UI_SongList::Library() {
    if (!songDataManager) {
        if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
            app->ResolveInjection(this);
    }
    // The rows' library stands in when no application controller injects one.
    if (!songDataManager) songDataManager = UI_SongItem::Library();
    return songDataManager;
}

void UI_SongList::FindParts() {
    if (!SongItem.Get()) {
        auto templ = engine::Resources::Load<engine::GameObject>(kRowTemplate);
        if (auto* element = templ ? templ->GetComponent<ViewSystem::ViewElement>() : nullptr)
            SongItem.Reset(element);
    }
    auto find = [this](const char* path) { return transform()->Find(path); };
    if (!songItemRoot.Get()) songItemRoot.Reset(find("List/Viewport/Content"));
    // By default the scrolled content and the rows' parent are the same transform, so resetting
    // its position moves all rows together.
    if (!scrollRect.Get()) scrollRect.Reset(find("List/Viewport/Content"));
    if (!recomandSongItem.Get()) {
        if (auto* t = find("List/Viewport/Content/Recommend"))
            recomandSongItem.Reset(t->gameObject());
    }
    if (!recomandSongItemButton.Get()) {
        if (auto* t = find("List/Viewport/Content/Recommend/Feedback"))
            recomandSongItemButton.Reset(t->gameObject()->GetComponent<engine::Button>());
    }
    if (!btnDiscord.Get()) {
        if (auto* t = find("List/Viewport/Content/Recommend/Chat"))
            btnDiscord.Reset(t->gameObject()->GetComponent<engine::Button>());
    }
}

void UI_SongList::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    // The pool is made from the row template, so FindParts has to run before this.
    pool = std::make_shared<ViewSystem::ViewElementRequestedPool>(SongItem.Get());
    currentItems.clear();
    pool->RecoveryAll(false);
    auto relink = [](const engine::Handle<engine::Button>& button, void (*link)()) {
        auto* b = button.Get();
        if (!b) return;
        // Existing listeners are dropped first, so a click opens the link once and runs nothing
        // that was attached earlier.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([link] { link(); });
    };
    relink(recomandSongItemButton, &ScreenLinks::OpenGoogleForm);
    relink(btnDiscord, &ScreenLinks::OpenDiscord);
    Subscribe();
}

void UI_SongList::OnDestroy() {
    if (pool) pool->RecoveryAll(true);
    ViewElementLifeCycle::OnDestroy();
}

void UI_SongList::Subscribe() {
    auto* library = Library();
    // Awake and each show call this. The flag keeps the two handlers from being added twice, and a
    // library or status that was absent at Awake is picked up at a later show.
    if (m_subscribed || !library || !library->songListStatus) return;
    m_subscribed = true;
    // The handlers stay registered with the library, so they hold a handle and do nothing once the
    // list is gone.
    engine::Handle<UI_SongList> self(this);
    auto refresh = [self] {
        if (auto* me = self.Get()) me->RefreshSongPack();
    };
    library->songListStatus->OnSongPackChanged.Add(refresh);
    library->songListStatus->OnSongPackTypeChanged.Add(refresh);
}

void UI_SongList::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    if (!packInfo.Get()) packInfo.Reset(PackScreens::PagePackInfo(PageNames::kSongListOverlay));
    Subscribe();
    RefreshSongPack();
}

void UI_SongList::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    if (audioController) audioController->StopMusic();
}

void UI_SongList::ScrollToTop() {
    // Needs a RectTransform; with another kind of transform, or none, the position is left alone.
    // Only y changes, so x and z keep their values.
    auto* content = dynamic_cast<engine::RectTransform*>(scrollRect.Get());
    if (!content) return;
    auto position = content->anchoredPosition3D();
    position.y = 0;
    content->SetAnchoredPosition3D(position);
}

void UI_SongList::RefreshSongPack() {
    ScrollToTop();
    // The handles are dropped before their rows go back to the pool, so currentItems holds just
    // the rows of the current build.
    currentItems.clear();
    if (pool) pool->RecoveryAll(true);
    auto* library = Library();
    // A non-null packData also proves that the library and its songListStatus exist, which the
    // lookup below relies on.
    packData = library && library->songListStatus
                   ? library->GetPackData(library->songListStatus->currentPackId)
                   : nullptr;
    if (packData && pool) {
        auto it = packData->runtimeSongDatas.find(library->songListStatus->currentSongPackType);
        // A pack without songs of the selected type leaves the list with no rows.
        if (it != packData->runtimeSongDatas.end()) {
            for (auto* song : it->second) {
                auto* row = pool->Request<UI_SongItem>(songItemRoot.Get());
                if (!row) continue;
                // The song must be in place before RefreshView, since a pooled row may still hold
                // the song of an earlier build.
                row->songData = song;
                currentItems.emplace_back(row);
                row->RefreshView();
            }
        }
    }
    auto* controller = ViewSystem::ViewController::Instance.Get();
    if (controller && controller->currentViewPage &&
        controller->currentViewPage->name == kAnimatedPage) {
        // Delays grow with the index: at 0.05 seconds a step, the first row starts at once and the
        // third after 0.10 seconds.
        for (size_t i = 0; i < currentItems.size(); ++i) {
            if (auto* row = currentItems[i].Get())
                row->ShowAnim(static_cast<float>(i) * kRowEntranceStep);
        }
    }
    // With the default parts this element shares its parent with the rows, so it is moved behind
    // them after each rebuild.
    if (auto* trailing = recomandSongItem.Get()) trailing->transform()->SetAsLastSibling();
    if (audioController) audioController->StopPreviewMusic();
}

}  // namespace Game
