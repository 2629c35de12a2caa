/*
 * Turns the selection held by the song library into a row of pooled stage nodes, a song line with
 * its cover, and a start button. A page change or a selection event leads to RefreshView, which
 * has ProgressBarStages::Plan compare the current progress with the remembered last drawing, then
 * lays out the nodes and either starts a stage animation or switches the song. SwitchSong keeps a
 * memory of its own, lastSongData, which chooses between an animated and a direct change and also
 * filters out covers that load late. Awake finds the parts and builds the pools that a redraw
 * needs, while Library fills the injected pointers on demand, so those systems may arrive later.
 * Callbacks hold a handle to the bar and do nothing once it is gone.
 */
#include "game/screens/UI_ProgressBar.h"

#include "engine/AudioClip.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "entity_to_prefs/PrefsProvider.h"
#include "game/GameScene.h"
#include "game/PageNames.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/scenekit/ReferenceLinker.h"
#include "game/screens/FontMatCorrector.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ProgressBarStages.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_PackInfo.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/JuicyText.h"
#include "utility/components/palette/Gradient.h"
#include "utility/components/palette/PaletteControl.h"
#include "utility/components/palette/SelectablePalette.h"
#include "utility/singletons/RoutineManager.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementRequestedPool.h"

namespace Game {

namespace {

// Takes null so that callers can pass optional parts, such as a missing loading object or a node
// without a marker, without checking first.
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

// The marquee's line for a song.
std::string SongLine(const RuntimeSongData& song) {
    return "<sprite=4>" + song.title + "<size=80%> - " + song.author + "</size>";
}

// The result is nullptr both when the resource is missing and when its object carries no
// ViewElement, so callers cannot tell the two cases apart.
ViewSystem::ViewElement* LoadTemplate(const char* id) {
    auto templ = engine::Resources::Load<engine::GameObject>(id);
    return templ ? templ->GetComponent<ViewSystem::ViewElement>() : nullptr;
}

std::shared_ptr<QuillbeamGames::SelectablePalette> MakePalette(engine::Color v1, engine::Color v2,
                                                               engine::Color shadow) {
    auto p = std::make_shared<QuillbeamGames::SelectablePalette>();
    p->normalColorV1 = v1;
    p->normalColorV2 = v2;
    p->shadowNormalColor = shadow;
    // The disabled greys are the same for each palette made here; only the normal and shadow
    // colours passed in tell the two button looks apart.
    p->disabledColorV1 = {0.4f, 0.4f, 0.4f, 1};
    p->disabledColorV2 = {0.3f, 0.3f, 0.3f, 1};
    p->shadowDisabledColor = {0.15f, 0.15f, 0.15f, 1};
    return p;
}

}  // namespace

engine::GameObject* UI_ProgressBar::TriOf(ViewSystem::ViewElement* node) {
    auto* c = ViewSystem::ViewElementRequestedPool::AsComponent(node);
    auto* go = c ? c->gameObject() : nullptr;
    auto* linker = go ? go->GetComponent<ReferenceLinker>() : nullptr;
    if (!linker) return nullptr;
    // A template's table links its marker by the child's name when the editor left it out.
    if (!linker->Has(UI_ProgressBar::kTriKey)) {
        // The child found by name is written into the node's own table, so a later call on the
        // same pooled node finds the key and skips the search.
        if (auto* tri = go->Find(UI_ProgressBar::kTriKey))
            ReferenceLinker::ArrayDictionary::Set(linker->data, UI_ProgressBar::kTriKey, tri);
    }
    return linker->Get(UI_ProgressBar::kTriKey);
}

engine::GameObject* UI_ProgressBar::ObjectOf(ViewSystem::ViewElement* element) {
    auto* c = ViewSystem::ViewElementRequestedPool::AsComponent(element);
    return c ? c->gameObject() : nullptr;
}

bool UI_ProgressBar::IsClickPackTutorialShowed() {
    return EntityToPrefs::PrefsProvider::GetInt(PP_ClickPackTutorial, 0) == 1;
}

RuntimePackData* UI_ProgressBar::DrawnPack(SongSaveDataManager& library, RuntimePackData* pack) {
    if (pack && pack->IsUnlock()) return pack;
    auto* fallback = library.GetPackData(kFallbackPack);
    if (!fallback || !fallback->IsUnlock() || !library.songListStatus) return nullptr;
    library.songListStatus->SetCurrentcurrentPackId(kFallbackPack);
    return fallback;
}

RuntimeSongData* UI_ProgressBar::StartableSong(const SongSaveDataManager& library) {
    auto* song = library.GetBattleSong();
    // A song without a parent pack counts as not startable, just like one whose pack is locked.
    if (!song || !song->runtimeParantPack || !song->runtimeParantPack->IsUnlock()) return nullptr;
    return song;
}

const char* UI_ProgressBar::ButtonTerm(const RuntimeSongData* startable) {
    return startable ? "Battle" : "PackSelect_Title";
}

std::shared_ptr<QuillbeamGames::SelectablePalette> UI_ProgressBar::DefaultBattlePalette() {
    // Built on the first call and shared afterwards: a change made to the returned palette shows
    // on each bar that uses the default.
    static auto palette =
        MakePalette({1.0f, 0.55f, 0.2f, 1}, {0.95f, 0.2f, 0.45f, 1}, {0.45f, 0.08f, 0.2f, 1});
    return palette;
}

std::shared_ptr<QuillbeamGames::SelectablePalette> UI_ProgressBar::DefaultSelectPackPalette() {
    static auto palette =
        MakePalette({0.25f, 0.8f, 1.0f, 1}, {0.3f, 0.35f, 0.95f, 1}, {0.08f, 0.12f, 0.4f, 1});
    return palette;
}

void UI_ProgressBar::FindParts() {
    if (m_inited) return;
    // Set before the search, so the search runs once per bar: a part that is absent now is not
    // looked for again by a later call.
    m_inited = true;
    auto* self = gameObject();
    // A template set beforehand wins; the resource is loaded only for an empty handle. The same
    // holds for the root, the palettes and the sounds below.
    if (!nodeTemplate.Get()) nodeTemplate.Reset(LoadTemplate(kNodeTemplate));
    if (!lastNodeTemplate.Get()) lastNodeTemplate.Reset(LoadTemplate(kLastNodeTemplate));
    if (!root.Get()) {
        if (auto* t = transform()->Find("Nodes")) root.Reset(t);
    }
    FindPart(self, "BtnLayout/StartBattleBtn", startBattleBtn);
    FindPart(self, "BtnLayout/StartBattleBtn/Text", startBattleBtnText);
    // Same object as the button above: the handle's type decides which of its components is taken,
    // here the palette control and there the button.
    FindPart(self, "BtnLayout/StartBattleBtn", go_btn_visualControler);
    FindPart(self, "BtnLayout", btnLayout);
    FindPart(self, "Song/Marquee", songTextMarquee);
    FindPart(self, "Song/Cover", songCover);
    FindPart(self, "Song/Cover/Loading", songLoadingObj);
    FindPart(self, "Song", songAnimation);
    FindPart(self, "AnimationBackground", animationBackground);
    FindPart(self, "PackHint", clickPackTutorialObject);
    if (!startBattleBtnLabel.Get()) {
        if (auto* b = startBattleBtn.Get())
            if (auto* t = b->transform()->Find("Text"))
                startBattleBtnLabel.Reset(t->gameObject()->GetComponent<engine::Text>());
    }
    if (auto* palette = go_btn_visualControler.Get(); palette && !palette->gradient.Get()) {
        // The editor's link from the palette to the button's own gradient.
        palette->gradient.Reset(palette->gameObject()->GetComponent<QuillbeamGames::Gradient>());
    }
    if (!btn_battle_palette) btn_battle_palette = DefaultBattlePalette();
    if (!btn_battle_select_pack) btn_battle_select_pack = DefaultSelectPackPalette();
    if (!sfxProgressForward) sfxProgressForward = GameScene::Sounds().missionComplete;
    if (!sfxSwitchSong) sfxSwitchSong = GameScene::Sounds().uiClick;
    if (auto* marqueeObject = self->Find("Song/Marquee"); marqueeObject && !songTextMarquee.Get()) {
        // The marquee takes its parts before it wakes, which it does once attached.
        auto marquee = std::make_shared<UI_Marquee>();
        marquee->rect.Reset(engine::RectTransform::Of(marqueeObject));
        if (auto* label = marqueeObject->Find("Text"))
            marquee->text.Reset(label->GetComponent<engine::Text>());
        // Ownership is shared with the object from here on, so the component stays alive after the
        // local pointer goes; the handle below is set from that same instance.
        marqueeObject->AddComponentShared(marquee);
        songTextMarquee.Reset(marquee.get());
    }
}

SongSaveDataManager* UI_ProgressBar::Library() {
    // One missing pointer out of the three is enough to ask for injection again, and it is asked
    // for on each call until all are set. RunData and Audio depend on this and call Library just
    // for that effect.
    if (!songSaveDataManager || !mainGamePlay || !audioController) {
        if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
            app->ResolveInjection(this);
    }
    return PackScreens::Library(songSaveDataManager);
}

MainGamePlayData* UI_ProgressBar::RunData() {
    if (!mainGamePlay) Library();
    return mainGamePlay;
}

AudioController* UI_ProgressBar::Audio() {
    if (!audioController) Library();
    if (audioController) return audioController;
    // Last resort when injection left the pointer empty: the controller is asked for the component
    // directly, and the result is not stored, so the next call tries injection again.
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

RuntimePackData* UI_ProgressBar::SelectedPack() {
    auto* library = Library();
    // The nullptr given here, or for an unknown pack id, is passed on to RefreshView, which treats
    // it like a locked pack and tries the fallback.
    if (!library || !library->songListStatus) return nullptr;
    return library->GetPackData(library->songListStatus->currentPackId);
}

void UI_ProgressBar::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
    // The pools must follow FindParts, because they are built from the templates it loads.
    nodePool = std::make_shared<ViewSystem::ViewElementRequestedPool>(nodeTemplate.Get());
    lastNodePool = std::make_shared<ViewSystem::ViewElementRequestedPool>(lastNodeTemplate.Get());
    if (auto* b = startBattleBtn.Get()) {
        engine::Handle<UI_ProgressBar> self(this);
        // Clears what was registered on the button before, so one click leads to a single call of
        // the handler.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->OnStartBattleBtnClick();
        });
    }
    viewElement_.Reset(gameObject()->GetComponent<ViewSystem::ViewElement>());
    Subscribe();
    if (auto* cover = songCover.Get()) {
        cover->SetTexture("");
        // Opaque white returns in RefreshCover once a song's cover is at hand; until then the
        // image is fully transparent and the loading object shows in its place.
        cover->SetColor(alpha0);
    }
    Show(songLoadingObj.Get(), true);
    if (auto* bg = animationBackground.Get()) bg->gameObject()->SetActive(false);
    engine::Handle<UI_ProgressBar> self(this);
    // The event is static and can outlive this bar, which is why the listener id is kept for
    // OnDestroy and the lambda checks its handle.
    m_overlayListener = ViewSystem::ViewControllerBase::OnOverlayPageLeave.AddListener(
        [self](ViewSystem::ViewControllerBase* sender,
               const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
            if (auto* me = self.Get()) me->OnOverlayPageLeave(sender, args);
        });
}

