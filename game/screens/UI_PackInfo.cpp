/*
 * Shows the selected pack and lets the player change its difficulty. The library's songListStatus
 * is the shared state: the tab and the switch button change it, its two events call RefreshView,
 * and RefreshView redraws the labels, tape, cover, leaderboard and player icon from it. Awake has
 * to find the parts and wire the buttons before a redraw does anything. Cover and scores arrive
 * later through callbacks, which hold a handle to the panel because it may be gone by then.
 */
#include "game/screens/UI_PackInfo.h"

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/GameService.h"
#include "engine/Leaderboard.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/PageNames.h"
#include "game/audio/AudioController.h"
#include "game/screens/FontMatCorrector.h"
#include "game/screens/PackInfoDots.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/palette/Gradient.h"
#include "viewsystem/ViewController.h"

namespace Game {

namespace {

// Replaces the first match only and returns the text unchanged when there is none. With "{0}" and
// "1200", "{0} pts" becomes "1200 pts".
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The prefix is worked out from the label that will show the text, so a prefixed string belongs to
// that label and should not be reused for another.
std::string Prefixed(const engine::Text& label, const std::string& text) {
    return FontMatCorrector::GetPrefix(label) + text;
}

void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

}  // namespace

void UI_PackInfo::FindParts() {
    // Runs once. The code that uses the parts tests each handle, so a panel without some of them
    // still works with the rest.
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    FindPart(root, "TypeTab", typeTab);
    FindPart(root, "PackSelectButton", packSelectButton);
    FindPart(root, "SwitchTypeButton", switchTypeButton);
    FindPart(root, "LeaderBoardButton", leaderBoardButton);
    FindPart(root, "SongPackInfoBtn", songPackInfoBtn);
    FindPart(root, "PackName", packNameText);
    FindPart(root, "PackType", packTypeText);
    FindPart(root, "LeaderBoardButton/Rank", leaderBoardRankText);
    FindPart(root, "LeaderBoardButton/Score", leaderBoardScoreText);
    FindPart(root, "CompleteMask", completeMask);
    FindPart(root, "LeaderBoardButton/PlayerIcon", playerIcon);
    FindPart(root, "HardTypeBG", hardTypeBG);
    FindPart(root, "HardTypeBG/Line", hardTypeLineGradient);
    FindPart(root, "HardTypeBG/LineSide", hardTypeLineSide);
    // The same child is looked up twice on purpose: one handle is for the graphic that gets a
    // colour, the other for the gradient on it. Tape is likewise read as image and as animator.
    FindPart(root, "HardTypeBG/LineSide", hardTypeLineSideGradient);
    FindPart(root, "HardTypeBG/Flash", vfxFlash);
    FindPart(root, "Cover", packCover);
    FindPart(root, "Cover/Loading", packCoverLoading);
    FindPart(root, "Tape", tapeView);
    FindPart(root, "Tape", tapeViewAnimator);
    FindPart(root, "Tape/RollLeft", tapeRollView[0]);
    FindPart(root, "Tape/RollRight", tapeRollView[1]);
    FindPart(root, "Tape/InsertVfx", vfxTapeInsert);
    // A sound assigned beforehand is kept; the click sound is only the fallback.
    if (!sfxTapeInsert) sfxTapeInsert = GameScene::Sounds().uiClick;
}

SongSaveDataManager* UI_PackInfo::Library() const {
    return PackScreens::Library(songSaveDataManager);
}

AudioController* UI_PackInfo::Audio() const {
    if (audioController) return audioController;
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

// Null stands for no library, no status or no pack under the current id. A non-null result thus
// proves that library and status exist, and callers rely on this when they read songListStatus
// without a test of their own.
RuntimePackData* UI_PackInfo::SelectedPack() const {
    auto* library = Library();
    if (!library || !library->songListStatus) return nullptr;
    return library->GetPackData(library->songListStatus->currentPackId);
}

void UI_PackInfo::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    m_awake = true;
    if (auto* tab = typeTab.Get()) tab->OnTabChange.AddListener([this] { OnTypeTabChange(); });
    if (auto* b = packSelectButton.Get()) {
        // Clears what the button already had, so one click runs this handler alone.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([] {
            if (auto* c = ViewSystem::ViewController::Instance.Get())
                c->ShowOverlayViewPage(PageNames::kPackList);
            // Stored on every click, even when there is no view controller to open the overlay.
            EntityToPrefs::PrefsProvider::SetInt(UI_ProgressBar::PP_ClickPackTutorial, 1);
        });
    }
    if (auto* b = songPackInfoBtn.Get()) {
        b->onClick().AddListener([] {
            if (auto* c = ViewSystem::ViewController::Instance.Get())
                c->ShowOverlayViewPage(PageNames::kSongListOverlay);
        });
    }
    if (auto* b = switchTypeButton.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([this] {
            auto* library = Library();
            if (!library || !library->songListStatus) return;
            // The switch comes first because its events redraw the panel and the dots compare
            // against the current difficulty. Calling UI_Notify::Refresh before it would judge
            // them by the old one.
            library->songListStatus->SwitchSongPack();
            // The tape animation goes to the battle page's panel, which need not be the one whose
            // button was clicked.
            if (auto* battle = PackScreens::BattlePackInfo()) battle->TapeInsertAnimation();
            if (auto* audio = Audio()) audio->StopPreviewMusic();
            UI_Notify::Refresh();
        });
    }
    if (auto* b = leaderBoardButton.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([this] {
            auto* library = Library();
            auto* pack = SelectedPack();
            if (pack) pack->ShowLeaderBoard(library->songListStatus->currentSongPackType);
        });
    }
    Subscribe();
    // The returned id is kept because OnDestroy needs it to take this listener off the static
    // event.
    m_pageListener = ViewSystem::ViewControllerBase::OnViewPageChange.AddListener(
        [this](ViewSystem::ViewControllerBase* sender,
               const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
            OnViewPageChange(sender, args);
        });
}

