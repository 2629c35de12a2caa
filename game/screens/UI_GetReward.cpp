/*
 * Plays a queue of prizes through one overlay page with nested coroutines: ShowRoutine walks the
 * queue, RevealRoutine shows a prize and waits for the tap, and FlyInRoutine sends a song's
 * picture to the navigation bar. Show has to fill currentPrizes and OnComplete before it asks for
 * the page, because OnStartShow starts the routine that reads them. The routines are static and
 * hold a handle which they resolve again after waiting, so they end quietly when the overlay is
 * gone. OnComplete is moved out before it is called, which keeps the normal end and an early leave
 * from both running it.
 */
#include "game/screens/UI_GetReward.h"

#include <optional>

#include "engine/AudioClip.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/localization/Localize.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/GameScene.h"
#include "game/GameTerms.h"
#include "game/audio/AudioController.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_NavigationBar.h"
#include "game/screens/UI_SkewedImage.h"
#include "gamesystem/ApplicationController.h"
#include "utility/singletons/RoutineManager.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/TweenEase.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::EaseStyle;
using QuillbeamGames::Yielders;
using QuillbeamGames::EaseUtility::TweenEase;
using QuillbeamGames::GameSystem::ApplicationController;
using ViewSystem::ViewController;

namespace {

void SetAlpha(engine::Graphic* graphic, float alpha) {
    // Null is an ordinary case here: the reveal's tween callbacks resolve their handles on each
    // step and may find the label gone.
    if (!graphic) return;
    auto c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}

// The colour times alpha0: the same colour, transparent.
void MakeTransparent(engine::Graphic* graphic) {
    if (!graphic) return;
    const auto c = graphic->color();
    const auto& k = UI_GetReward::alpha0;
    graphic->SetColor({c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a});
}

void SetScale(engine::RectTransform* rect, float s) {
    if (rect) rect->SetLocalScale({s, s, s});
}

engine::Vector2 Centre(const engine::Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The anchored position that puts the centre of `rect` (its pivot is its centre) over the
// centre of `target` on the screen; none when either is not on a canvas.
std::optional<engine::Vector2> AnchoredPositionOver(const engine::RectTransform& rect,
                                                    const engine::Transform& target) {
    auto* parent = rect.parentRect();
    auto* targetRect = engine::RectTransform::Of(target.gameObject());
    if (!parent || !targetRect) return std::nullopt;
    // Both centres are taken into the parent's local space, so their difference can be added to
    // the anchored position: centres at (0, 180) and (100, -300) give a move of (100, -480).
    const auto here =
        engine::UILayout::ScreenToLocal(*parent, Centre(engine::UILayout::ScreenRectOf(rect)));
    const auto there = engine::UILayout::ScreenToLocal(
        *parent, Centre(engine::UILayout::ScreenRectOf(*targetRect)));
    if (!here || !there) return std::nullopt;
    return rect.anchoredPosition() + (*there - *here);
}

}  // namespace

engine::Event<const UI_GetReward::PrizeData&>& UI_GetReward::OnPrizeShow() {
    // Built on first use and shared by all overlays, so a listener can be added before any overlay
    // exists.
    static engine::Event<const PrizeData&> event;
    return event;
}

std::string UI_GetReward::RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Song:
            return "Song";
        case RewardType::Pack:
            return "Pack";
        case RewardType::SkinHead:
            return "SkinHead";
        case RewardType::SkinBody:
            return "SkinBody";
        case RewardType::SkinBoard:
            return "SkinBoard";
        default:
            return "Other";
    }
}

// Compares with RewardTypeName's own output, so each name is spelled in one place. The match is
// exact: "song" gives Other. A new kind has to be added both to that switch and to this list.
UI_GetReward::RewardType UI_GetReward::RewardTypeOf(const std::string& name) {
    for (auto type : {RewardType::Song, RewardType::Pack, RewardType::SkinHead,
                      RewardType::SkinBody, RewardType::SkinBoard}) {
        if (RewardTypeName(type) == name) return type;
    }
    return RewardType::Other;
}