void UI_ProgressBar::Subscribe() {
    // The library may come after the wake-up (injected later): every redraw tries again.
    auto* library = Library();
    if (!library || !library->songListStatus) return;
    // Already listening to this very status, so the repeated calls cost nothing and do not
    // register twice. An expired status locks to nullptr, which differs from the live one checked
    // above, and the code goes on to subscribe anew.
    if (m_status.lock() == library->songListStatus) return;
    Unsubscribe();
    m_status = library->songListStatus;
    engine::Handle<UI_ProgressBar> self(this);
    // One handler serves both events, since it reads the pack and the type afresh from the status
    // and needs nothing from the event itself.
    auto changed = [self] {
        if (auto* me = self.Get()) me->OnSongPackTypeChanged();
    };
    m_typeListener = library->songListStatus->OnSongPackTypeChanged.Add(changed);
    m_packListener = library->songListStatus->OnSongPackChanged.Add(changed);
}

void UI_ProgressBar::Unsubscribe() {
    // A status that has already gone took its listeners with it, so only the ids are left to
    // reset.
    if (auto status = m_status.lock()) {
        status->OnSongPackTypeChanged.Remove(m_typeListener);
        status->OnSongPackChanged.Remove(m_packListener);
    }
    m_status.reset();
    m_typeListener = m_packListener = 0;
}

