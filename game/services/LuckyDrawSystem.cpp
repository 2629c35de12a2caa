/*
 * Runs a daily prize draw paid for by watching a rewarded ad. Init loads the stored state and,
 * when a new day is due, starts a coroutine that reopens the draws and picks the day's skins.
 * DrawPrize shows the ad, picks from a weighted pool and records the result, but pays nothing; the
 * prize is paid by Grant, inside the routine from ShowGetPrizeAnimation. The methods share two
 * pieces of state: the list of prizes drawn today and the map from skin prize to skin id. Changes
 * to them reach storage through Save.
 */
#include "game/services/LuckyDrawSystem.h"

#include <algorithm>
#include <any>

#include "engine/JsonNode.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/localization/LocalizationManager.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/analytics/AnalysicDefine.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_GetReward.h"
#include "game/screens/UI_Notify.h"
#include "game/services/AdFactory.h"
#include "game/services/SkinDataPrizes.h"
#include "game/songs/SongSaveDataManager.h"
#include "utility/singletons/RoutineManager.h"

namespace Game {

using Prize = LuckyDrawSystem::LuckyDrawPrize;

// The same sequence as the name table in PrizeName, which is indexed by the prize's number, so the
// two must be changed together.
const std::array<Prize, LuckyDrawSystem::kPrizeCount> LuckyDrawSystem::PrizeOrder = {
    Prize::Coin_Mini,   Prize::Skin_Head, Prize::Coin_Small, Prize::Coin_Mini2,  Prize::Skin_Body,
    Prize::Coin_Medium, Prize::Coin_Big,  Prize::Skin_Board, Prize::Coin_Small2, Prize::Coin_Big2};

// A prize's weight is the number of times it is listed: Coin_Mini has 5 of the 28 entries,
// Skin_Head 1 and Skin_Board 2. The weights are relative to what is left: once Coin_Mini is drawn,
// Coin_Mini2 has 5 of 23.
const std::array<Prize, 28> LuckyDrawSystem::DrawPrizeWeight = {
    Prize::Coin_Mini,   Prize::Coin_Mini,   Prize::Coin_Mini,   Prize::Coin_Mini,
    Prize::Coin_Mini,   Prize::Coin_Mini2,  Prize::Coin_Mini2,  Prize::Coin_Mini2,
    Prize::Coin_Mini2,  Prize::Coin_Mini2,  Prize::Coin_Small,  Prize::Coin_Small,
    Prize::Coin_Small,  Prize::Coin_Small,  Prize::Skin_Head,   Prize::Coin_Small2,
    Prize::Coin_Small2, Prize::Coin_Small2, Prize::Coin_Small2, Prize::Coin_Medium,
    Prize::Coin_Medium, Prize::Skin_Body,   Prize::Coin_Big,    Prize::Coin_Big,
    Prize::Coin_Big2,   Prize::Coin_Big2,   Prize::Skin_Board,  Prize::Skin_Board};

namespace {

// Takes the wide integer so that a number read from storage can be tested before it is cast to a
// prize or used as an index.
bool InPrizeRange(int64_t value) {
    return value >= 0 && value < LuckyDrawSystem::kPrizeCount;
}

// The order the day's skins are picked and written in.
constexpr std::array<Prize, 3> kSkinPrizeOrder = {Prize::Skin_Board, Prize::Skin_Head,
                                                  Prize::Skin_Body};

}  // namespace

bool LuckyDrawSystem::IsSkinPrize(LuckyDrawPrize prize) {
    return prize == Prize::Skin_Head || prize == Prize::Skin_Body || prize == Prize::Skin_Board;
}

// A coin prize also falls to Head here, so callers have to make sure of a skin prize first.
LuckyDrawSkinKind LuckyDrawSystem::SkinKindOf(LuckyDrawPrize prize) {
    switch (prize) {
        case Prize::Skin_Body:
            return LuckyDrawSkinKind::Body;
        case Prize::Skin_Board:
            return LuckyDrawSkinKind::Board;
        default:
            return LuckyDrawSkinKind::Head;
    }
}

// The paired prizes pay the same amount but are separate entries, so each can be drawn once a day.
// Skins give 0.
int32_t LuckyDrawSystem::CoinAmount(LuckyDrawPrize prize) {
    switch (prize) {
        case Prize::Coin_Mini:
        case Prize::Coin_Mini2:
            return Coin_Mini_Amount;
        case Prize::Coin_Small:
        case Prize::Coin_Small2:
            return Coin_Small_Amount;
        case Prize::Coin_Medium:
            return Coin_Medium_Amount;
        case Prize::Coin_Big:
        case Prize::Coin_Big2:
            return Coin_Big_Amount;
        default:
            return 0;
    }
}

std::string LuckyDrawSystem::PrizeName(LuckyDrawPrize prize) {
    static constexpr std::array<const char*, kPrizeCount> kNames = {
        "Coin_Mini",   "Skin_Head", "Coin_Small", "Coin_Mini2",  "Skin_Body",
        "Coin_Medium", "Coin_Big",  "Skin_Board", "Coin_Small2", "Coin_Big2"};
    const auto i = static_cast<int32_t>(prize);
    // A number outside the table is given as plain digits, which keeps log lines readable for it.
    return InPrizeRange(i) ? kNames[static_cast<size_t>(i)] : std::to_string(i);
}

engine::DateTime LuckyDrawSystem::TodayLocalDate() {
    const auto& clock = engine::WallClock::Current();
    // The offset is added before the time of day is cut off, so the day turns at local midnight:
    // 23:30 UTC with an offset of 3600 seconds is 00:30 on the next date.
    const int64_t local = clock.NowUnixMillis() +
                          int64_t{clock.LocalOffsetSeconds()} * engine::DateTime::kMillisPerSecond;
    return engine::DateTime::FromUnixMillis(local).Date();
}

void LuckyDrawSystem::Init() {
    // A skin source set beforehand is kept. This has to come before ReadPrizeJson, which checks
    // the stored ids against it.
    if (!skins && playerSkinData) skins = std::make_shared<SkinDataPrizes>(playerSkinData);
    EntityToPrefs::PrefsMapper::Load(*this);
    // Stored prizes outside the table mean nothing: dropped, so they neither count nor block.
    std::vector<int32_t> drawn;
    for (int32_t value : alreadyDrawPrize) {
        if (InPrizeRange(value))
            drawn.push_back(value);
        else
            engine::Log::Warning("LuckyDrawSystem: stored drawn prize " + std::to_string(value) +
                                 " is not a prize; ignored");
    }
    alreadyDrawPrize = std::move(drawn);
    ReadPrizeJson();
    // A device date before the last reset keeps the day (no reset, no error).
    const bool due =
        TodayLocalDate() > lastResetPrizeDate || prizeJson.empty() || prizeDictionary.empty();
    if (!due) return;
    if (auto* host = QuillbeamGames::RoutineManager::Instance()) {
        host->StartCoroutine(ResetRoutine(this));
    } else {
        engine::Log::Error(kNoRoutineHost);
        // Nothing is saved and the reset date stays, so the next Init finds the reset due again.
        // Until then the empty map keeps skin prizes out of the pool and only coins can be drawn.
        alreadyDrawPrize.clear();
        prizeDictionary.clear();
    }
}

// Rebuilds the map from the stored text, checking entry by entry: a bad entry is dropped with a
// warning and the others are kept. For example, prize 1 with a known head skin's id becomes the
// Skin_Head entry.
void LuckyDrawSystem::ReadPrizeJson() {
    prizeDictionary.clear();
    if (prizeJson.empty()) return;
    auto parsed = engine::JsonNode::Parse(prizeJson);
    if (!parsed) {
        engine::Log::Warning("LuckyDrawSystem: prizeJson is not JSON (" + parsed.why() +
                             "); the day's skin prizes are picked again");
        return;
    }
    const engine::JsonNode& doc = *parsed;
    if (doc.type() != engine::JsonNode::Type::Array) {
        engine::Log::Warning("LuckyDrawSystem: prizeJson is not an array; ignored");
        return;
    }
    for (const auto& entry : doc.elements()) {
        // Starts outside the prize range, so a value that was not read cannot pass for prize 0.
        int64_t value = -1;
        std::string id;
        const auto* p = entry.Find("prize");
        const auto* i = entry.Find("id");
        if (!p || p->Read(value) != engine::JsonNode::Fit::Ok || !InPrizeRange(value)) {
            engine::Log::Warning(
                "LuckyDrawSystem: prizeJson entry without a prize 0 to 9; ignored");
            continue;
        }
        const auto prize = static_cast<Prize>(value);
        // The kind is looked up only after the prize has proved to be a skin. Without a skin
        // source, any id that reads as text is accepted.
        if (!i || i->Read(id) != engine::JsonNode::Fit::Ok || !IsSkinPrize(prize) ||
            (skins && !skins->IsKnown(SkinKindOf(prize), id))) {
            engine::Log::Warning("LuckyDrawSystem: prizeJson entry " + PrizeName(prize) +
                                 " has no skin of its kind (id '" + id + "'); ignored");
            continue;
        }
        // If a prize is listed twice, the later entry wins.
        prizeDictionary[prize] = id;
    }
}

// Walks the fixed skin order, so equal maps give the same text. A prize with no skin today is left
// out rather than written with an empty id.
void LuckyDrawSystem::WritePrizeJson() {
    auto doc = engine::JsonNode::Array();
    for (Prize prize : kSkinPrizeOrder) {
        auto it = prizeDictionary.find(prize);
        if (it == prizeDictionary.end()) continue;
        doc.Append(engine::JsonNode::Object(
            {{"prize", engine::JsonNode::Integer(static_cast<int32_t>(prize))},
             {"id", engine::JsonNode::Text(it->second)}}));
    }
    prizeJson = doc.Dump();
}

engine::Block LuckyDrawSystem::ResetRoutine(LuckyDrawSystem* self) {
    // The day's draws are open from here on, before the library is ready.
    self->alreadyDrawPrize.clear();
    // Cleared before the wait, not after it, so a draw made while waiting is still counted. Skin
    // prizes stay out of the pool until they are picked below.
    self->prizeDictionary.clear();
    while (self->songSaveDataManager && !self->songSaveDataManager->IsInit) co_yield nullptr;
    if (self->skins) {
        for (Prize prize : kSkinPrizeOrder) {
            std::string id = self->skins->PickNotOwned(SkinKindOf(prize));
            // An empty id means that every skin of the kind is owned; with no entry in the map,
            // AvailablePool passes the prize over.
            if (!id.empty()) self->prizeDictionary[prize] = std::move(id);
        }
    }
    // The date and the text are set only once the picks are made, and before Save, which stores
    // them. If the routine is cut off during the wait, the old date remains and the next Init
    // starts the reset again.
    self->lastResetPrizeDate = TodayLocalDate();
    self->WritePrizeJson();
    self->Save();
}

std::shared_ptr<LuckyDrawSystem> LuckyDrawSystem::CreateForGame() {
    auto draw = std::make_shared<LuckyDrawSystem>();
    draw->SetName("LuckyDrawSystem");
    return draw;
}

void LuckyDrawSystem::Save() {
    EntityToPrefs::PrefsMapper::Save(*this);
}

// Can go below 0 if the stored list is longer than the limit, which is why DrawPrize tests for 0
// or less.
int32_t LuckyDrawSystem::LeftDrawTimes() const {
    return AvailableMaxDrawTime - static_cast<int32_t>(alreadyDrawPrize.size());
}

bool LuckyDrawSystem::IsPrizeDrawed(LuckyDrawPrize prize) const {
    return std::find(alreadyDrawPrize.begin(), alreadyDrawPrize.end(),
                     static_cast<int32_t>(prize)) != alreadyDrawPrize.end();
}

// Copies the weighted table without the prizes drawn today and the skins that cannot be given,
// keeping the repeats that carry the weights. Ownership is asked anew each time, so a skin gained
// since the morning drops out. With Coin_Mini drawn and no board skin, 28 - 5 - 2 leaves at most
// 21 entries.
std::vector<Prize> LuckyDrawSystem::AvailablePool() const {
    std::vector<Prize> pool;
    for (Prize prize : DrawPrizeWeight) {
        if (IsPrizeDrawed(prize)) continue;
        if (IsSkinPrize(prize)) {
            auto it = prizeDictionary.find(prize);
            if (it == prizeDictionary.end() || !skins ||
                skins->IsOwned(SkinKindOf(prize), it->second))
                continue;
        }
        pool.push_back(prize);
    }
    return pool;
}

std::optional<Prize> LuckyDrawSystem::PickPrize() const {
    const auto pool = AvailablePool();
    if (pool.empty()) return std::nullopt;
    // An even pick over the pool is enough, since the repeats do the weighting. The index needs an
    // exclusive upper bound and a pool that is not empty, which the line above ensures.
    return pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

// OnComplete gets the prize, or nothing when no draw took place; paying it out is left to the
// caller. The ad's callback uses this object, which must therefore still exist when the ad ends.
void LuckyDrawSystem::DrawPrize(std::function<void(std::optional<LuckyDrawPrize>)> OnComplete) {
    auto finish = [OnComplete](std::optional<Prize> prize) {
        if (OnComplete) OnComplete(prize);
    };
    // Checked before the ad, so the player does not watch one for a draw that is already used up.
    if (LeftDrawTimes() <= 0) {
        finish(std::nullopt);
        return;
    }
    auto* ads = AdFactory::Instance();
    if (!ads) {
        finish(std::nullopt);
        return;
    }
    (void)ads->ShowRewardedAds(
        [this, finish](AdFactory::RewardResult result) {
            // A failed or broken-off ad records nothing, so the day's draw is not spent.
            if (result != AdFactory::RewardResult::Success) {
                finish(std::nullopt);
                return;
            }
            // Draws started together each wait for their own ad: the day's limit is checked
            // again when the answer comes.
            if (LeftDrawTimes() <= 0) {
                engine::Log::Info("LuckyDrawSystem: no draw left today; the ad draws nothing");
                finish(std::nullopt);
                return;
            }
            const auto picked = PickPrize();
            if (!picked) {
                engine::Log::Warning("LuckyDrawSystem: nothing left to draw today");
                finish(std::nullopt);
                return;
            }
            const Prize prize = *picked;
            // Recorded and saved before the caller hears of it, so that a restart during the
            // animation cannot give the same draw again. The notification refresh comes after the
            // list has changed.
            alreadyDrawPrize.push_back(static_cast<int32_t>(prize));
            std::string drawn;
            for (int32_t v : alreadyDrawPrize)
                drawn += (drawn.empty() ? "" : ", ") + PrizeName(static_cast<Prize>(v));
            engine::Log::Info("LuckyDraw: " + PrizeName(prize) + " (drawn today: " + drawn + ")");
            Save();
            UI_Notify::Refresh();
            finish(prize);
            AnalyticsManager::LogCustomEvent(
                AnalysicDefine::Event::LogEvent_Soda_Rush,
                {{AnalysicDefine::EventParameters::Prize, std::any(PrizeName(prize))}});
        },
        "", kAdTag);
}

// Pays the prize and fills in what the reward screen shows. The icon keeps the caller's value when
// there is no skin or currency to take it from.
void LuckyDrawSystem::Grant(LuckyDrawPrize prize, std::string& displayText,
                            std::string& iconSprite) {
    using engine::LocalizationManager;
    if (IsSkinPrize(prize)) {
        static constexpr std::array<const char*, 3> kTerms = {"Head", "Body", "Skateboard"};
        const auto kind = SkinKindOf(prize);
        // The terms are indexed by the skin kind, so their order must follow LuckyDrawSkinKind:
        // Board is 2 and gives "Skateboard".
        displayText = LocalizationManager::GetTranslation(kTerms[static_cast<size_t>(kind)]);
        auto it = prizeDictionary.find(prize);
        if (it != prizeDictionary.end() && skins) {
            // The id comes from the day's map, so the skin unlocked is the one GetPrizeViewInfo
            // shows for this prize.
            skins->Unlock(kind, it->second);
            iconSprite = skins->Sprite(kind, it->second);
        } else {
            engine::Log::Warning("LuckyDrawSystem: " + PrizeName(prize) +
                                 " has no skin today; nothing is unlocked");
        }
        return;
    }
    const int32_t amount = CoinAmount(prize);
    if (currencySystem) {
        currencySystem->AddCurrency(Currency::Type::Coin, amount, kAdTag);
        if (auto* coin = currencySystem->GetCurrency(Currency::Type::Coin))
            iconSprite = coin->BigIcon;
    } else {
        engine::Log::Error("LuckyDrawSystem has no currency system: " + PrizeName(prize) +
                           " pays nothing");
    }
    displayText = "x" + std::to_string(amount);
}

engine::Block LuckyDrawSystem::ShowGetPrizeAnimation(LuckyDrawPrize prize) {
    return PrizeAnimationRoutine(this, prize);
}

engine::Block LuckyDrawSystem::PrizeAnimationRoutine(LuckyDrawSystem* self, LuckyDrawPrize prize) {
    UI_GetReward::PrizeData data;
    // Paid before the screen opens, so the reward does not depend on the player closing it.
    self->Grant(prize, data.DisplayText, data.iconSprite);
    UI_Notify::Refresh();
    // The flag is shared between this routine and the screen's callback, so it stays valid for
    // whichever of them lasts longer.
    auto closed = std::make_shared<bool>(false);
    UI_GetReward::Show({data}, [closed] { *closed = true; });
    while (!*closed) co_yield nullptr;
}

// Changes nothing and fills either the skin fields or the coin pair, so a view can tell the two
// apart. A skin prize without a pick today comes back empty.
LuckyDrawSystem::PrizeViewInfo LuckyDrawSystem::GetPrizeViewInfo(LuckyDrawPrize prize) const {
    PrizeViewInfo info;
    if (IsSkinPrize(prize)) {
        auto it = prizeDictionary.find(prize);
        if (it != prizeDictionary.end()) {
            info.skinId = it->second;
            if (skins) info.skinSprite = skins->Sprite(SkinKindOf(prize), it->second);
        }
        return info;
    }
    info.coin = std::make_pair(Currency::Type::Coin, CoinAmount(prize));
    return info;
}

}  // namespace Game
