/*
 * Plays the result page after a song: it reveals the result step by step, pays its coins and may
 * offer to double them. OnStartShow starts two coroutines, the reveal and a colour loop for the
 * labels; the reveal copies the run's last result and works out currentCoinCount, which the
 * payments then use. Each result has a number, and m_shownResult, m_paidResult and m_doubledResult
 * remember it, so that a page shown again does not pay or double the same result twice.
 * OnBeforeLeave stops the reveal and pays what it had not reached. Payments go through Pay.
 */
#include "game/screens/UI_ResultInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "game/PageNames.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIManager.h"
#include "game/screens/UI_AdLimitDoubleBtn.h"
#include "game/screens/UI_CurrencyBar.h"
#include "game/screens/UI_TopBar.h"
#include "game/services/VIPManager.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/JuicyText.h"
#include "utility/components/PerlinShaker.h"
#include "utility/components/globaltimer/GlobalTimer.h"
#include "utility/components/palette/Gradient.h"
#include "utility/singletons/Yielders.h"
#include "utility/utilitys/EaseImplement.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"

namespace Game {

using QuillbeamGames::GameSystem::ApplicationController;

namespace {

// These hold no placeholder: the sprite tag is joined after the number here, and before it with
// kDoubleFormat.
constexpr const char* kCoinFormat = "<voffset=5><size=65%><sprite=0></size></voffset>";
constexpr const char* kDoubleFormat = "<voffset=7><size=80%><sprite=0></size></voffset>";

// The coordinator's controller is preferred and the application's is the fallback. With neither
// the result is null, which the callers test.
AudioController* Audio() {
    auto* manager = UIManager::Current();
    if (manager && manager->audioController) return manager->audioController;
    auto* app = ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

// Null until the view controller is ready, so the bar is looked up at each use and not kept.
UI_TopBar* TopBar() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    return c && c->IsReady() ? c->GetInjectionInstance<UI_TopBar>() : nullptr;
}

// The centre of an object's drawn rectangle, in screen pixels (the flyers' space).
engine::Vector3 ScreenCentre(const engine::GameObject* o) {
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    // An object without a RectTransform gives the default vector, so its flyers still have a point
    // to start from.
    if (!rect) return {};
    const engine::Rect r = engine::UILayout::ScreenRectOf(*rect);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f};
}

// `count` coin flyers from the centre of `source` to the top bar's coin counter (none without
// the coordinator, the counter or the source).
void FlyCoins(const engine::GameObject* source, int32_t count) {
    auto* manager = UIManager::Current();
    auto* bar = TopBar();
    auto* counter = bar ? bar->currencyBar.Get() : nullptr;
    if (!manager || !counter || !source) return;
    const auto from = ScreenCentre(source);
    const auto to = ScreenCentre(counter->gameObject());
    // The flyers are only the picture of a payment; the coins themselves go through Pay, so a page
    // without a counter loses none of them.
    for (int32_t i = 0; i < count; ++i) manager->SpawnSoda(from, to);
}

// Hue wraps, so 1.25 counts as 0.25. With s = 0.2 and v = 1 that is 0.25 x 6 = 1.5: sector 1, f =
// 0.5, p = 0.8, q = 0.9, and the colour is (0.9, 1, 0.8).
engine::Color Hsv(float h, float s, float v) {
    h = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to a full 1 after wrapping and give sector 6; the remainder
    // folds it back to sector 0.
    const int i = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// A coin-double button active in the scene (the result page's own side column first), or none.
UI_AdLimitDoubleBtn* ActiveCoinDoubleButton() {
    auto* c = ViewSystem::ViewController::Instance.Get();
    auto* side = c ? c->GetViewPageElementByName(PageNames::kResult, "HomeSideBtns") : nullptr;
    auto* o = side ? side->gameObject()->Find(UI_AdLimitDoubleBtn::kObjectName) : nullptr;
    auto* own = o ? o->GetComponent<UI_AdLimitDoubleBtn>() : nullptr;
    if (own && own->gameObject()->activeInHierarchy()) return own;
    auto* engine = engine::Engine::TryCurrent();
    return engine ? engine->FindObjectOfType<UI_AdLimitDoubleBtn>() : nullptr;
}

// The number sets the coin factor in CalculateCoins. A custom song counts as 3 whatever pack type
// it carries, and a missing song as 0.
int32_t PackTypeOf(const RuntimeSongData* song) {
    if (!song) return 0;
    if (song->isCustomSong) return 3;
    return static_cast<int32_t>(song->songPackType);
}

}  // namespace

// Example: a score of 45000 gives 5, a hit rate of 0.83 gives 9, and with 12 collected coins and
// no full combo the sum is 26. Pack type 1 has the factor 1.5, so the page pays 39; a full combo
// would make it 36 x 1.5 = 54.
UI_ResultInfo::Coins UI_ResultInfo::CalculateCoins(const GameResultInfo& result,
                                                   int32_t songPackType) {
    Coins c;
    // Rounded up, so a score of 1 already counts as one. Step 7 of the reveal uses the same number
    // for its experience flyers.
    c.scoreFlyers = static_cast<int32_t>(std::ceil(static_cast<double>(result.score) / 10000.0));
    // Single precision, as the hit rate is kept: 0.1f x 10 rounds to exactly 1 (one coin), where
    // the double product of 0.1f would lie above 1 and give two. The rate counts up to 1 (10
    // coins): path notes outside the combo raise it past 1, and the page shows it as 100%.
    const float tenths = std::min(result.hitRate, 1.0f) * 10.0f;
    const int32_t sum = result.currency.amount + static_cast<int32_t>(std::ceil(tenths)) +
                        c.scoreFlyers + (result.isFullCombo ? 10 : 0);
    // Pack types 0, 1, 2 and 3 give 1, 1.5, 2 and 2.5. The product is rounded up too: 25 x 1.5 =
    // 37.5 pays 38.
    const float factor = static_cast<float>(songPackType) * 0.5f + 1.0f;
    c.coins = static_cast<int32_t>(std::ceil(factor * static_cast<float>(sum)));
    return c;
}

// A rate of 0.8567 reads "85.67%". A full combo reads "100%" without decimals, whatever the stored
// rate is.
std::string UI_ResultInfo::HitRateText(float hitRate, bool isFullCombo) {
    if (isFullCombo) return "100%";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(hitRate) * 100.0);
    return text;
}