void UI_ProgressBar::OnEnable() {
    ViewElementLifeCycle::OnEnable();
    auto& event = engine::LocalizationManager::OnLocalizeEvent();
    // Drops a registration left from an earlier enable, so a language change updates the label
    // once.
    if (m_localizeListener) event.Remove(m_localizeListener);
    engine::Handle<UI_ProgressBar> self(this);
    m_localizeListener = event.Add([self] {
        if (auto* me = self.Get()) me->OnLocalize();
    });
}

void UI_ProgressBar::OnDisable() {
    if (m_localizeListener)
        engine::LocalizationManager::OnLocalizeEvent().Remove(m_localizeListener);
    m_localizeListener = 0;
    // The routines stop with the object; a stage animation cut short must not keep the flag.
    m_animating = false;
    ViewElementLifeCycle::OnDisable();
}

void UI_ProgressBar::OnDestroy() {
    // The status, the overlay event and the localisation event can all live longer than the bar,
    // so each registration is taken back here before the nodes return to their pools.
    Unsubscribe();
    if (m_overlayListener)
        ViewSystem::ViewControllerBase::OnOverlayPageLeave.RemoveListener(m_overlayListener);
    m_overlayListener = 0;
    if (m_localizeListener)
        engine::LocalizationManager::OnLocalizeEvent().Remove(m_localizeListener);
    m_localizeListener = 0;
    if (nodePool) nodePool->RecoveryAll(true);
    if (lastNodePool) lastNodePool->RecoveryAll(true);
    ViewElementLifeCycle::OnDestroy();
}