// Takes the records by value so that their textures and strings can be moved out. iconSprite stays
// empty, so these prizes are pictured by texture alone.
void UI_GetReward::ShowPackPrizes(std::vector<RuntimePackData::RewardPrize> prizes,
                                  std::function<void()> onClose) {
    std::vector<PrizeData> shown;
    shown.reserve(prizes.size());
    for (auto& p : prizes) {
        PrizeData prize;
        prize.iconTexture = std::move(p.iconTexture);
        prize.rewardType = RewardTypeOf(p.rewardType);
        prize.songPackType = p.packType;
        prize.titleText = std::move(p.title);
        prize.DisplayText = std::move(p.text);
        shown.push_back(std::move(prize));
    }
    Show(std::move(shown), std::move(onClose));
}

void UI_GetReward::Show(std::vector<PrizeData> prizes, std::function<void()> onComplete) {
    // With true, IsOverPageLive also counts a page that is leaving; true with the flag and false
    // without it therefore means the page is on its way out.
    auto* controller = Controller();
    // Asked for while the last queue leaves (from a caller its completion woke): the page would
    // refuse to show again until it has left, and the prizes would be lost; they wait for that.
    if (controller && !prizes.empty() && controller->IsOverPageLive(kPage, true) &&
        !controller->IsOverPageLive(kPage, false)) {
        if (auto* host = QuillbeamGames::RoutineManager::Instance()) {
            // The global host runs the wait because this static call has no overlay of its own to
            // run it on. Both arguments are moved away here, so nothing below may use them on this
            // path.
            host->StartCoroutine(ShowAfterLeaveRoutine(std::move(prizes), std::move(onComplete)));
            return;
        }
    }
    // Stays null for each reason to refuse: no controller, no prizes, a queue already up, or no
    // overlay instance. The one test below then handles them all.
    UI_GetReward* overlay = nullptr;
    if (controller && !prizes.empty() && !controller->IsOverPageLive(kPage, false))
        overlay = controller->GetInjectionInstance<UI_GetReward>();
    if (!overlay) {
        // Dropped: a queue is up already, or there is nothing to show it with. The caller's
        // completion still runs, once, so nothing waits for an overlay that never comes.
        if (controller && prizes.empty())
            engine::Log::Warning("GetReward: a queue without a prize is not shown");
        if (onComplete) onComplete();
        return;
    }
    overlay->currentPrizes = std::move(prizes);
    overlay->OnComplete = std::move(onComplete);
    controller->ShowOverlayViewPage(kPage);
}

engine::Block UI_GetReward::ShowAfterLeaveRoutine(std::vector<PrizeData> prizes,
                                                  std::function<void()> onComplete) {
    // The test counts a page that is up as well as one that is leaving, so if another queue has
    // taken the page by the next check, this one waits for that to go too. The controller is
    // looked up anew each frame, and its loss ends the wait.
    for (auto* c = Controller(); c && c->IsOverPageLive(kPage, true); c = Controller())
        co_yield nullptr;
    Show(std::move(prizes), std::move(onComplete));
}

void UI_GetReward::Close() {
    if (auto* c = Controller()) c->LeaveOverlayViewPage(kPage, 0.4f);
}

engine::GameObject* UI_GetReward::WaitingTapTarget() {
    auto* c = Controller();
    if (!c || !c->IsOverPageLive(kPage, false)) return nullptr;
    auto* overlay = c->GetInjectionInstance<UI_GetReward>();
    // Judged by the wait flag and not by whether the tip can be seen, since taking the tap does
    // not itself hide the tip.
    auto* tip = overlay && overlay->waitingForTap() ? overlay->tipExitTap.Get() : nullptr;
    return tip ? tip->gameObject() : nullptr;
}

void UI_GetReward::Awake() {
    FindParts();
    ViewElementLifeCycle::Awake();
}