void UI_PackInfo::Subscribe() {
    // The library may come after the wake-up (injected later): every show and redraw tries.
    auto* library = Library();
    if (!library || !library->songListStatus) return;
    // Already listening to this status. Without this test every redraw would add another pair of
    // listeners, and one change would then redraw the panel several times.
    if (m_status.lock() == library->songListStatus) return;
    // When the library brings a different status object, the listeners leave the old one first, so
    // the panel follows one status at a time.
    Unsubscribe();
    m_status = library->songListStatus;
    m_typeListener = library->songListStatus->OnSongPackTypeChanged.Add([this] { RefreshView(); });
    m_packListener = library->songListStatus->OnSongPackChanged.Add([this] { RefreshView(); });
}

void UI_PackInfo::Unsubscribe() {
    // The status is held weakly, so the panel does not keep it alive. If it is already gone, its
    // listeners went with it and there is nothing to remove.
    if (auto status = m_status.lock()) {
        status->OnSongPackTypeChanged.Remove(m_typeListener);
        status->OnSongPackChanged.Remove(m_packListener);
    }
    m_status.reset();
}

void UI_PackInfo::OnDestroy() {
    // The page events are static: a destroyed panel must not be called back.
    Unsubscribe();
    if (m_pageListener)
        ViewSystem::ViewControllerBase::OnViewPageChange.RemoveListener(m_pageListener);
    m_pageListener = 0;
    ViewElementLifeCycle::OnDestroy();
}

void UI_PackInfo::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    // The panel's page decides its dots' kinds; the dots may have run their own show first.
    PackInfoDots::Apply(*this, PackScreens::BattlePackInfo() == this);
    RefreshView();
}

// The mask needs both the battle page and a cleared pack at the current difficulty. Any other
// case, a missing pack included, hides it.
void UI_PackInfo::SetCompleteMask(bool onBattlePage) {
    auto* library = Library();
    auto* pack = SelectedPack();
    const bool cleared = pack && pack->GetIsPackClear(library->songListStatus->currentSongPackType);
    Show(completeMask.Get(), onBattlePage && cleared);
}