void UI_ProgressBar::OnChangedPage() {
    ViewElementLifeCycle::OnChangedPage();
    if (!packInfoViewElement.Get()) {
        // The editor's link to the battle page's pack panel: that page's item "PackInfo".
        if (auto* panel = PackScreens::PagePackInfo(PageNames::kBattle))
            packInfoViewElement.Reset(panel->gameObject()->GetComponent<ViewSystem::ViewElement>());
    }
    auto* library = Library();
    Subscribe();
    if (library && library->songListStatus)
        RefreshView(SelectedPack(), library->songListStatus->currentSongPackType);
    // Comes after the redraw, which may have moved the selection to the fallback pack. The result
    // page is left out and keeps its panel state.
    if (PackScreens::CurrentFullPage() != PageNames::kResult) {
        if (auto* panel = packInfoViewElement.Get()) panel->OnShow(true);
    }
}

void UI_ProgressBar::OnSongPackTypeChanged() {
    auto* library = Library();
    if (!library || !library->songListStatus) return;
    RefreshView(SelectedPack(), library->songListStatus->currentSongPackType);
}

// Settles the pack, rebuilds the nodes from the plan, then stores what was drawn. The early
// returns for a missing or uninitialised library and for a leaving bar come before the nodes and
// the memory are touched, so the next call still compares with the last real drawing.
void UI_ProgressBar::RefreshView(RuntimePackData* pack, SongPackType type) {
    auto* library = Library();
    if (!library) return;
    if (!pack || !pack->IsUnlock()) {
        pack = DrawnPack(*library, pack);
        // Selecting the fallback goes through the status, so the type is read again from there
        // rather than trusting the argument, which belonged to the rejected pack.
        if (library->songListStatus) type = library->songListStatus->currentSongPackType;
    }
    if (!library->IsInit) return;
    if (PackScreens::CurrentFullPage() == PageNames::kResult) {
        auto* run = RunData();
        // On the result page the bar stays only if the last run was a battle; missing run data
        // counts as none, and the element leaves.
        if (!run || !run->IsLastPlayBattle) {
            if (auto* element = viewElement_.Get()) element->OnLeave(true, true);
            return;
        }
    }
    // Both pools take their nodes back before new ones are requested, so the old nodes can be
    // reused. The list is cleared along with them because its handles would otherwise point at
    // returned nodes.
    if (nodePool) nodePool->RecoveryAll(true);
    if (lastNodePool) lastNodePool->RecoveryAll(true);
    m_nodes.clear();
    // Without a pack the plan is made from progress 0 of 0.
    const auto [progress, total] =
        pack ? pack->GetBattleProgress(type) : std::pair<int32_t, int32_t>{0, 0};
    // Copies the previous drawing's values. This has to happen before the last* fields are
    // overwritten at the end, or the plan would compare the new state with itself and see no
    // progress.
    const ProgressBarStages::Memory memory{lastSongPackData, static_cast<int>(lastSongPackType),
                                           lastProgress};
    const auto plan =
        ProgressBarStages::Plan(pack, static_cast<int>(type), progress, total, memory);
    engine::Handle<UI_ProgressBar> self(this);
    for (const auto& stage : plan.nodes) {
        auto& pool = stage.last ? lastNodePool : nodePool;
        auto* node = pool ? pool->Request(root.Get()) : nullptr;
        // A missing pool or a failed request skips the stage, so nodes() can hold fewer entries
        // than the plan.
        if (!node) continue;
        m_nodes.emplace_back(node);
        auto* go = ObjectOf(node);
        auto* sliderObject = go ? go->transform()->Find("Slider") : nullptr;
        auto* slider =
            sliderObject ? sliderObject->gameObject()->GetComponent<engine::Slider>() : nullptr;
        // Runs on the routine manager rather than on the bar, so this fitting step does not depend
        // on the bar's object staying active. The stage animation below runs on the bar and stops
        // with it.
        if (auto* host = QuillbeamGames::RoutineManager::Instance()) {
            host->StartCoroutine(DelayFitSize(
                engine::Handle<engine::RectTransform>(engine::RectTransform::Of(go)),
                engine::Handle<engine::RectTransform>(
                    slider ? engine::RectTransform::Of(slider->gameObject()) : nullptr)));
        }
        if (stage.animates) {
            auto* animation = go ? go->GetComponent<engine::Animation>() : nullptr;
            // Raised before the routine starts, so the flag is already right should its first step
            // run at once. OnDisable lowers it when the routine is cut short.
            m_animating = true;
            StartCoroutine(NodeAnimation(self, engine::Handle<engine::Slider>(slider),
                                         engine::Handle<engine::Animation>(animation),
                                         engine::Handle<ViewSystem::ViewElement>(node),
                                         !stage.last));
        } else {
            // Applied only to nodes that stand still: an animated node gets neither the passed
            // look nor a slider value here, since its routine brings it there.
            if (stage.passed) node->ApplyOverrides(completeOverride);
            if (slider) slider->SetValue(stage.slider);
        }
        Show(TriOf(node), stage.marker);
    }
    const bool switchNow = plan.switchSongNow;
    // When the plan does not ask for it, the song shown so far stays up; a running stage animation
    // ends with its own song switch.
    if (switchNow) SwitchSong();
    lastSongPackData = pack;
    lastSongPackType = type;
    lastProgress = progress;
    CheckShowTutorial();
}

