/*
 * Draws one song row and turns its button presses into preview, play and unlock. Awake finds the
 * parts, Start resolves the injected systems and wires the buttons, and RefreshView redraws the
 * row from songData, which has to be set before it. Covers, audio and unlocks answer later through
 * callbacks; WhileHolding drops an answer if the row has moved on to another song. Play and both
 * unlocks meet in OnPlayClick, while a preview changes the row's look through PreviewViewState.
 */
#include "game/screens/UI_SongItem.h"

#include <cmath>
#include <type_traits>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/localization/Localize.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/FontMatCorrector.h"
#include "game/screens/LocalizeExtensions.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongBadge.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/utilitys/TweenEase.h"
#include "viewsystem/ViewElement.h"

namespace Game {

SongSaveDataManager* UI_SongItem::s_library = nullptr;

namespace {

using QuillbeamGames::EaseStyle;
using QuillbeamGames::EaseUtility::TweenEase;

// These helpers skip an empty handle, so a row whose layout lacks a part still draws the rest.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void SetGradient(const engine::Handle<QuillbeamGames::Gradient>& gradient,
                 const QuillbeamGames::Gradient::ColorPair& pair) {
    if (auto* g = gradient.Get()) g->SetColorPair(pair);
}

}  // namespace

// The library is shared by all rows and kept after the first successful lookup. A failed lookup is
// not remembered, so a row drawn before the application controller exists can try again later.
SongSaveDataManager* UI_SongItem::Library() {
    if (!s_library) {
        auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
        if (app) s_library = app->GetAssetLifeCycle<SongSaveDataManager>();
    }
    return s_library;
}

namespace {

// A part set beforehand is kept, and a path that does not exist leaves the handle as it is.
// Objects and transforms are taken directly; other types are fetched as components of the object
// found.
template <class T>
void FindPart(engine::Handle<T>& part, engine::Transform* root, const char* path) {
    if (part.Get()) return;
    auto* t = root->Find(path);
    if (!t) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        part.Reset(t->gameObject());
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        part.Reset(t);
    } else {
        part.Reset(t->gameObject()->template GetComponent<T>());
    }
}

ViewSystem::ViewElementPropertyOverrideData Active(const char* path, bool active) {
    ViewSystem::ViewElementPropertyOverrideData d;
    d.targetTransformPath = path;
    d.targetComponentType = "GameObject";
    d.targetPropertyName = "m_IsActive";
    d.Value.s_Type = ViewSystem::PropertyOverride::S_Type::_bool;
    d.Value.StringValue = active ? "True" : "False";
    return d;
}

}  // namespace

void UI_SongItem::FindParts() {
    auto* self = transform();
    FindPart(root, self, "Root");
    FindPart(loading, self, "Root/Loading");
    FindPart(cover, self, "Root/Cover");
    FindPart(title, self, "Root/Unlocked/Title");
    FindPart(author, self, "Root/Unlocked/Author");
    FindPart(titleLocked, self, "Root/Locked/TitleLocked");
    FindPart(authorLocked, self, "Root/Locked/AuthorLocked");
    FindPart(score, self, "Root/Score");
    FindPart(coinBtnText, self, "Root/Locked/UnlockCoin/Text");
    FindPart(hardTypeText, self, "Root/HardType/Text");
    FindPart(fullComboImg, self, "Root/FullCombo");
    FindPart(fullScoreImg, self, "Root/FullScore");
    FindPart(isNew, self, "Root/New");
    FindPart(badge, self, "Root/Badge");
    FindPart(playBtn, self, "Root/Unlocked/Play");
    FindPart(previewBtn, self, "Root/Preview");
    FindPart(unlockBtn, self, "Root/Locked/UnlockAd");
    FindPart(unlockCoinBtn, self, "Root/Locked/UnlockCoin");
    FindPart(vfxBarFlash, self, "Root/Flash");
    FindPart(bgGradient, self, "Root/BG");
    FindPart(hardTypeTipGradient, self, "Root/HardType");
    FindPart(hardTypeTextBG, self, "Root/HardType/BG");
    FindPart(badgeBg, self, "Root/Badge");
    FindPart(badgeText, self, "Root/Badge/Text");
    // Default looks are made only when neither was configured. Each look switches both branches:
    // the locked one sets Root/Unlocked to False and Root/Locked to True, so going from one look
    // to the other does not leave both showing.
    if (overrideSetting_unlock.values.empty() && overrideSetting_locked.values.empty()) {
        for (bool unlocked : {true, false}) {
            auto& look = unlocked ? overrideSetting_unlock : overrideSetting_locked;
            look.Add(Active("Root/Unlocked", unlocked));
            look.Add(Active("Root/Locked", !unlocked));
        }
    }
}

void UI_SongItem::Awake() {
    ViewElementLifeCycle::Awake();
    FindParts();
}

void UI_SongItem::Start() {
    if (auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance)
        app->ResolveInjection(this);
    BindButtons();
}