void UI_GetReward::FindParts() {
    // Awake and OnStartShow both call this; the flag lets whichever comes first do the search and
    // makes later calls free.
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    FindPart(root, "Icons", icons);
    FindPart(root, "Icons/Texture", textureImage);
    FindPart(root, "Icons/Image", image);
    FindPart(root, "Icons/PackCover", packCover);
    FindPart(root, "Icons/Tape", tapeView);
    FindPart(root, "Icons/TapePack", tapePackView);
    FindPart(root, "Icons/TypeIcon", typeIcon);
    FindPart(root, "TitleBG", titleBGGroup);
    FindPart(root, "TitleBG/Title", titleText);
    FindPart(root, "ItemNameBG", itemNameBG);
    FindPart(root, "ItemNameBG/ItemName", itemNameText);
    FindPart(root, "Blink", vfxBlink);
    FindPart(root, "SparkleTrail", vfxSparkleTrail);
    FindPart(root, "TipExitTap", tipExitTap);
    // The game's own sounds that fit; the flight down has none of its own and is silent.
    const auto& sounds = GameScene::Sounds();
    // Clips set beforehand are kept; only empty slots get a default.
    if (!sfxUIGetIn) sfxUIGetIn = sounds.uiClick;
    if (!sfxShowReward) sfxShowReward = sounds.missionComplete;
    if (!sfxSongHitNavBar) sfxSongHitNavBar = sounds.soda;
}

AudioController* UI_GetReward::Audio() const {
    // A controller that was set wins. The application's one is looked up on each call and not
    // stored, so no old pointer is kept.
    if (audioController) return audioController;
    auto* app = ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

void UI_GetReward::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    // An unset clip means silence, not an error; the fly-down sound relies on this.
    if (!clip) return;
    if (auto* audio = Audio()) audio->PlaySFX(clip, AudioController::AudioOutput::Sfx);
}

void UI_GetReward::SetHeadline(const std::string& text) {
    auto* label = titleText.Get();
    if (!label) return;
    auto* localize = label->GetComponent<engine::Localize>();
    if (!localize) {
        label->SetText(text);
        return;
    }
    // Only the default headline is a localisation term to be looked up; other text is already the
    // words to show. On a label without a Localize component, handled above, even the term is
    // written as it stands.
    if (text == GameTerms::kNewItemUnlock)
        localize->SetTerm(text);
    else
        LocalizeExtensions::SetText(localize, text);
}

void UI_GetReward::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    FindParts();
    // A routine left from an earlier show is stopped first: two at once would both step through
    // currentPrizes and share one tap flag.
    if (m_routine) StopCoroutine(m_routine);
    m_routine = StartCoroutine(ShowRoutine(engine::Handle<UI_GetReward>(this)));
}

void UI_GetReward::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    // Killed where it stands and forgotten: the next show builds it anew.
    showItemAnimSequence.Kill();
    showItemAnimSequence = engine::Sequence();
    m_waitingForTap = false;
    // A leave that the queue did not ask for (the overlay closed from outside) still completes
    // the caller's wait, once.
    if (auto done = std::move(OnComplete)) {
        // A moved-from std::function has no guaranteed state, so it is emptied by hand, and before
        // the call, so that a callback leading back here finds nothing to run.
        OnComplete = nullptr;
        done();
    }
}

engine::Block UI_GetReward::ShowRoutine(engine::Handle<UI_GetReward> self) {
    auto* me = self.Get();
    if (!me) co_return;
    // 1. The sound of the overlay coming in; the name hidden, the pictures at scale 0 and the
    // tip away at once.
    me->PlaySfx(me->sfxUIGetIn);
    MakeTransparent(me->itemNameBG.Get());
    MakeTransparent(me->itemNameText.Get());
    SetScale(me->icons.Get(), 0.0f);
    if (auto* tip = me->tipExitTap.Get()) tip->OnLeave(false, true);
    // 2. The first headline.
    if (!me->currentPrizes.empty()) {
        // Held by reference because a missing title is filled in within the queue itself;
        // RevealRoutine and the listeners of OnPrizeShow then receive the term for the first
        // prize.
        auto& first = me->currentPrizes.front();
        if (!first.titleText.empty())
            me->SetHeadline(first.titleText);
        else
            first.titleText = GameTerms::kNewItemUnlock;
    }
    // The overlay may go away during this wait, so the loop's condition resolves the handle again
    // before it reads the queue.
    co_yield Yielders::GetSecondsWait(0.5f);
    // 3. Every prize in order.
    for (size_t i = 0; (me = self.Get()) && i < me->currentPrizes.size(); ++i)
        co_yield RevealRoutine(self, i);
    // 4. The end of the queue.
    co_yield Yielders::GetSecondsWait(0.2f);
    if (!(me = self.Get())) co_return;
    // Runs before Close, while the page is still live, so a Show made directly from the callback
    // is dropped and its own completion runs at once.
    if (auto done = std::move(me->OnComplete)) {
        me->OnComplete = nullptr;
        done();
    }
    Close();
}

