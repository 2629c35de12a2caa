/*
 * Drives a song bar shared by the workshop and loading pages, switching it between a normal and a
 * loading look. StartCustomSong hands an import to the song library, with callbacks that bring
 * progress and the parsed name back to the bar. SwitchToLoadingView and SwitchToNormalView change
 * page and look together through ChangeLook and start or stop the delayed cancel button, while
 * SwitchSongAnimation restarts the title routine. Routines and callbacks hold handles rather than
 * pointers, because the bar can be destroyed while they are pending.
 */
#include "game/screens/UI_AISongBar.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/PageNames.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_TabControl.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::Yielders;

namespace {

ViewSystem::ViewElementPropertyOverrideData Active(const char* path, bool active) {
    ViewSystem::ViewElementPropertyOverrideData d;
    d.targetTransformPath = path;
    d.targetComponentType = "GameObject";
    d.targetPropertyName = "m_IsActive";
    d.Value.SetValue(std::any(active));
    return d;
}

// Gives an empty name when there is no controller or no current page, so callers can compare
// without a null check.
std::string CurrentPageName() {
    auto* c = Controller();
    return c && c->currentViewPage ? c->currentViewPage->name : std::string();
}

std::shared_ptr<engine::Routine> StartOnHost(engine::Behaviour& owner, engine::Block block) {
    // The routine host outlives the bar's moves between the two pages.
    if (auto* host = QuillbeamGames::RoutineManager::Instance())
        return host->StartCoroutine(std::move(block));
    return owner.StartCoroutine(std::move(block));
}

// Makes the same choice of host as StartOnHost, so a routine is stopped by the object that runs
// it. An empty or finished routine is ignored, which lets callers stop without checking first.
void StopOnHost(engine::Behaviour& owner, const std::shared_ptr<engine::Routine>& routine) {
    if (!routine || routine->IsDone()) return;
    if (auto* host = QuillbeamGames::RoutineManager::Instance())
        host->StopCoroutine(routine);
    else
        owner.StopCoroutine(routine);
}

}  // namespace

// Takes a fraction, not a percentage: 0.5 gives "50.00%" and 1 gives "100.00%".
std::string UI_AISongBar::ProgressText(float progress) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f%%", static_cast<double>(progress) * 100.0);
    return out;
}

std::string UI_AISongBar::PlainText(const std::string& text) {
    // The label reads "<" up to the next ">" as a tag. Each "<" of the text is followed by an
    // empty bold tag, so what follows the "<" up to that tag's ">" ("<b") is no tag and the "<"
    // shows as it stands; the bold tag itself shows nothing and changes no cell.
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        out += ch;
        // "A<B" becomes "A<<b>B".
        if (ch == '<') out += "<b>";
    }
    return out;
}

void UI_AISongBar::FindParts() {
    auto* self = gameObject();
    // A view element that is already set is kept; the lookup only fills the gap.
    if (!viewElement.Get()) viewElement.Reset(GetComponent<ViewSystem::ViewElement>());
    FindPart(self, "Song", songAnimation);
    FindPart(self, "Normal/BtnLoadSong", btnLoadSong);
    FindPart(self, "Normal/Tabs", ui_tabControl);
    FindPart(self, "Loading/BtnCancelLoading", btnCancelLoading);
    FindPart(self, "Loading/ProgressText", progressText);
    FindPart(self, "Loading/Slider", slider);
    if (auto* marqueeObject = self->Find("Song/Marquee"); marqueeObject && !songTextMarquee.Get()) {
        // The marquee takes its parts before it wakes, which it does once attached.
        auto marquee = std::make_shared<UI_Marquee>();
        marquee->rect.Reset(engine::RectTransform::Of(marqueeObject));
        if (auto* label = marqueeObject->Find("Text"))
            marquee->text.Reset(label->GetComponent<engine::Text>());
        marqueeObject->AddComponentShared(marquee);
        songTextMarquee.Reset(marquee.get());
    }
    // Filled only when empty, so overrides set beforehand stay as they are. Each look sets both
    // children, because applying one must also undo the other.
    if (normalOverride.values.empty()) {
        normalOverride.Add(Active("Normal", true));
        normalOverride.Add(Active("Loading", false));
    }
    if (loadingOverride.values.empty()) {
        loadingOverride.Add(Active("Normal", false));
        loadingOverride.Add(Active("Loading", true));
    }
}