void UI_ProgressBar::SetButton(const char* term, bool animated) {
    std::string text = engine::LocalizationManager::GetTranslation(term);
    if (auto* label = startBattleBtnLabel.Get()) text = FontMatCorrector::GetPrefix(*label) + text;
    // The animated text needs both the component and the flag. If either is lacking, the text goes
    // straight to the plain label.
    if (auto* juicy = startBattleBtnText.Get(); juicy && animated)
        juicy->SetTextAnimation(text, true);
    else if (auto* label = startBattleBtnLabel.Get())
        label->SetText(text);
    if (auto* palette = go_btn_visualControler.Get()) {
        // Compares the characters, not the pointers. The term "PackSelect_Title" equals
        // ButtonTerm(nullptr) and takes the select-pack palette; "Battle" differs and takes the
        // battle one.
        palette->SetPalette(std::string(term) == ButtonTerm(nullptr) ? btn_battle_select_pack
                                                                     : btn_battle_palette);
    }
}

void UI_ProgressBar::ShowSong(RuntimeSongData* song) {
    if (!song) return;
    if (auto* marquee = songTextMarquee.Get()) {
        marquee->gameObject()->SetActive(true);
        marquee->SetText(SongLine(*song), kMarqueeSpace, true);
        marquee->Scroll(true);
    }
    RefreshCover(song);
    SetButton(ButtonTerm(song), true);
}