void UI_GetReward::SetIcon(const PrizeData& prize) {
    if (auto* icon = typeIcon.Get()) {
        icon->gameObject()->SetActive(true);
        // Only boards and bodies have a type icon. For other kinds, SkinHead included, the image
        // component is disabled while its object stays active.
        if (prize.rewardType == RewardType::SkinBoard) {
            icon->SetEnabled(true);
            icon->m_sprite = typeIconSprite_Board;
        } else if (prize.rewardType == RewardType::SkinBody) {
            icon->SetEnabled(true);
            icon->m_sprite = typeIconSprite_Body;
        } else {
            icon->SetEnabled(false);
        }
    }
    // A pack is pictured by packCover alone; the two ordinary pictures are switched off for it
    // even when their sources are set.
    const bool pack = prize.rewardType == RewardType::Pack;
    if (auto* t = textureImage.Get()) t->gameObject()->SetActive(prize.iconTexture && !pack);
    if (auto* i = image.Get()) i->gameObject()->SetActive(!prize.iconSprite.empty() && !pack);
    if (auto* cover = packCover.Get()) {
        cover->gameObject()->SetActive(pack);
        // The image is given a resource id and not the texture, so each prize's texture is put
        // under the same fixed id. A prize without one gets the empty id.
        engine::Resources::Register(kPackCoverId, prize.iconTexture);
        cover->SetTexture(prize.iconTexture ? kPackCoverId : "");
    }
    const bool generated = prize.songPackType == SongPackType::Last;
    if (auto* tape = tapeView.Get()) {
        // The enum value is the index into tapeViewSprite, so the two must keep the same order. A
        // generated song (Last) takes entry 0 and also turns on tapePackView. An index past the
        // end leaves the earlier sprite in place.
        const size_t index = generated ? 0 : static_cast<size_t>(prize.songPackType);
        if (index < tapeViewSprite.size()) tape->m_sprite = tapeViewSprite[index];
    }
    if (auto* view = tapePackView.Get()) view->SetActive(generated);
    if (auto* t = textureImage.Get()) {
        engine::Resources::Register(kIconTextureId, prize.iconTexture);
        t->SetTexture(prize.iconTexture ? kIconTextureId : "");
    }
    if (auto* i = image.Get()) i->m_sprite = prize.iconSprite;
}

void UI_GetReward::PlayReveal() {
    if (showItemAnimSequence.IsActive()) {
        showItemAnimSequence.Restart();
        return;
    }
    auto& tweens = engine::TweenManager::Current();
    showItemAnimSequence = tweens.CreateSequence();
    // Without auto-kill the finished sequence stays active, which is what lets the next prize
    // restart it instead of building another.
    showItemAnimSequence.SetAutoKill(false);
    // The joined tweens run side by side: the picture grows for 1.3 s, while the name waits 0.9 s
    // and fades for 1 s, ending at 1.9 s. RevealRoutine waits 1.3 s, so the tap prompt comes up
    // while the name is still fading in.
    if (auto* rect = icons.Get()) {
        showItemAnimSequence.Join(
            engine::ScaleTo(*rect->transform(), engine::Vector3{1, 1, 1}, 1.3f)
                .From(engine::Vector3{0, 0, 0})
                .SetEase(TweenEase(EaseStyle::CircleEaseInOut)));
    }
    if (auto* name = itemNameText.Get()) {
        engine::Handle<engine::Text> h(name);
        showItemAnimSequence.Join(
            tweens.Value(0.0f, 1.0f, 1.0f, [h](float a) { SetAlpha(h.Get(), a); })
                .SetDelay(0.9f)
                .SetEase(TweenEase(EaseStyle::CubicEaseOut)));
    }
    if (auto* bg = itemNameBG.Get()) {
        engine::Handle<engine::Image> h(bg);
        showItemAnimSequence.Join(
            tweens.Value(0.0f, kNameBgAlpha, 1.0f, [h](float a) { SetAlpha(h.Get(), a); })
                .SetEase(TweenEase(EaseStyle::CubicEaseOut)));
    }
}