// Asks the application to fill the injected pointer while it is still null, then leaves the final
// choice to PackScreens, which is given the pointer even if it stayed null.
SongSaveDataManager* UI_AISongBar::Library() {
    if (!songSaveDataManager) {
        if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
            app->ResolveInjection(this);
    }
    return PackScreens::Library(songSaveDataManager);
}

void UI_AISongBar::Awake() {
    FindParts();
    engine::Handle<UI_AISongBar> self(this);
    if (auto* b = btnLoadSong.Get())
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnBtnLoadSongClick();
        });
    if (auto* b = btnCancelLoading.Get()) {
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnBtnCancelLoadingClick();
        });
        // Hidden from the start; CancelButtonRoutine shows it once a load has run for
        // kCancelDelay.
        b->gameObject()->SetActive(false);
    }
}

void UI_AISongBar::OnEnable() {
    // Listens only while on a page: the workshop's page change ends with the bar shown.
    if (m_pageListener) return;
    engine::Handle<UI_AISongBar> self(this);
    m_pageListener = ViewSystem::ViewControllerBase::OnViewPageChange.AddListener(
        [self](ViewSystem::ViewControllerBase* sender,
               const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
            if (auto* me = self.Get()) me->OnViewPageChange(sender, args);
        });
}

void UI_AISongBar::OnDisable() {
    // The page events are static: a pooled or destroyed bar must not be called back.
    if (m_pageListener)
        ViewSystem::ViewControllerBase::OnViewPageChange.RemoveListener(m_pageListener);
    // Zero means not subscribed. Without this reset OnEnable would take the old listener for a
    // live one and not subscribe again, and the OnDisable call from OnDestroy would remove it
    // twice.
    m_pageListener = 0;
}

void UI_AISongBar::OnDestroy() {
    OnDisable();
    // The host may be gone already (the application quits): the routines are stopped directly.
    for (auto* routine : {&cancelBtnRoutine, &m_songTextRoutine})
        if (*routine && !(*routine)->IsDone()) (*routine)->Stop();
    cancelBtnRoutine = nullptr;
    m_songTextRoutine = nullptr;
}

// A cancel can reach SwitchToNormalView twice: from the click, and again when the workshop page
// arrives. If the controller already names the workshop as its page by then, ChangeLook only
// applies the look and starts no further page change.
void UI_AISongBar::OnViewPageChange(ViewSystem::ViewControllerBase*,
                                    const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
    if (args.currentViewPage && args.currentViewPage->name == PageNames::kWorkshop)
        SwitchToNormalView();
}

void UI_AISongBar::OnBtnLoadSongClick() {
    if (auto* c = Controller()) c->ShowOverlayViewPage(kSourcePage);
}

void UI_AISongBar::OnBtnCancelLoadingClick() {
    SwitchToNormalView();
}

void UI_AISongBar::StartCustomSong(MusicSource musicSource) {
    auto* library = Library();
    if (!library) {
        engine::Log::Error("UI_AISongBar: no song library to import the player's song with");
        return;
    }
    int tab = ui_tabControl.Get() ? ui_tabControl.Get()->currentSelectedToggleIndex : 0;
    // The tab index becomes a pack type by cast, so it is held between 0 and C: -1 gives 0, and an
    // index past C gives C. A bar without tabs uses 0.
    tab = std::clamp(tab, 0, static_cast<int>(SongPackType::C));
    engine::Handle<UI_AISongBar> self(this);
    library->TryLoadAudioClipAndStartSong(
        musicSource,
        [self](float progress) {
            if (auto* me = self.Get()) me->OnLoadCustomProgressUpdate(progress);
        },
        static_cast<SongPackType>(tab),
        [self](const std::string& name) {
            if (auto* me = self.Get()) me->OnSongNameParse(name);
        });
}

// Brings the bar to a page and gives it that page's look. Without a controller neither happens.
void UI_AISongBar::ChangeLook(const char* page, const ViewSystem::ViewElementOverride* look) {
    auto* c = Controller();
    if (!c) return;
    engine::Handle<UI_AISongBar> self(this);
    // look points into the bar itself, so it is read only after the handle has shown that the bar
    // still exists.
    auto apply = [self, look] {
        auto* me = self.Get();
        auto* element = me ? me->viewElement.Get() : nullptr;
        if (element) element->ApplyOverrides(*look);
    };
    // During a transition the current page may be on its way out. If the workshop is current while
    // the loading page is coming in, a cancel must still request the workshop; applying the look
    // alone would let the loading page arrive.
    const bool elsewhere =
        c->IsPageTransition() && c->nextViewPage && c->nextViewPage->name != page;
    if (CurrentPageName() == page && !elsewhere) {
        // The framework ignores a change to the page on screen; the look still follows.
        apply();
        return;
    }
    c->ChangePage(page, nullptr, apply, nullptr, true);
}

