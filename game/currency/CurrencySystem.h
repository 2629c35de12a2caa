#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "game/currency/Currency.h"
#include "gamesystem/AssetLifeCycle.h"

namespace Game {

// The player's currencies: the records listed on the asset, loaded from the store once by
// Init and saved after every change. Main thread only.
class CurrencySystem : public QuillbeamGames::GameSystem::AssetLifeCycle {
  public:
    // A currency and an amount.
    struct CurrencyUsageData {
        Currency::Type type = Currency::Type::Coin;
        int32_t amount = 0;
        // The same type with the amount multiplied and rounded down to a whole number.
        CurrencyUsageData operator*(float factor) const;
    };
    struct ChestPrize {
        std::string chestSettingId;
    };

    CurrencySystem() = default;

    // The registered records (editor data); the game's list holds the coin record.
    std::vector<Currency> datas;
    // Built by Init; points into `datas`.
    std::map<Currency::Type, Currency*> runtimeCurrency;
    bool init = false;
    // Raised after every add and consume through the system, whether or not the record changed.
    engine::Event<> OnCurrencyChange;

    // Loads the records and builds the map, once. A second record of a type already listed is
    // logged and left out.
    void Init() override;

    // The record of a type; nothing (logged) when none is registered.
    Currency* GetCurrency(Currency::Type type);
    // `source` and `purpose` are free texts that are not used.
    void AddCurrency(Currency::Type type, int32_t amount, const std::string& source);
    void AddCurrency(const CurrencyUsageData& data, const std::string& source);
    void BatchAddCurrency(const std::vector<CurrencyUsageData>& consumeDatas,
                          const std::string& source);
    bool ConsumeCurrency(Currency::Type type, int32_t amount, const std::string& purpose);
    void BatchConsumeCurrency(const std::vector<CurrencyUsageData>& consumeDatas,
                              const std::string& purpose);
    bool VerifyCurrencyEnough(Currency::Type type, int32_t amount);
    bool VerifyCurrencyEnough(const CurrencyUsageData& required);
    // False for a missing list; true when every pair passes (an empty list passes).
    bool VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* required);
};

}  // namespace Game