// Run data assigned to the page comes before the application's. The result can be null, and the
// callers check for that.
MainGamePlayData* UI_ResultInfo::RunData() const {
    if (mainGamePlayData) return mainGamePlayData;
    auto* app = ApplicationController::Instance;
    return app ? app->GetGameplayData<MainGamePlayData>() : nullptr;
}

// The paths follow the object names under the page, so renaming an object there needs the same
// change here.
void UI_ResultInfo::FindParts() {
    auto* root = gameObject();
    FindPart(root, "SongTitle", songTitleText);
    FindPart(root, "SongCover", songCover);
    FindPart(root, "SongType", songTypeDifficaultytext);
    FindPart(root, "Coins", sodaAmountText);
    FindPart(root, "HitRate", comboRateSlider);
    FindPart(root, "HitRate/Bar/Fill", slideImg);
    FindPart(root, "HitRate/Text", comboRateText);
    FindPart(root, "Score", scoreText);
    FindPart(root, "FullCombo", fullComboSign);
    FindPart(root, "Flawless", perfectSign);
    FindPart(root, "NewBest", newHighScoreHint);
    FindPart(root, "Leave", btnLeave);
    FindPart(root, "Replay", btnReplay);
    FindPart(root, "Double", btnDoubleReward);
    FindPart(root, "Double/Value", doubleRewardValueText);
    FindPart(root, "Double/Label", doubleRewardDesText);
    FindPart(root, "SlideSound", slideSfxSrc);
}

void UI_ResultInfo::Awake() {
    ViewElementLifeCycle::Awake();
    // The parts come first because BindButtons reads the button handles that FindParts fills.
    FindParts();
    BindButtons();
}