void UI_AISongBar::SwitchToLoadingView() {
    // A repeated call on the loading page changes nothing, so the cancel button's delay and the
    // shown progress are not started over.
    if (CurrentPageName() == kLoadingPage) return;
    ChangeLook(kLoadingPage, &loadingOverride);
    // An earlier wait is stopped first; otherwise it could show the cancel button before the new
    // delay is over.
    StopOnHost(*this, cancelBtnRoutine);
    cancelBtnRoutine = StartOnHost(*this, CancelButtonRoutine(engine::Handle<UI_AISongBar>(this)));
    // Puts label and slider back to the starting value, so the previous load's progress does not
    // show until the first report.
    OnLoadCustomProgressUpdate(kLoadingStart);
    if (auto* ad = nativeAdViewElement.Get()) {
        ad->gameObject()->SetActive(true);
        ad->OnShow();
    }
}

void UI_AISongBar::SwitchToNormalView() {
    // The tip is not passed through PlainText, so tags in the translation keep working, unlike
    // those in a player's song name.
    SwitchSongAnimation(engine::LocalizationManager::GetTranslation(kLoadTipTerm));
    if (auto* b = btnCancelLoading.Get()) b->gameObject()->SetActive(false);
    ChangeLook(PageNames::kWorkshop, &normalOverride);
    if (auto* library = Library()) library->StopLoadingCustomSong();
    if (auto* ad = nativeAdViewElement.Get()) ad->OnLeave(false, true);
    // A wait still pending would show the cancel button again on the normal look, after it was
    // hidden above.
    if (cancelBtnRoutine) {
        StopOnHost(*this, cancelBtnRoutine);
        cancelBtnRoutine = nullptr;
    }
}

void UI_AISongBar::OnLoadCustomProgressUpdate(float progress) {
    if (auto* t = progressText.Get()) t->SetText(ProgressText(progress));
    if (auto* s = slider.Get()) s->SetValue(progress);
}

void UI_AISongBar::OnSongNameParse(const std::string& songName) {
    SwitchSongAnimation(PlainText(songName));
}

void UI_AISongBar::SwitchSongAnimation(const std::string& title) {
    // Only one title routine may run: an older one still in its delay would later write its title
    // over the newer one.
    StopOnHost(*this, m_songTextRoutine);
    m_songTextRoutine =
        StartOnHost(*this, SongTextRoutine(engine::Handle<UI_AISongBar>(this), title));
}

engine::Block UI_AISongBar::CancelButtonRoutine(engine::Handle<UI_AISongBar> self) {
    co_yield Yielders::GetSecondsWait(kCancelDelay);
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* b = me->btnCancelLoading.Get()) b->gameObject()->SetActive(true);
    // The finished wait clears its own entry, so SwitchToNormalView finds nothing left to stop.
    me->cancelBtnRoutine = nullptr;
}

// Starts the animation with the old text still showing and swaps the title in after
// kSongTextDelay. The title is taken by value because callers pass temporaries that are gone
// before the wait ends.
engine::Block UI_AISongBar::SongTextRoutine(engine::Handle<UI_AISongBar> self, std::string title) {
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* m = me->songTextMarquee.Get()) {
        m->gameObject()->SetActive(true);
        m->Scroll(true);
    }
    if (auto* a = me->songAnimation.Get()) a->Play();
    co_yield Yielders::GetSecondsWait(kSongTextDelay);
    // The bar may have been destroyed during the wait, so the pointer from before it must not be
    // used again.
    if (!(me = self.Get())) co_return;
    if (auto* m = me->songTextMarquee.Get()) {
        m->gameObject()->SetActive(true);
        // The sprite tag is added after PlainText has run on a song name, so it is still read as a
        // tag and draws its picture before the title.
        m->SetText("<sprite=4>" + title, 45, true);
        m->Scroll(true);
    }
}

}  // namespace Game