engine::Block UI_GetReward::RevealRoutine(engine::Handle<UI_GetReward> self, size_t index) {
    auto* me = self.Get();
    if (!me || index >= me->currentPrizes.size()) co_return;
    // A copy, because it is read again after the waits, when the queue or the overlay may be gone.
    const PrizeData prize = me->currentPrizes[index];
    me->m_shownPrize = index;
    OnPrizeShow().Invoke(prize);
    // 1. Pictures in place, headline and name.
    if (auto* rect = me->icons.Get()) {
        SetScale(rect, 1.0f);
        // A song's flight ends with the pictures over the home button, so the next prize has to
        // bring them back.
        rect->SetAnchoredPosition3D(kIconsPosition);
    }
    me->SetHeadline(prize.titleText.empty() ? std::string(GameTerms::kNewItemUnlock)
                                            : prize.titleText);
    if (auto* name = me->itemNameText.Get()) name->SetText(prize.DisplayText);
    // 2. The pictures of this prize.
    me->SetIcon(prize);
    // 3. Headline shown, name hidden, pictures at 0; the reveal's sound and blink.
    if (auto* group = me->titleBGGroup.Get()) group->SetAlpha(1.0f);
    // The name's own fade starts only after its 0.9 s delay; until then the alpha left by the last
    // prize could show.
    MakeTransparent(me->itemNameText.Get());
    MakeTransparent(me->itemNameBG.Get());
    SetScale(me->icons.Get(), 0.0f);
    me->PlaySfx(me->sfxShowReward);
    if (auto* blink = me->vfxBlink.Get()) blink->Play();
    // 4. The reveal.
    me->PlayReveal();
    co_yield Yielders::GetSecondsWait(1.3f);
    // 5. "Tap to continue": its button's only listener ends the wait.
    if (!(me = self.Get())) co_return;
    // Cleared before each wait, or the tap that ended the last prize would end this one too.
    me->m_leaveFlag = false;
    if (auto* tip = me->tipExitTap.Get()) {
        tip->OnShow(true);
        if (auto* button = tip->GetComponentInChildren<engine::Button>()) {
            // This runs once per prize on the same button, so listeners would otherwise pile up.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([self] {
                if (auto* m = self.Get()) m->m_leaveFlag = true;
            });
        }
    } else {
        engine::Log::Warning("GetReward: there is no tap-to-continue element; the prize goes on");
        // Set in advance, so the loop below ends at its first test and the queue does not hang.
        me->m_leaveFlag = true;
    }
    me->m_waitingForTap = true;
    while ((me = self.Get()) && !me->m_leaveFlag) co_yield nullptr;
    if (!me) co_return;
    me->m_waitingForTap = false;
    // 6. Only a song flies on.
    if (prize.rewardType != RewardType::Song) co_return;
    // Yielding the flight holds the next prize back until the bar has left again.
    co_yield FlyInRoutine(self);
}

