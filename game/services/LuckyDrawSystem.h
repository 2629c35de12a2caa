#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Block.h"
#include "engine/DateTime.h"
#include "game/currency/Currency.h"
#include "game/services/LuckyDrawSkins.h"
#include "gamesystem/AssetLifeCycle.h"

namespace engine {
class TypeRegistry;
}

namespace Game {

class CurrencySystem;
class PlayerSkinData;
class RuntimeSongData;
class SongSaveDataManager;

// The daily lucky draw: ten prizes (seven coin prizes and a head, a body paint and a board
// paint skin), three draws a day, each after a rewarded ad. Every prize can be won once a day; a
// skin prize only while the day's skin of its kind is not owned. The day's skin prizes are
// picked once the song library is ready, at the first start of a local date.
//
// Persisted by the preference mapper as the single entity "LuckyDrawSystem": the prizes drawn
// today in draw order, the local date of the last reset and the day's skin prizes as a JSON
// array of {"prize": number, "id": text}. Dates are local: the wall clock's instant moved by its
// offset. Random picks come from engine::Random. Main thread only.
class LuckyDrawSystem : public QuillbeamGames::GameSystem::AssetLifeCycle {
  public:
    enum class LuckyDrawPrize : int32_t {
        Coin_Mini = 0,
        Skin_Head = 1,
        Coin_Small = 2,
        Coin_Mini2 = 3,
        Skin_Body = 4,
        Coin_Medium = 5,
        Coin_Big = 6,
        Skin_Board = 7,
        Coin_Small2 = 8,
        Coin_Big2 = 9,
    };
    static constexpr int32_t kPrizeCount = 10;

    // One entry of prizeJson.
    struct PrizeWrapper {
        int32_t prize = 0;
        std::string id;
    };

    // What a cell shows: the song part is always none; a skin prize gives the day's skin (empty
    // id when the kind has none today); a coin prize gives its amount.
    struct PrizeViewInfo {
        RuntimeSongData* songData = nullptr;
        std::string skinId;
        std::string skinSprite;
        std::optional<std::pair<Currency::Type, int32_t>> coin;
    };

    static constexpr int32_t Coin_Mini_Amount = 200;
    static constexpr int32_t Coin_Small_Amount = 300;
    static constexpr int32_t Coin_Medium_Amount = 500;
    static constexpr int32_t Coin_Big_Amount = 1000;
    static constexpr int32_t AvailableMaxDrawTime = 3;
    static constexpr const char* kAdTag = "LuckyDraw";
    static constexpr const char* kNoRoutineHost =
        "LuckyDrawSystem has no routine host: the day's skin prizes are not picked";

    // The page's cells, in ring order.
    static const std::array<LuckyDrawPrize, kPrizeCount> PrizeOrder;
    // The draw pool: a prize once per unit of its weight (28 entries).
    static const std::array<LuckyDrawPrize, 28> DrawPrizeWeight;

    // Persisted.
    std::vector<int32_t> alreadyDrawPrize;
    engine::DateTime lastResetPrizeDate = MinDate();
    std::string prizeJson;

    // The day's skin prizes (Skin_Head, Skin_Body, Skin_Board), at most one of each.
    std::map<LuckyDrawPrize, std::string> prizeDictionary;

    // Injected.
    SongSaveDataManager* songSaveDataManager = nullptr;
    CurrencySystem* currencySystem = nullptr;
    PlayerSkinData* playerSkinData = nullptr;
    // The player's skins: the skin data's (made by Init from playerSkinData) unless set. None:
    // no skin prizes.
    std::shared_ptr<ILuckyDrawSkins> skins;

    // Load, rebuild the map, reset when due (the reset runs on the routine host).
    void Init() override;

    int32_t LeftDrawTimes() const;
    bool IsPrizeDrawed(LuckyDrawPrize prize) const;
    // One draw after a rewarded ad; `OnComplete` gets the prize, or none when nothing was drawn.
    void DrawPrize(std::function<void(std::optional<LuckyDrawPrize>)> OnComplete);
    // Grants the prize, shows it in the reward overlay and ends once the overlay has closed.
    engine::Block ShowGetPrizeAnimation(LuckyDrawPrize prize);
    PrizeViewInfo GetPrizeViewInfo(LuckyDrawPrize prize) const;

    // The pool as it stands: DrawPrizeWeight less every unavailable prize.
    std::vector<LuckyDrawPrize> AvailablePool() const;
    // One entry of the pool, each with the same chance (engine::Random); none for an empty pool.
    std::optional<LuckyDrawPrize> PickPrize() const;
    // The reset routine (public so that tests and tools can drive it).
    static engine::Block ResetRoutine(LuckyDrawSystem* self);
    // Today's local date (midnight) by the wall clock.
    static engine::DateTime TodayLocalDate();
    static constexpr engine::DateTime MinDate() { return engine::DateTime::FromParts(1, 1, 1); }

    static bool IsSkinPrize(LuckyDrawPrize prize);
    static LuckyDrawSkinKind SkinKindOf(LuckyDrawPrize prize);
    // The coins of a coin prize (0 for a skin prize).
    static int32_t CoinAmount(LuckyDrawPrize prize);
    static std::string PrizeName(LuckyDrawPrize prize);

    void Save();

    // The game's asset (named "LuckyDrawSystem").
    static std::shared_ptr<LuckyDrawSystem> CreateForGame();

  private:
    void ReadPrizeJson();
    void WritePrizeJson();
    // Grants and gives what the overlay shows (text, sprite).
    void Grant(LuckyDrawPrize prize, std::string& displayText, std::string& iconSprite);
    static engine::Block PrizeAnimationRoutine(LuckyDrawSystem* self, LuckyDrawPrize prize);
};

void RegisterLuckyDrawTypes(engine::TypeRegistry& registry);

}  // namespace Game