// Old listeners are removed first, so binding again does not make one click act twice; this also
// drops listeners added elsewhere before. The callbacks hold a handle because a button may call
// them when the page has gone.
void UI_ResultInfo::BindButtons() {
    engine::Handle<UI_ResultInfo> self(this);
    if (auto* b = btnLeave.Get()) {
        b->onClick().RemoveAllListeners();
        // Leave does not close the page itself; it tells the run data that the result page has
        // ended.
        b->onClick().AddListener([self] {
            if (auto* me = self.Get())
                if (auto* run = me->RunData()) run->MarkResultPageEnd();
        });
    }
    if (auto* b = btnReplay.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (auto* me = self.Get())
                if (auto* run = me->RunData()) run->OnReplay();
        });
    }
    if (auto* b = btnDoubleReward.Get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (auto* me = self.Get()) me->DoDoubleReward();
        });
    }
}

void UI_ResultInfo::OnStartShow() {
    ViewElementLifeCycle::OnStartShow();
    if (auto* label = doubleRewardDesText.Get()) {
        if (auto* localize = label->gameObject()->GetComponent<engine::Localize>())
            localize->SetTerm("Result/DoubleRewardFree");
    }
    // Hidden until step 2 of the reveal knows whether this result is a new best.
    if (auto* hint = newHighScoreHint.Get()) hint->SetActive(false);
    // A page shown again may still have both routines running. Two reveals would write to the same
    // labels, and two colour loops would advance scrollTimer twice a frame.
    if (m_reveal) StopCoroutine(m_reveal);
    if (m_hue) StopCoroutine(m_hue);
    engine::Handle<UI_ResultInfo> self(this);
    m_reveal = StartCoroutine(RevealRoutine(self));
    m_hue = StartCoroutine(HueRoutine(self));
}

void UI_ResultInfo::OnBeforeLeave() {
    ViewElementLifeCycle::OnBeforeLeave();
    // The colour loop is not stopped here; it sees the cleared flag when it next resumes and ends
    // itself.
    isHueScroll = false;
    // The run data may close the page before its reveal has paid (a song picked, a quick
    // leave): the reveal stops, and a result whose coins are still owed is paid now, once.
    if (m_reveal) StopCoroutine(m_reveal);
    m_reveal = nullptr;
    // The reveal sets m_shownResult and currentCoinCount with no wait between them, so the amount
    // belongs to the result named here. A negative m_shownResult means that no result has been
    // shown yet.
    if (m_shownResult >= 0 && m_paidResult != m_shownResult) {
        m_paidResult = m_shownResult;
        Pay(currentCoinCount, "Result_Coin");
    }
}

void UI_ResultInfo::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* audio = Audio(); audio && clip)
        audio->PlaySFX(clip, AudioController::AudioOutput::Sfx);
}

void UI_ResultInfo::Shake(const engine::Vector3& magnitude, float seconds) {
    QuillbeamGames::PerlinShaker::ShakePosition(transform(), magnitude, seconds, 50, true, true,
                                                QuillbeamGames::EaseStyle::QuadEaseOut);
}

// The payment is recorded even when there is no run data to credit it to. The reveal empties the
// list at the first showing of a result, so the list covers the current one.
void UI_ResultInfo::Pay(int32_t amount, const std::string& reason) {
    m_payments.push_back({amount, reason});
    if (auto* run = RunData()) run->AddCurrency(amount, reason);
}

void UI_ResultInfo::SetSlide(float value) {
    // The slider moves its drawn part ("Bar"), which carries the flickering fill.
    if (auto* s = comboRateSlider.Get()) s->SetValue(value);
}

// A button with a ViewElement is shown through it, any other by its active flag. HideButton makes
// the same choice, so a button comes back the way it went.
void UI_ResultInfo::ShowButton(engine::Button* button) {
    if (!button) return;
    if (auto* e = button->gameObject()->GetComponent<ViewSystem::ViewElement>())
        e->OnShow(true);
    else
        button->gameObject()->SetActive(true);
}