void UI_ProgressBar::SwitchSong() {
    // While the object is inactive the song display and lastSongData stay untouched, so a later
    // call still notices that the song changed. Only the layout width below is applied.
    if (gameObject()->activeInHierarchy()) {
        auto* library = Library();
        auto* song = library ? library->GetBattleSong() : nullptr;
        // Same conditions as StartableSong, tested here on the song itself because lastSongData
        // has to record it even when its pack is locked.
        const bool startable =
            song && song->runtimeParantPack && song->runtimeParantPack->IsUnlock();
        if (startable) {
            // Animates only from one song to a different one. The first song shown, with
            // lastSongData still null, and a repeat of the same song are drawn directly.
            if (lastSongData && lastSongData != song) {
                // The old song is handed over as an argument because lastSongData is replaced
                // below while the routine may still be running.
                StartCoroutine(
                    SwitchSongAnimation(engine::Handle<UI_ProgressBar>(this), song, lastSongData));
            } else {
                ShowSong(song);
            }
        } else {
            SetButton(ButtonTerm(nullptr), true);
            if (auto* marquee = songTextMarquee.Get()) marquee->gameObject()->SetActive(false);
        }
        // Also read by the cover callback in RefreshCover, which redraws only for the song stored
        // here. It becomes null when the library has no next song.
        lastSongData = song;
    }
    if (auto* layout = btnLayout.Get())
        layout->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                          btnLayoutSingleWidth);
}

void UI_ProgressBar::RefreshCover(RuntimeSongData* song) {
    if (!song) return;
    if (song->cover()) {
        // Every cover is registered under the one id, so the texture is set again after each
        // registration for the image to pick up the new one.
        engine::Resources::Register(kCoverId, song->cover());
        if (auto* cover = songCover.Get()) {
            cover->SetTexture(kCoverId);
            cover->SetColor({1, 1, 1, 1});
        }
        Show(songLoadingObj.Get(), false);
        return;
    }
    // Hides the previous song's cover at once, so it is not seen beside the new title while
    // loading.
    if (auto* cover = songCover.Get()) cover->SetColor(alpha0);
    Show(songLoadingObj.Get(), true);
    engine::Handle<UI_ProgressBar> self(this);
    song->LoadImage([self, song] {
        // A later song may be shown by the time this cover arrives: only the shown one redraws.
        // A load that brought nothing leaves the placeholder rather than asking again and again.
        auto* me = self.Get();
        // The repeated call finds the cover present and takes the branch at the top, so it cannot
        // start a second load. The song is captured as a plain pointer and must live until the
        // load ends.
        if (me && me->lastSongData == song && song->cover()) me->RefreshCover(song);
    });
}

void UI_ProgressBar::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* audio = Audio()) audio->PlaySFX(clip, AudioController::AudioOutput::Sfx);
}

void UI_ProgressBar::OnStartBattleBtnClick() {
    auto* library = Library();
    // Decided again at the click rather than from the label, so the action follows the library's
    // present state even if the button text is older.
    auto* song = library ? StartableSong(*library) : nullptr;
    if (song) {
        if (auto* run = RunData()) run->StartBattle(song, true);
        return;
    }
    if (auto* c = Controller()) c->ShowOverlayViewPage(PageNames::kPackList);
}

void UI_ProgressBar::CheckShowTutorial() {
    // The hint points at the pack panel's pack-list button, which the result page does not hold.
    Show(clickPackTutorialObject.Get(),
         EntityToPrefs::PrefsProvider::GetInt(PP_ClickPackTutorial, 0) == 0 &&
             PackScreens::CurrentFullPage() != PageNames::kResult);
}

void UI_ProgressBar::OnOverlayPageLeave(
    ViewSystem::ViewControllerBase*,
    const ViewSystem::ViewControllerBase::ViewPageEventArgs& args) {
    // The pack list is the overlay this check waits for: the preference may have changed since it
    // was opened. An event without a page is ignored.
    if (args.currentViewPage && args.currentViewPage->name == PageNames::kPackList)
        CheckShowTutorial();
}

void UI_ProgressBar::OnLocalize() {
    auto* library = Library();
    auto* song = library ? StartableSong(*library) : nullptr;
    std::string text = engine::LocalizationManager::GetTranslation(ButtonTerm(song));
    // Sets the plain label without the text animation and leaves the palette alone, because a new
    // language changes the wording but not which action the button has. The font prefix is asked
    // for again along with the text.
    if (auto* label = startBattleBtnLabel.Get())
        label->SetText(FontMatCorrector::GetPrefix(*label) + text);
}

}  // namespace Game