// Only the mask depends on the page, so a page change updates that alone and spares the cover and
// score requests of a full redraw.
void UI_PackInfo::OnViewPageChange(ViewSystem::ViewControllerBase*,
                                   const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
    const bool battle = args.currentViewPage && args.currentViewPage->name == PageNames::kBattle;
    SetCompleteMask(battle);
}

void UI_PackInfo::OnTypeTabChange() {
    auto* library = Library();
    auto* tab = typeTab.Get();
    if (!library || !library->IsInit || !library->songListStatus || !tab) return;
    auto& status = *library->songListStatus;
    // RefreshView moves the tab itself with ChangeTo. If that raises the tab event, the index
    // already equals the difficulty and the call ends here, without a second change, sound or
    // animation.
    if (tab->currentSelectedToggleIndex == static_cast<int>(status.currentSongPackType)) return;
    // The tab index is cast straight to SongPackType, so the tabs must stand in the order of that
    // enum.
    status.SetCurrentSongPackType(static_cast<SongPackType>(tab->currentSelectedToggleIndex));
    TapeInsertAnimation();
    if (auto* audio = Audio()) audio->StopPreviewMusic();
    UI_Notify::Refresh();
}

void UI_PackInfo::TapeInsertAnimation() {
    if (auto* animator = tapeViewAnimator.Get()) {
        animator->SetSpeed(1);
        // Starting at time 0 makes a quick second switch restart the insertion. The state is
        // checked first, since an animator may come without it.
        if (animator->HasState(0, kInsertState)) animator->Play(kInsertState, 0, 0.0f);
    }
    if (auto* audio = Audio()) audio->PlaySFX(sfxTapeInsert, AudioController::AudioOutput::Sfx);
    if (auto* vfx = vfxTapeInsert.Get()) vfx->Play();
}

void UI_PackInfo::RefreshView() {
    // Before Awake the part handles are unset, so an early call is dropped. OnStartShow draws the
    // panel later.
    if (!m_awake) return;
    Subscribe();
    auto* library = Library();
    auto* pack = SelectedPack();
    // Without a selected pack the panel keeps what it last showed.
    if (!library || !pack) return;
    const auto type = library->songListStatus->currentSongPackType;
    if (auto* t = packNameText.Get()) t->SetText(Prefixed(*t, pack->GetLocalizedName()));
    if (auto* t = packTypeText.Get())
        t->SetText(Prefixed(*t, SongSaveDataManager::GetSongTypeDisplayName(type)));
    SetCompleteMask(PackScreens::CurrentFullPage() == PageNames::kBattle);
    if (auto* tab = typeTab.Get()) tab->ChangeTo(static_cast<int>(type));
    RefreshHardTypeColor();
    RefreshCover(pack);
    RefreshLeaderBoard(pack);
    PlayerIcon();
}

void UI_PackInfo::RefreshHardTypeColor() {
    auto* library = Library();
    if (!library || !library->songListStatus) return;
    const auto type = library->songListStatus->currentSongPackType;
    const auto pair = library->GetPackTypeColorPair(type);
    if (auto* i = tapeView.Get()) i->m_sprite = library->GetPackTapeCoverBySongPackType(type);
    for (auto& roll : tapeRollView) {
        if (auto* i = roll.Get()) i->m_sprite = library->GetPackTypeRollSprite(type);
    }
    if (auto* i = hardTypeBG.Get()) i->m_sprite = library->GetPackTypeBGSprite(type);
    if (auto* g = hardTypeLineGradient.Get()) {
        g->SetVertex1(pair.Vertext1);
        g->SetVertex2(pair.Vertext2);
    }
    if (auto* g = hardTypeLineSideGradient.Get()) {
        // The side line gets the two colours in reverse, so its gradient runs opposite to that of
        // the main line.
        g->SetVertex1(pair.Vertext2);
        g->SetVertex2(pair.Vertext1);
    }
    if (auto* i = hardTypeLineSide.Get()) i->SetColor({1, 1, 1, 1});
    // The sprites above were written straight into m_sprite, which does not by itself tell the
    // graphic to redraw, so each image is marked dirty here.
    for (auto* i : {tapeView.Get(), tapeRollView[0].Get(), tapeRollView[1].Get(), hardTypeBG.Get()})
        if (i) i->SetAllDirty();
    if (auto* vfx = vfxFlash.Get()) vfx->Play();
}

