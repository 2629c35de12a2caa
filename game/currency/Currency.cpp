/*
 * Changes one balance in a fixed order: check the value, change the amount, save the record, then
 * raise the event, so listeners run when the new balance is already in place. A refused change
 * returns before the first write and leaves only a log line. The id, the translation term and the
 * log messages all take their type name from one switch.
 */
#include "game/currency/Currency.h"

#include <limits>

#include "engine/EnumTable.h"
#include "engine/Log.h"
#include "entity_to_prefs/PrefsMapper.h"
#include "game/songs/SongTerms.h"

namespace Game {

std::string Currency::TypeName(Type type) {
    switch (type) {
        case Type::None:
            return "None";
        case Type::Coin:
            return "Coin";
        case Type::Key:
            return "Key";
        case Type::Skill_Giant:
            return "Skill_Giant";
        case Type::Skill_Acc:
            return "Skill_Acc";
        case Type::Skill_Bomb:
            return "Skill_Bomb";
        case Type::Skill_TimeBomb:
            return "Skill_TimeBomb";
        case Type::Skill_Shoot:
            return "Skill_Shoot";
    }
    // A number outside the enum gives its digits, so type 7 has the id "C_7".
    return std::to_string(static_cast<int32_t>(type));
}

std::string Currency::id() const {
    return "C_" + TypeName(type);
}

std::string Currency::DisplayNameTerm(Type type) {
    return "Currency/" + TypeName(type);
}

std::string Currency::displayName() const {
    const std::string term = DisplayNameTerm(type);
    return SongTerms::Get(term, term);
}

void Currency::Add(int32_t value) {
    if (value < 0) {
        engine::Log::Error("Trying to Add a value less then 0 on currency " + TypeName(type) +
                           " is no available");
        return;
    }
    // Compares with the room left, because the sum itself could overflow: adding 10 is accepted up
    // to a balance of 2147483637. The value is not negative here, so the subtraction stays in
    // range.
    if (amount > std::numeric_limits<int32_t>::max() - value) {
        engine::Log::Error("Adding " + std::to_string(value) + " to currency " + TypeName(type) +
                           " (" + std::to_string(amount) +
                           ") would pass the largest balance; nothing added");
        return;
    }
    amount += value;
    EntityToPrefs::PrefsMapper::Save(*this);
    OnCurrencyChange.Invoke(value);
}

bool Currency::Consume(int32_t value) {
    if (value < 0) {
        engine::Log::Error("Trying to Consume a value less then 0 on currency " + TypeName(type) +
                           " is no available, amount; " + std::to_string(value));
        return false;
    }
    // A balance equal to the value passes and ends at 0. A value of 0 passes too, and still saves
    // and raises the event.
    if (amount < value) {
        engine::Log::Error("Target currency " + TypeName(type) +
                           " is not enough for this consume, amount; " + std::to_string(value));
        return false;
    }
    amount -= value;
    EntityToPrefs::PrefsMapper::Save(*this);
    OnCurrencyChange.Invoke(-value);
    return true;
}

}  // namespace Game