void UI_ResultInfo::HideButton(engine::Button* button) {
    if (!button) return;
    if (auto* e = button->gameObject()->GetComponent<ViewSystem::ViewElement>())
        e->OnLeave(false, true);
    else
        button->gameObject()->SetActive(false);
}

// Reads m_result and currentCoinCount, so both must be set before the call. A custom song decides
// the event name even after a battle run, and its event carries neither SongId nor PackID.
void UI_ResultInfo::LogResultEvent(int32_t songPackType) const {
    const RuntimeSongData* song = m_result.songData;
    auto* run = RunData();
    const bool custom = song && song->isCustomSong;
    const std::string name = custom                           ? "CustomSong_Result"
                             : (run && run->IsLastPlayBattle) ? "Battle_Result"
                                                              : "SongList_Result";
    AnalyticsManager::Parameters p;
    if (!custom) p.emplace_back("SongId", song ? song->id : std::string());
    p.emplace_back("SongName", song ? song->title : std::string());
    p.emplace_back("SongType", songPackType);
    if (!custom) {
        p.emplace_back("PackID", song && song->runtimeParantPack ? song->runtimeParantPack->id
                                                                 : std::string());
    }
    p.emplace_back("Progress", m_result.playTimeCompleteProgress);
    p.emplace_back("Score", m_result.score);
    p.emplace_back("HitRate", m_result.hitRate);
    p.emplace_back("IsFullCombo", m_result.isFullCombo);
    p.emplace_back("Currency", currentCoinCount);
    AnalyticsManager::LogCustomEvent(name, p);
}

// Pays the result's coins a second time after a rewarded ad. The click only starts the ad;
// payment, flyers and the hiding of the button happen in its answer.
void UI_ResultInfo::DoDoubleReward() {
    // Offered only by the reveal, and once per result.
    if (m_isDoubled || !IsDoubleAvailable || m_doubledResult == m_shownResult) return;
    engine::Handle<UI_ResultInfo> self(this);
    VIPManager::TryShowRewardedAds(
        [self](AdFactory::RewardResult answer) {
            auto* me = self.Get();
            // Checked again because time has passed since the click: the page may have gone, the
            // ad may not have succeeded, or another answer may already have doubled the coins.
            if (!me || answer != AdFactory::RewardResult::Success || me->m_isDoubled) return;
            auto* manager = UIManager::Current();
            if (manager) manager->PlayGetRewardSFX();
            if (auto* b = me->btnDoubleReward.Get()) FlyCoins(b->gameObject(), 40);
            // Pays the single amount again and not twice the amount, since the first payment has
            // been made: 39 coins become 78 in total.
            me->Pay(me->currentCoinCount, "Reward_Result_Double");
            // Two marks are needed: m_isDoubled closes the present offer and is reset by the next
            // one, while m_doubledResult keeps this result from being offered again when the page
            // returns.
            me->m_isDoubled = true;
            me->m_doubledResult = me->m_shownResult;
            if (auto* b = me->btnDoubleReward.Get()) {
                if (auto* e = b->gameObject()->GetComponent<ViewSystem::ViewElement>())
                    e->OnLeave(false, false);
            }
            if (manager) manager->PlayGetRewardSFX();
        },
        "", "Reward_Result_Double");
}

engine::Block UI_ResultInfo::HueRoutine(engine::Handle<UI_ResultInfo> self) {
    if (auto* me = self.Get()) me->isHueScroll = true;
    while (true) {
        auto* me = self.Get();
        if (!me || !me->isHueScroll) co_return;
        me->scrollTimer += QuillbeamGames::GlobalTimer::deltaTime() * me->scrollHueSpeed;
        // Taking off 1 instead of setting 0 keeps the remainder, so the hue runs on without a
        // jump: 1.02 becomes 0.02. The timer is a member, so the next showing goes on from the
        // last hue.
        if (me->scrollTimer > 1) me->scrollTimer -= 1;
        me->scrollHueColor = Hsv(me->scrollTimer, 0.2f, 1.0f);
        for (auto* label :
             {me->scoreText.Get(), me->comboRateText.Get(), me->sodaAmountText.Get()}) {
            if (!label) continue;
            if (auto* g = label->gameObject()->GetComponent<QuillbeamGames::Gradient>())
                g->SetVertex1(me->scrollHueColor);
        }
        co_yield nullptr;
    }
}