void UI_SongItem::BindButtons() {
    // The guard matters most for the OnPackUnlock subscription at the end, which a second call
    // would add again; the button listeners are cleared before binding anyway.
    if (m_wired) return;
    m_wired = true;
    engine::Handle<UI_SongItem> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, void (UI_SongItem::*action)()) {
        auto* b = button.Get();
        if (!b) return;
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self, action] {
            if (auto* me = self.Get()) (me->*action)();
        });
    };
    bind(previewBtn, &UI_SongItem::OnPreviewClick);
    bind(playBtn, &UI_SongItem::OnPlayClick);
    bind(unlockBtn, &UI_SongItem::OnUnlockClick);
    bind(unlockCoinBtn, &UI_SongItem::OnUnlockCoinClick);
    // Rows stay subscribed for their whole life, pooled or not; a destroyed row hears nothing.
    RuntimePackData::OnPackUnlock.Add([self] {
        if (auto* me = self.Get(); me && me->songData) me->RefreshView();
    });
}

void UI_SongItem::RefreshView() {
    if (!songData) {
        engine::Log::Error("No song Data");
        return;
    }
    if (auto* element = viewElement()) {
        const bool unlocked = songData->IsSongAvailableOnList() || ignoreUnlockChecking;
        element->ApplyOverrides(unlocked ? overrideSetting_unlock : overrideSetting_locked);
    }
    SetLabel(title, songData->title);
    SetLabel(titleLocked, songData->title);
    SetLabel(author, songData->author);
    SetLabel(authorLocked, songData->author);
    // Rounded up before it is shown and tested, so the label and the full-score mark agree:
    // 99999.2 becomes 100000 and earns the mark, while exactly 99999 does not.
    const auto best = static_cast<int64_t>(std::ceil(songData->Score()));
    SetLabel(score, std::to_string(best));
    SetActive(fullComboImg, songData->isFullCombo);
    SetActive(fullScoreImg, best > 99999);
    SetActive(isNew, songData->IsNew());
    RefreshCover();
    RefreshHardTypeColor();
    const int32_t price = songData->UnlockRequireCoin();
    std::string priceText = std::string("<sprite=0>") + std::to_string(price);
    // Without a currency system the price counts as too high and gets the colour.
    if (!currencySystem || !currencySystem->VerifyCurrencyEnough(Currency::Type::Coin, price))
        priceText = std::string(kShortOfCoinsColor) + priceText + "</color>";
    SetLabel(coinBtnText, priceText);
    // Both buttons are switched on whatever the song's state; under the default paths they sit
    // below Root/Locked, so the look applied above decides whether they are seen.
    if (auto* b = unlockBtn.Get()) b->gameObject()->SetActive(true);
    if (auto* b = unlockCoinBtn.Get()) b->gameObject()->SetActive(true);
    SetBadge();
}

// With no cover yet, this shows the loading mark, asks for the image and is called again from the
// callback, where a loaded cover takes the first branch. The image is hidden through its alpha, so
// a row reused for another song does not show the old cover meanwhile, and the first branch has to
// set the alpha back to 1.
void UI_SongItem::RefreshCover() {
    if (!songData) return;
    auto* image = cover.Get();
    if (songData->HasCover()) {
        if (image) {
            // Covers reach the raw image through the resources table under their path.
            if (!engine::Resources::Load(songData->coverPath))
                engine::Resources::Register(songData->coverPath, songData->cover());
            image->SetTexture(songData->coverPath);
            auto c = image->color();
            c.a = 1.0f;
            image->SetColor(c);
        }
        SetActive(loading, false);
        return;
    }
    if (image) {
        auto c = image->color();
        c.a = 0.0f;
        image->SetColor(c);
    }
    SetActive(loading, true);
    songData->LoadImage(WhileHolding(songData, &UI_SongItem::RefreshCover));
}

void UI_SongItem::RefreshHardTypeColor() {
    auto* library = Library();
    if (!songData || !library) return;
    const SongPackType type = songData->songPackType;
    const auto pair = library->GetSongListPackTypeGradientColor(type);
    SetGradient(hardTypeTipGradient, pair);
    if (auto* bg = hardTypeTextBG.Get()) bg->SetColor(pair.Vertext1);
    if (auto* label = hardTypeText.Get())
        label->SetText(FontMatCorrector::GetPrefix(*label) +
                       SongSaveDataManager::GetSongTypeDisplayName(type));
    // Kept for PreviewViewState, which runs later from an audio callback. The row's own background
    // is not touched here, so a redraw during a preview does not end its look.
    bgGradient_PreviewSong = library->GetPreviewSongListPackTypeGradientColor(type);
}

void UI_SongItem::SetBadge() {
    const SongBadge* found = songData ? songData->songBadge() : nullptr;
    if (!found) {
        SetActive(badge, false);
        return;
    }
    SetActive(badge, true);
    if (auto* label = badgeText.Get()) LocalizeExtensions::SetText(label, found->DisplayText());
    if (auto* bg = badgeBg.Get()) bg->SetColor(found->BadgeColor());
}

engine::CanvasGroup* UI_SongItem::Group() {
    auto* group = GetComponent<engine::CanvasGroup>();
    return group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
}