// A cover already in memory is shown at once and the method ends. Otherwise the image is hidden,
// the load starts, and its callback calls this method again, which then finds the cover. The
// HasCover test in the callback keeps a failed load from starting another one without end.
void UI_PackInfo::RefreshCover(RuntimePackData* pack) {
    if (!pack) return;
    if (PackScreens::ShowCover(packCover.Get(), packCoverLoading.Get(), *pack)) return;
    if (auto* image = packCover.Get()) {
        // Only alpha goes to 0, so the previous pack's cover disappears while the rest of the
        // colour is kept.
        auto c = image->color();
        c.a = 0;
        image->SetColor(c);
    }
    engine::Handle<UI_PackInfo> self(this);
    pack->LoadImage([self, pack] {
        // A cover that could not be read leaves the placeholder (the load logged why).
        if (auto* live = self.Get(); live && pack->HasCover()) live->RefreshCover(pack);
    });
}

void UI_PackInfo::RefreshLeaderBoard(RuntimePackData* pack) {
    auto* library = Library();
    if (!pack || !library) return;
    const auto type = library->songListStatus->currentSongPackType;
    const std::string score = std::to_string(pack->GetScore(type));
    // The default rank and the locally saved score are written first. They remain when the player
    // is signed out, the load fails or the board has no entry for the player.
    if (auto* t = leaderBoardRankText.Get()) t->SetText(kRankDefault);
    if (auto* t = leaderBoardScoreText.Get()) t->SetText(ReplaceFirst(kScoreFormat, "{0}", score));
    if (!engine::GameService::Current().IsSignedIn()) return;
    const auto id = pack->GetLeaderBoardId(type);
    // Indexing adds an empty slot for a new id, and the board is created only then. Later redraws
    // of the same pack and difficulty reuse it.
    auto& board = leaderboardCache[id];
    if (!board) board = engine::GameService::CreateLeaderboard(id);
    // The callback gets a weak pointer, because a strong one could make the board keep itself
    // alive through its own callback.
    std::weak_ptr<engine::Leaderboard> weak = board;
    engine::Handle<UI_PackInfo> self(this);
    board->LoadScores([self, weak](bool success) {
        auto* live = self.Get();
        auto loaded = weak.lock();
        if (!live || !loaded || !success) return;
        const auto& mine = loaded->localUserScore();
        // A rank of 0 or below counts as no entry and leaves the local values in place. A rank of
        // 12 shows as "#12", together with the score from the board.
        if (mine.rank <= 0) return;
        if (auto* t = live->leaderBoardRankText.Get()) t->SetText("#" + std::to_string(mine.rank));
        if (auto* t = live->leaderBoardScoreText.Get())
            t->SetText(ReplaceFirst(kScoreFormat, "{0}", std::to_string(mine.value)));
    });
}

void UI_PackInfo::PlayerIcon() {
    auto* image = playerIcon.Get();
    if (!image) return;
    auto* players = playerSystem;
    if (!players) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        players = app ? app->GetAssetLifeCycle<PlayerSystem>() : nullptr;
    }
    auto icon = players ? players->GetPlayerIcon() : nullptr;
    // Without a player system or an icon the image keeps the texture it has.
    if (!icon) return;
    // Registered before SetTexture, because the image is given the id and not the texture itself.
    engine::Resources::Register(kPlayerIconId, icon);
    image->SetTexture(kPlayerIconId);
}

}  // namespace Game