// The sign appears after 0.3 s, and the shake and the sound follow 0.5 s later. The reveal starts
// this routine without awaiting it and pauses 0.7 s, so it moves on about 0.1 s before the shake.
engine::Block UI_ResultInfo::SignRoutine(engine::Handle<UI_ResultInfo> self,
                                         engine::Handle<engine::GameObject> sign) {
    co_yield QuillbeamGames::Yielders::GetSecondsWait(0.3f);
    if (auto* s = sign.Get()) s->SetActive(true);
    co_yield QuillbeamGames::Yielders::GetSecondsWait(0.5f);
    auto* me = self.Get();
    if (!me) co_return;
    me->Shake(me->shakeHeavyMagnetude, 1.0f);
    me->PlaySfx(me->fullComboSfx);
}

// Walks through the page in eleven steps, each after the waits of the one before. `me` holds only
// until the next wait, so it is read again from the handle afterwards, and the routine ends if the
// page has gone. Values needed over several steps, such as the result's number and firstShow, are
// locals.
engine::Block UI_ResultInfo::RevealRoutine(engine::Handle<UI_ResultInfo> self) {
    using QuillbeamGames::Yielders;
    auto* me = self.Get();
    if (!me) co_return;
    auto* run = me->RunData();
    me->m_revealDone = false;
    // Until step 9 decides, nothing of an earlier result may be doubled from this page.
    me->IsDoubleAvailable = false;
    // The buttons return in steps 9 to 11, so neither leaving nor replaying can be clicked before
    // step 3 has paid.
    me->HideButton(me->btnLeave.Get());
    me->HideButton(me->btnReplay.Get());
    me->HideButton(me->btnDoubleReward.Get());

    // 1. The song, the coins, the event; the score counts up.
    me->m_result = run ? run->LastGameResultInfo : GameResultInfo();
    const int64_t resultId = run ? run->resultCount : 0;
    // Must be worked out before m_shownResult is overwritten. With 5 both shown and paid, result 5
    // is not a first show and pays nothing, while result 6 is one.
    const bool firstShow = me->m_shownResult != resultId || me->m_paidResult != resultId;
    me->m_shownResult = resultId;
    if (firstShow) me->m_payments.clear();
    const RuntimeSongData* song = me->m_result.songData;
    const int32_t packType = PackTypeOf(song);
    if (auto* t = me->songTitleText.Get())
        t->SetText("<b>" + (song ? song->title : std::string()) + "</b>\n<size=70%>" +
                   (song ? song->author : std::string()) + "</size>");
    if (auto* cover = me->songCover.Get(); cover && song && !song->isCustomSong)
        cover->SetTexture(song->HasCover() ? song->coverPath : me->defaultSongCover);
    // The cap at SongPackType::C applies to the name alone; the coin factor takes packType as it
    // is.
    if (auto* t = me->songTypeDifficaultytext.Get())
        t->SetText(SongSaveDataManager::GetSongTypeDisplayName(static_cast<SongPackType>(
            std::min<int32_t>(packType, static_cast<int32_t>(SongPackType::C)))));
    const Coins coins = CalculateCoins(me->m_result, packType);
    me->currentCoinCount = coins.coins;
    const int32_t doubleCoin = coins.coins;
    me->LogResultEvent(packType);
    if (auto* t = me->sodaAmountText.Get()) t->ClearTextInstant();
    if (auto* t = me->comboRateText.Get()) t->ClearTextInstant();
    if (auto* s = me->fullComboSign.Get()) s->SetActive(false);
    if (auto* s = me->perfectSign.Get()) s->SetActive(false);
    me->SetSlide(0.0f);
    engine::Vector3 scoreFrom;
    if (auto* t = me->scoreText.Get()) {
        // Kept for step 7, where the experience flyers start from the score.
        scoreFrom = ScreenCentre(t->gameObject());
        t->SetTextInstant("0");
        auto count = t->SetNumberAnimation(me->m_result.score, 0.3f, "", "", 0);
        while (count && !count->IsDone()) co_yield nullptr;
    }

    // 2. New best, the hit rate.
    if (!(me = self.Get())) co_return;
    if (auto* hint = me->newHighScoreHint.Get())
        hint->SetActive(MainGamePlayData::isLastGameHighScore);
    me->PlaySfx(me->starSfx);
    me->Shake(me->shakeMediumMagnetude, 0.33f);
    if (auto* t = me->comboRateText.Get())
        t->SetTextAnimation(HitRateText(me->m_result.hitRate, me->m_result.isFullCombo));
    co_yield Yielders::GetSecondsWait(0.25f);

    // 3. The coins, paid once per result.
    if (!(me = self.Get())) co_return;
    if (auto* t = me->sodaAmountText.Get())
        t->SetTextAnimation(std::to_string(me->currentCoinCount) + kCoinFormat);
    // From here on OnBeforeLeave finds this result paid. A page left earlier in the reveal pays
    // there instead, and the next showing of the same result skips this block.
    if (firstShow) {
        me->m_paidResult = resultId;
        me->Pay(me->currentCoinCount, "Result_Coin");
        if (auto* manager = UIManager::Current()) manager->PlayGetRewardSFX();
        if (auto* t = me->sodaAmountText.Get()) FlyCoins(t->gameObject(), me->currentCoinCount);
    }
    co_yield Yielders::GetSecondsWait(0.25f);

    // 4 and 5. The slide of the completed share: t seconds, at most 1.
    if (!(me = self.Get())) co_return;
    me->PlaySfx(me->starSfx);
    me->Shake(me->shakeMediumMagnetude, 0.33f);
    {
        // A share of 0.6 gives a speed of about 1.67, so p reaches 1 after 0.6 s and the slider
        // ends on 0.6. Halfway, at p = 0.5, the ease is also 0.5 and the slider stands at 0.3.
        const float target = std::clamp(me->m_result.playTimeCompleteProgress, 0.0f, 1.0f);
        const float speed = target > 0 ? 1.0f / target : 0.0f;
        float p = 0;
        if (auto* src = me->slideSfxSrc.Get()) src->Play();
        while (p < 1) {
            co_yield nullptr;
            if (!(me = self.Get())) co_return;
            // A share of 0 ends the slide after one frame.
            p = speed > 0 ? p + engine::Time::deltaTime() * speed : 1.0f;
            // The last frame can carry p past 1; the cap keeps the slider from going beyond the
            // target.
            me->SetSlide(target *
                         QuillbeamGames::EaseImplement::CubicEaseInOut(std::min(p, 1.0f), 0, 1, 1));
            if (auto* img = me->slideImg.Get())
                img->SetColor({1, 1, 1, engine::Random::Range(0.1f, 0.8f)});
        }
        if (auto* src = me->slideSfxSrc.Get()) src->Stop();
        me->PlaySfx(me->slideSfxEnd);
        // The flicker leaves a random alpha behind, so the fill is made transparent once the slide
        // ends.
        if (auto* img = me->slideImg.Get()) img->SetColor({1, 1, 1, 0});
        me->SetSlide(target);
    }

    // 6. The full-combo and flawless signs.
    {
        float pause = 0;
        if (me->m_result.isFullCombo) {
            me->StartCoroutine(SignRoutine(self, me->fullComboSign));
            pause = 0.7f;
        }
        // The flawless sign needs a score of 100000 or more and does not depend on the full combo.
        // When both appear, it starts 0.1 s after the other, so the two do not come up together.
        if (me->m_result.score > 99999) {
            co_yield Yielders::GetSecondsWait(0.1f);
            if (!(me = self.Get())) co_return;
            me->StartCoroutine(SignRoutine(self, me->perfectSign));
            pause = 0.7f;
        }
        if (pause > 0) co_yield Yielders::GetSecondsWait(pause);
    }

    // 7. The experience flyers and the top bar's experience run.
    if (!(me = self.Get())) co_return;
    {
        auto* bar = TopBar();
        auto* manager = UIManager::Current();
        if (manager && bar && bar->scoreBarTransform.Get()) {
            const auto to = ScreenCentre(bar->scoreBarTransform.Get()->gameObject());
            for (int i = 0; i < coins.scoreFlyers; ++i) manager->SpawnExp(scoreFrom, to);
        }
        // The run is awaited, so step 8 begins once the top bar has finished. Without a bar only
        // the one frame passes.
        auto expRun = bar ? bar->UpdateExpAnimation() : nullptr;
        co_yield nullptr;
        while (expRun && !expRun->IsDone()) co_yield nullptr;
    }

    // 8. A running coin double pays the coins once more.
    if (!(me = self.Get())) co_return;
    auto& services = ScreenServices::Current();
    const bool coinDoubleRunning = services.IsCoinRequireDouble();
    // firstShow guards this payment as well, so showing the page again does not repeat it.
    if (coinDoubleRunning && firstShow) {
        co_yield Yielders::GetSecondsWait(0.3f);
        if (!(me = self.Get())) co_return;
        // A separate payment on top of step 3: 39 coins become 78, and the offered double can
        // still add another 39.
        me->Pay(me->currentCoinCount, "Result_Coin_RequireDouble");
        if (auto* manager = UIManager::Current()) manager->PlayGetRewardSFX();
        auto* c = ViewSystem::ViewController::Instance.Get();
        auto* side = c ? c->GetViewPageElementByName(PageNames::kResult, "HomeSideBtns") : nullptr;
        auto* source = side ? side->gameObject()->Find("BtnRect_AdLimitDouble") : nullptr;
        // Only the flyers are limited to 50; the amount paid above is not.
        FlyCoins(source, std::min(me->currentCoinCount, 50));
        co_yield Yielders::GetSecondsWait(0.2f);
    }

    // 9. The double's value; replay (never after a battle run); whether the double is offered.
    if (!(me = self.Get())) co_return;
    run = me->RunData();
    if (auto* t = me->doubleRewardValueText.Get())
        t->SetTextAnimation(kDoubleFormat + std::to_string(doubleCoin));
    if (!(run && run->IsLastPlayBattle)) me->ShowButton(me->btnReplay.Get());
    // Ten coins are not enough for the offer, eleven are. Missing run data counts as not being the
    // first time.
    me->IsDoubleAvailable = doubleCoin > 10 && !(run && run->IsFirstTime());

    // 10. The store rating, asked once; then the double (once per result).
    if (services.AllowToShowRate()) {
        services.ShowRateUsDialog();
        services.SetRateShowed();
    } else if (services.PlayGameTime() % 7 == 3 && !services.IsCoinRequireDouble()) {
        // This branch is taken for PlayGameTime values such as 3, 10 and 17, while no coin double
        // is running. Pressing the coin-double button for the player takes the place of the page's
        // own double, so the two are not offered together.
        if (auto* offer = ActiveCoinDoubleButton()) {
            offer->OnBtnClick();
            me->IsDoubleAvailable = false;
        }
    }
    if (me->m_doubledResult == resultId) me->IsDoubleAvailable = false;
    if (me->IsDoubleAvailable) {
        // Still true if the previous result was doubled; without the reset DoDoubleReward would
        // refuse the new offer.
        me->m_isDoubled = false;
        me->ShowButton(me->btnDoubleReward.Get());
    }

    // 11. Leave; the lobby music comes back under the low-pass.
    me->ShowButton(me->btnLeave.Get());
    if (auto* audio = Audio()) {
        audio->PlayLobbyMusic(true);
        audio->TweenLowpass(true, false);
    }
    // A reveal that ends early leaves this false, as it was set at the start.
    me->m_revealDone = true;
}

}  // namespace Game