// Drops a running animation without finishing it, then builds a sequence that waits for the delay
// and runs fade and slide together. With a delay of 0.2, both start at 0.2 seconds and end
// showAnimTime later, so rows given rising delays come in one after another.
void UI_SongItem::ShowAnim(float delay) {
    ShowAnimSequence.Kill(false);
    auto& tweens = engine::TweenManager::Current();
    engine::Handle<engine::CanvasGroup> group(Group());
    engine::Handle<UI_SongItem> self(this);
    auto fade =
        tweens
            .Value(showAnimAlpha, 1.0f, showAnimTime,
                   [group](float a) {
                       if (auto* g = group.Get()) g->SetAlpha(a);
                   })
            .SetEase(TweenEase(EaseStyle::CubicEaseOut))
            .OnStart([self] {
                // Runs when the fade starts, not when ShowAnim is called, so the flash and the
                // sound wait out the delay too.
                auto* me = self.Get();
                if (!me) return;
                if (auto* vfx = me->vfxBarFlash.Get()) vfx->Play();
                if (me->audioController)
                    me->audioController->PlaySFX(me->sfxShow, AudioController::AudioOutput::Sfx);
            });
    ShowAnimSequence = tweens.CreateSequence();
    ShowAnimSequence.AppendInterval(delay);
    ShowAnimSequence.Append(fade);
    if (auto* r = root.Get()) {
        // The shift is applied at once, so the row already stands at showAnimShiftX during the
        // delay. Only x changes, and it ends at 0.
        auto position = r->localPosition();
        position.x = showAnimShiftX;
        r->SetLocalPosition(position);
        position.x = 0;
        ShowAnimSequence.Join(engine::LocalMoveTo(*r, position, showAnimTime)
                                  .SetEase(TweenEase(EaseStyle::CubicEaseOut)));
    }
    ShowAnimSequence.SetTarget(this);
}

void UI_SongItem::PreviewViewState(bool isPreview) {
    // Ends an earlier bounce first, so two do not run on the same cover; its kill handler sets the
    // scale back to one. The loop count of -1 makes the bounce endless: the cover grows from 1.1
    // to 1.2 in half a second, jumps back and starts again until it is killed.
    CDAnimBounce.Kill(false);
    if (!isPreview) {
        SetGradient(bgGradient, bgGradient_Defalt);
        return;
    }
    if (auto* vfx = vfxBarFlash.Get()) vfx->Play();
    SetGradient(bgGradient, bgGradient_PreviewSong);
    auto* image = cover.Get();
    if (!image) return;
    engine::Handle<engine::Transform> coverTransform(image->transform());
    CDAnimBounce = engine::ScaleTo(*image->transform(), 1.2f, 0.5f)
                       .From(engine::Vector3{1.1f, 1.1f, 1.1f})
                       .SetEase(TweenEase(EaseStyle::CubicEaseOut))
                       .SetLoops(-1, engine::LoopType::Restart)
                       .OnKill([coverTransform] {
                           if (auto* t = coverTransform.Get())
                               t->SetLocalScale(engine::Vector3::One());
                       });
}

// The action runs only if the row still exists and holds the same song pointer: an answer for song
// A is dropped once the row holds song B. The captured song pointer is only compared, not
// followed.
std::function<void()> UI_SongItem::WhileHolding(RuntimeSongData* song,
                                                void (UI_SongItem::*action)()) {
    engine::Handle<UI_SongItem> self(this);
    return [self, song, action] {
        auto* me = self.Get();
        if (me && me->songData == song) (me->*action)();
    };
}

// Also the callback of both unlock methods, so an unlock leads straight into a run without a
// second press.
void UI_SongItem::OnPlayClick() {
    if (!songData) return;
    if (mainGamePlayData) mainGamePlayData->StartBattle(songData, false);
    songData->SetUsed();
}

void UI_SongItem::OnPreviewClick() {
    if (!songData) return;
    if (!songData->HasSong()) {
        // The preview starts once the audio is in, unless the row holds another song by then.
        songData->LoadSong(WhileHolding(songData, &UI_SongItem::OnPreviewClick));
        return;
    }
    // Comes before the redraw at the end, so the row shows what this changes. Without an audio
    // controller nothing plays, but both steps still happen.
    songData->SetUsed();
    engine::Handle<UI_SongItem> self(this);
    if (audioController) {
        audioController->PreviewMusic(
            songData->song(), songData->previewTime,
            [self] {
                if (auto* me = self.Get()) me->PreviewViewState(true);
            },
            [self] {
                if (auto* me = self.Get()) me->PreviewViewState(false);
            });
    }
    RefreshView();
}

void UI_SongItem::OnUnlockCoinClick() {
    if (!songData) return;
    songData->UnlockByCoin(WhileHolding(songData, &UI_SongItem::OnPlayClick));
}

void UI_SongItem::OnUnlockClick() {
    if (!songData) return;
    songData->UnlockByAd(WhileHolding(songData, &UI_SongItem::OnPlayClick));
}

void UI_SongItem::OnStartLeave() {
    ViewElementLifeCycle::OnStartLeave();
    // Resets the background as the row leaves, without waiting for the preview to report its end.
    SetGradient(bgGradient, bgGradient_Defalt);
}

}  // namespace Game
