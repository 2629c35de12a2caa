/*
 * Routes adds, consumes and checks by currency type to the matching record, through a map that
 * Init builds. Before Init the map is empty, so no record is found and nothing changes. The map
 * holds pointers into the list of records, so adding to, removing from or reordering that list
 * after Init would break them. Batches run entry by entry through the single calls, so the system
 * event is raised once per entry, besides the event a record raises for its own change.
 */
#include "game/currency/CurrencySystem.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "entity_to_prefs/PrefsMapper.h"

namespace Game {

CurrencySystem::CurrencyUsageData CurrencySystem::CurrencyUsageData::operator*(float factor) const {
    // The product is taken in double, which holds every int32_t exactly. Floor goes towards the
    // lower number, also below zero: 5 times 0.5 gives 2, and -5 times 0.5 gives -3.
    double product = std::floor(static_cast<double>(amount) * static_cast<double>(factor));
    // Saturate rather than overflow on absurd factors.
    product = std::fmin(std::fmax(product, std::numeric_limits<int32_t>::min()),
                        std::numeric_limits<int32_t>::max());
    return {type, static_cast<int32_t>(product)};
}

void CurrencySystem::Init() {
    if (init) return;
    for (auto& record : datas) {
        EntityToPrefs::PrefsMapper::Load(record);
        // No change can take a balance below 0, so a negative one was written by something else;
        // it is read as an empty purse (and saved that way on the next change).
        if (record.amount < 0) {
            engine::Log::Error("The saved balance of currency " + Currency::TypeName(record.type) +
                               " is negative (" + std::to_string(record.amount) +
                               "); it is read as 0");
            record.amount = 0;
        }
    }
    runtimeCurrency.clear();
    for (auto& record : datas) {
        // emplace leaves an existing entry as it is, which is what makes the first record of a
        // type win.
        if (!runtimeCurrency.emplace(record.type, &record).second) {
            engine::Log::Error("Currency " + Currency::TypeName(record.type) +
                               " is listed more than once; the first record is used");
        }
    }
    init = true;
}

Currency* CurrencySystem::GetCurrency(Currency::Type type) {
    auto it = runtimeCurrency.find(type);
    if (it == runtimeCurrency.end()) {
        engine::Log::Error("Target Currency not found : " + Currency::TypeName(type));
        return nullptr;
    }
    return it->second;
}

void CurrencySystem::AddCurrency(Currency::Type type, int32_t amount, const std::string&) {
    if (auto* record = GetCurrency(type)) record->Add(amount);
    OnCurrencyChange.Invoke();
}

void CurrencySystem::AddCurrency(const CurrencyUsageData& data, const std::string& source) {
    AddCurrency(data.type, data.amount, source);
}

void CurrencySystem::BatchAddCurrency(const std::vector<CurrencyUsageData>& consumeDatas,
                                      const std::string& source) {
    for (const auto& data : consumeDatas) AddCurrency(data, source);
}

bool CurrencySystem::ConsumeCurrency(Currency::Type type, int32_t amount, const std::string&) {
    auto* record = GetCurrency(type);
    // The null test comes first, so an unregistered type counts as not consumed and is never
    // dereferenced.
    bool consumed = record && record->Consume(amount);
    OnCurrencyChange.Invoke();
    return consumed;
}

void CurrencySystem::BatchConsumeCurrency(const std::vector<CurrencyUsageData>& consumeDatas,
                                          const std::string& purpose) {
    // Entries stand alone: a refused one neither stops the later ones nor restores the earlier
    // ones, and its result is not reported.
    for (const auto& data : consumeDatas) ConsumeCurrency(data.type, data.amount, purpose);
}

bool CurrencySystem::VerifyCurrencyEnough(Currency::Type type, int32_t amount) {
    // Searches the map directly instead of calling GetCurrency, so asking about an unregistered
    // type returns false without logging an error.
    auto it = runtimeCurrency.find(type);
    return it != runtimeCurrency.end() && it->second->amount >= amount;
}

bool CurrencySystem::VerifyCurrencyEnough(const CurrencyUsageData& required) {
    return VerifyCurrencyEnough(required.type, required.amount);
}

bool CurrencySystem::VerifyCurrencyEnough(const std::vector<CurrencyUsageData>* required) {
    if (!required) return false;
    for (const auto& pair : *required) {
        if (!VerifyCurrencyEnough(pair)) return false;
    }
    return true;
}

}  // namespace Game
