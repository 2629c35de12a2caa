/*
 * Draws one prize cell and plays its bounce. RefreshView chooses between the coin and skin looks
 * from itemType and the draw system, so both must be set before it is called. PlayBounceAnim
 * builds one tween sequence for scale and glow, and a new bounce replaces the one before. Tween
 * callbacks hold a handle to the cell, so they do nothing once it is gone.
 */
#include "game/screens/UI_DrawItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioController.h"
#include "game/screens/ScreenParts.h"
#include "gamesystem/ApplicationController.h"

namespace Game {

void UI_DrawItem::FindParts() {
    auto* root = gameObject();
    FindPart(root, "Soda", overrideSoda);
    FindPart(root, "Skin", overrideSkin);
    FindPart(root, "Soda/Count", sodaCountText);
    FindPart(root, "Skin/Icon", skinIcon);
    FindPart(root, "Skin/Body", icon_body);
    FindPart(root, "Skin/Board", icon_board);
    FindPart(root, "Drawed", drawedCover);
    FindPart(root, "Glow", glow);
    FindPart(root, "Preview", previewBtn);
}

void UI_DrawItem::Awake() {
    FindParts();
}

bool UI_DrawItem::isDrawed() const {
    // Without a draw system the prize counts as not drawn, and the cover stays off.
    return luckyDrawSystem && luckyDrawSystem->IsPrizeDrawed(itemType);
}

void UI_DrawItem::SetGlowAlpha(float alpha) {
    if (auto* g = glow.Get()) {
        auto c = g->color();
        c.a = alpha;
        g->SetColor(c);
    }
}

void UI_DrawItem::ResetAnimState() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    SetGlowAlpha(0.0f);
}

void UI_DrawItem::StopAnim() {
    sequence.Kill();
}

void UI_DrawItem::PlayBounceAnim(float punchPower, float time, bool loop, float intervalTime,
                                 bool isHit, bool soundOn) {
    // The old bounce is killed before the new one is built, so two sequences never drive the same
    // scale and glow.
    StopAnim();
    auto& tweens = engine::TweenManager::Current();
    engine::Handle<UI_DrawItem> self(this);
    sequence = tweens.CreateSequence();
    // A count of -1 repeats without end.
    sequence.SetLoops(loop ? -1 : 1);
    // Starting from scale 1 and glow 0 keeps a bounce that was cut short from leaving its scale in
    // the new punch.
    sequence.OnStart([self] {
        if (auto* me = self.Get()) me->ResetAnimState();
    });
    sequence.Join(engine::PunchScale(*transform(), {punchPower, punchPower, punchPower}, time,
                                     kPunchVibrato, 1.0f));
    if (isHit) {
        sequence.Join(tweens.Value(0.0f, 1.0f, kHitGlowTime, [self](float a) {
            if (auto* me = self.Get()) me->SetGlowAlpha(a);
        }));
    } else {
        // The flash fades over the same time as the punch, so both end together.
        sequence.Join(tweens.Value(1.0f, 0.0f, time, [self](float a) {
            if (auto* me = self.Get()) me->SetGlowAlpha(a);
        }));
        // Only the flash resets the cell when killed. A hit has no such step, so its glow stays
        // lit after the bounce until a later reset, such as the one in RefreshView.
        sequence.OnKill([self] {
            if (auto* me = self.Get()) me->ResetAnimState();
        });
    }
    // The sound is started here and not inside the sequence, so a looping bounce plays it once per
    // call and not once per loop.
    if (soundOn) {
        const auto& clip = isHit ? sfxBeepHit : sfxBeep;
        auto* audio = audioController;
        if (!audio) {
            auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
            audio = app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
        }
        if (audio && clip) audio->PlaySFX(clip, AudioController::AudioOutput::Sfx);
    }
    // The rest belongs to the sequence and is repeated with it: a flash with time 0.5 and
    // intervalTime 0.3 starts a new punch every 0.8 s.
    sequence.AppendInterval(intervalTime);
    sequence.Play();
}

void UI_DrawItem::RefreshView() {
    const bool skin = LuckyDrawSystem::IsSkinPrize(itemType);
    if (auto* o = overrideSoda.Get()) o->SetActive(!skin);
    if (auto* o = overrideSkin.Get()) o->SetActive(skin);
    LuckyDrawSystem::PrizeViewInfo info;
    // With no system the info stays empty, and the coin amount below comes from the static
    // CoinAmount instead.
    if (luckyDrawSystem) info = luckyDrawSystem->GetPrizeViewInfo(itemType);
    if (!skin) {
        const int32_t amount =
            info.coin ? info.coin->second : LuckyDrawSystem::CoinAmount(itemType);
        if (auto* t = sodaCountText.Get()) t->SetText("x " + std::to_string(amount));
    } else {
        if (auto* icon = skinIcon.Get()) {
            icon->m_sprite = info.skinSprite;
            // No skin of the kind today: the cell shows the skin look without a picture.
            icon->gameObject()->SetActive(!info.skinSprite.empty());
        }
        // At most one of the two marks is on, since itemType holds a single prize.
        if (auto* o = icon_body.Get()) o->SetActive(itemType == Prize::Skin_Body);
        if (auto* o = icon_board.Get()) o->SetActive(itemType == Prize::Skin_Board);
    }
    if (auto* cover = drawedCover.Get()) cover->SetActive(isDrawed());
    ResetAnimState();
}

}  // namespace Game
