// The bar's routines: the stage animation, the two-step song switch and the size fitting. Every
// wait is game time; the first two run on the bar (they stop when it is deactivated), the size
// fitting on the global routine host.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/PageNames.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/singletons/Yielders.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

namespace {

using QuillbeamGames::Yielders;

float Linear(float t) {
    return t;
}

}  // namespace

// Runs the whole passing of a stage as one coroutine, from the marker's step back to the pop-up of
// a cleared group. The object can go during a wait, so after each one the bar is looked up again
// through its handle and the routine ends if it has gone. The other parts may be missing as well:
// a step whose part is null is skipped while the timing stays the same.
engine::Block UI_ProgressBar::NodeAnimation(engine::Handle<UI_ProgressBar> self,
                                            engine::Handle<engine::Slider> slider,
                                            engine::Handle<engine::Animation> animation,
                                            engine::Handle<ViewSystem::ViewElement> node,
                                            bool sliderAnimation) {
    auto* me = self.Get();
    if (!me) co_return;
    me->m_animating = true;
    // 1. The marker steps back to the passed stage and holds still.
    auto* triObject = TriOf(node.Get());
    // Kept as handles, not raw pointers, because both are used again after several waits and the
    // marker also inside tween callbacks.
    engine::Handle<engine::RectTransform> tri(engine::RectTransform::Of(triObject));
    engine::Handle<engine::TweenAnimation> triTween(
        triObject ? triObject->GetComponent<engine::TweenAnimation>() : nullptr);
    if (auto* t = tri.Get()) {
        auto p = t->anchoredPosition3D();
        // The shift is relative to where the marker stands, while step 4 ends on an absolute x of
        // 0. A marker resting at 0 therefore goes to -80 and later travels the 80 units back.
        p.x -= 80;
        t->SetAnchoredPosition3D(p);
    }
    if (auto* tw = triTween.Get()) tw->Pause();
    co_yield Yielders::GetSecondsWait(0.8f);
    if (!(me = self.Get())) co_return;
    // 2. The background dims the page.
    if (auto* bg = me->animationBackground.Get()) {
        bg->gameObject()->SetActive(true);
        // Step 8 only deactivates the background and leaves its colour as the last fade set it.
        // Clearing the alpha here makes the next fade start from transparent again.
        auto c = bg->color();
        c.a = 0;
        bg->SetColor(c);
        // The fade lasts 0.7 s but the wait after it only 0.5 s, so the page is still dimming for
        // about 0.2 s when the stage turns passed.
        engine::FadeTo(*bg, kBackgroundAlpha, 0.7f);
    }
    co_yield Yielders::GetSecondsWait(0.5f);
    if (!(me = self.Get())) co_return;
    // 3. The stage turns passed.
    if (auto* a = animation.Get()) a->Play(kNodePassClip);
    me->PlaySfx(me->sfxProgressForward);
    if (auto* n = node.Get()) {
        n->ApplyOverrides(me->completeOverride);
        // Laid out in the same step as the overrides, so that the stage is not left with the
        // layout of its former look.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            engine::RectTransform::Of(ObjectOf(n)));
    }
    co_yield Yielders::GetSecondsWait(0.5f);
    if (!(me = self.Get())) co_return;
    // 4. The marker and the connector move on to the next stage.
    if (sliderAnimation) {
        if (auto* t = tri.Get()) {
            // The tween belongs to the manager and can outlive this routine, so its callbacks hold
            // the handle: with the marker gone the getter gives 0 and the setter does nothing.
            engine::TweenManager::Current()
                .To<float>([tri] { return tri.Get() ? tri.Get()->anchoredPosition3D().x : 0; },
                           [tri](const float& x) {
                               if (auto* r = tri.Get()) {
                                   auto p = r->anchoredPosition3D();
                                   p.x = x;
                                   r->SetAnchoredPosition3D(p);
                               }
                           },
                           0.0f, 0.7f)
                .SetEase(Linear)
                .SetTarget(t);
        }
        if (auto* s = slider.Get()) {
            // Same length and same linear ease as the marker's tween, which keeps the connector's
            // fill and the marker moving together.
            engine::TweenManager::Current()
                .To<float>([slider] { return slider.Get() ? slider.Get()->value() : 0; },
                           [slider](const float& v) {
                               if (auto* r = slider.Get()) r->SetValue(v);
                           },
                           1.0f, 0.7f)
                .SetEase(Linear)
                .SetTarget(s);
        }
        // Covers the 0.7 s of both tweens and leaves 0.15 s of rest. Without sliderAnimation
        // neither tween starts and this wait is left out.
        co_yield Yielders::GetSecondsWait(0.85f);
        if (!(me = self.Get())) co_return;
    }
    // 5. The marker moves again.
    if (auto* tw = triTween.Get()) tw->Play();
    // 6. The passed song as a prize.
    auto* song = me->lastSongData;
    // Without a last song there is no prize to show, and the routine goes straight on to step 8.
    if (song) {
        if (!song->cover()) {
            // The flag is shared with the callback because the load may report after this routine
            // has ended, when a local variable would no longer exist. The loop ends on the report
            // or on the cover's arrival, whichever is first, so a load that ends without a cover
            // still leads to the overlay.
            auto done = std::make_shared<bool>(false);
            song->LoadImage([done] { *done = true; });
            while (!*done && song && !song->cover()) {
                co_yield nullptr;
                if (!self.Get()) co_return;
            }
        }
        auto* library = me->Library();
        const std::string colour =
            library ? library->GetPackTypeTextColorHex(song->songPackType) : "FFFFFF";
        UI_GetReward::PrizeData prize;
        prize.iconTexture = song->cover();
        prize.rewardType = UI_GetReward::RewardType::Song;
        prize.songPackType = song->songPackType;
        prize.DisplayText = "<sprite=3>" + song->title + "<size=70%><color=#" + colour + "> (" +
                            SongSaveDataManager::GetSongTypeDisplayName(song->songPackType) +
                            ")</color></size>\n<size=60%><color=#C6C6C6>" + song->author +
                            "</color></size>";
        // 7. The overlay; its completion marks the song's reward as shown.
        auto closed = std::make_shared<bool>(false);
        // The song is captured as a plain pointer and must live until the overlay closes. Marking
        // it inside the callback means it is marked even if the bar has gone by then.
        UI_GetReward::Show({prize}, [closed, song] {
            song->SetSongShowed();
            *closed = true;
        });
        while (!*closed) {
            co_yield nullptr;
            if (!self.Get()) co_return;
        }
        me = self.Get();
    }
    // 8. The page comes back with the new next song.
    if (auto* bg = me->animationBackground.Get()) bg->gameObject()->SetActive(false);
    // Cleared before SwitchSong, so that call already finds the animation over.
    me->m_animating = false;
    me->SwitchSong();
    me->PlaySfx(me->sfxSwitchSong);
    // 9. A cleared group shows its pack's pop-up, once the prize overlay has gone: the overlay
    // drops what is shown while it is still leaving.
    auto* run = me->RunData();
    if (run && run->isShowSongPackCompleteNeedToShow) {
        while (Controller() && Controller()->IsOverPageLive(PageNames::kGetReward, true)) {
            co_yield nullptr;
            if (!(me = self.Get())) co_return;
        }
        // Cleared before the pop-up opens, so that one cleared group asks for it once.
        run->isShowSongPackCompleteNeedToShow = false;
        if (auto* pack = me->lastSongPackData) pack->ShowCompletePack([] {});
    }
}

// Puts the previous song back on the bar, starts the clip and swaps in the new song 0.4 s later.
// Both songs are plain pointers held over that wait, so they must outlive it.
engine::Block UI_ProgressBar::SwitchSongAnimation(engine::Handle<UI_ProgressBar> self,
                                                  RuntimeSongData* song,
                                                  RuntimeSongData* previous) {
    auto* me = self.Get();
    if (!me) co_return;
    me->ShowSong(previous);
    if (auto* animation = me->songAnimation.Get()) animation->Play(kSongSwitchClip);
    co_yield Yielders::GetSecondsWait(0.4f);
    if (!(me = self.Get())) co_return;
    me->ShowSong(song);
}

// Copies the width of `target` to `apply` and leaves the height alone. The one-frame wait lets a
// layout change made in the calling frame take effect before the width is read; if either object
// has gone by then, nothing is resized.
engine::Block UI_ProgressBar::DelayFitSize(engine::Handle<engine::RectTransform> target,
                                           engine::Handle<engine::RectTransform> apply) {
    co_yield nullptr;
    auto* t = target.Get();
    auto* a = apply.Get();
    if (!t || !a) co_return;
    a->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, t->rect().width);
}

}  // namespace Game