engine::Block UI_GetReward::FlyInRoutine(engine::Handle<UI_GetReward> self) {
    auto* me = self.Get();
    if (!me) co_return;
    // 7. Name and headline away, the tip hidden; the bar comes up above the overlay.
    MakeTransparent(me->itemNameText.Get());
    MakeTransparent(me->itemNameBG.Get());
    if (auto* group = me->titleBGGroup.Get()) group->SetAlpha(0.0f);
    if (auto* tip = me->tipExitTap.Get()) tip->OnLeave(false, false);
    if (auto* c = Controller()) {
        // The bar has to be in place before the home button is measured below; an empty result
        // leaves nothing to wait for.
        if (auto show = c->ShowOverlayViewPage(PageNames::kNavigationBar)) co_yield show;
    }
    if (!(me = self.Get())) co_return;
    // 8. Down into the home button.
    me->PlaySfx(me->sfxSongFlyDown);
    auto* controller = Controller();
    auto* bar = controller ? controller->GetInjectionInstance<UI_NavigationBar>() : nullptr;
    const int home = UI_NavigationBar::GetIndexWithPageName(kFlyTargetPage);
    engine::Transform* target = bar ? bar->GetItemTransformByIndex(home) : nullptr;
    auto* rect = me->icons.Get();
    // Where the home button's centre is, in the anchored units of the pictures' rectangle.
    std::optional<engine::Vector2> end;
    if (rect && target) end = AnchoredPositionOver(*rect, *target);
    if (end) {
        auto& tweens = engine::TweenManager::Current();
        const engine::Vector2 from = rect->anchoredPosition();
        engine::Handle<engine::RectTransform> h(rect);
        // Each setter keeps the other axis as it is now, so the two tweens can run together with
        // different easing. Sideways movement slows towards the goal while the height first pulls
        // back and then drops, which bends the path.
        auto setX = [h](float x) {
            if (auto* r = h.Get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
        };
        auto setY = [h](float y) {
            if (auto* r = h.Get()) r->SetAnchoredPosition({r->anchoredPosition().x, y});
        };
        // Built anew for each song, unlike the reveal, because its start and end are measured each
        // time.
        engine::Sequence flight = tweens.CreateSequence();
        flight.Join(engine::ScaleTo(*rect->transform(), 0.0f, 1.0f)
                        .SetEase(TweenEase(EaseStyle::BackEaseIn)));
        flight.Join(
            tweens.Value(from.x, end->x, 1.0f, setX).SetEase(TweenEase(EaseStyle::SineEaseOut)));
        flight.Join(
            tweens.Value(from.y, end->y, 1.0f, setY).SetEase(TweenEase(EaseStyle::BackEaseIn)));
        engine::Handle<engine::ParticleSystem> trail(me->vfxSparkleTrail.Get());
        flight.OnStart([trail] {
            if (auto* t = trail.Get()) t->Play();
        });
        // The trail takes over the pictures' anchored position unchanged, so both rectangles need
        // the same parent and anchors to coincide.
        flight.OnUpdate([trail, h] {
            auto* t = trail.Get();
            auto* r = h.Get();
            auto* tr = t ? engine::RectTransform::Of(t->gameObject()) : nullptr;
            if (tr && r) tr->SetAnchoredPosition3D(r->anchoredPosition3D());
        });
        while (flight.IsActive() && !flight.IsComplete()) co_yield nullptr;
    } else {
        // Only the flight is left out; the landing below still runs and the queue goes on.
        engine::Log::Warning("GetReward: the navigation bar has no home button to fly to");
    }
    // 9. The landing.
    if (!(me = self.Get())) co_return;
    if (auto* trail = me->vfxSparkleTrail.Get()) trail->Stop();
    co_yield Yielders::GetSecondsWait(0.1f);
    if (!(me = self.Get())) co_return;
    if (auto* c = Controller()) {
        // Fetched again, since the pointer from before the flight may no longer be valid.
        if ((bar = c->GetInjectionInstance<UI_NavigationBar>())) bar->PlayVfxOnIndex(home);
    }
    me->PlaySfx(me->sfxSongHitNavBar);
    co_yield Yielders::GetSecondsWait(0.5f);
    // 10. The bar back where it was.
    if (auto* c = Controller()) {
        if (auto leave = c->LeaveOverlayViewPage(PageNames::kNavigationBar)) co_yield leave;
    }
}

}  // namespace Game
