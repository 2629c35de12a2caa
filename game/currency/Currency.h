#pragma once
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"

namespace Game {

// One currency of the player (the game uses one: coins). The balance `amount` is saved by the
// preference mapper under "__entity.Currency.__single.amount" (the record has no id member).
// Main thread only.
class Currency : public engine::Object {
  public:
    enum class Type : int32_t {
        None = 0,
        Coin = 1,
        Key = 2,
        Skill_Giant = 1001,
        Skill_Acc = 1002,
        Skill_Bomb = 1003,
        Skill_TimeBomb = 1004,
        Skill_Shoot = 1005,
    };

    Type type = Type::Coin;
    // Small and large pictures (resource paths); the lucky draw shows BigIcon for coin prizes.
    std::string Icon;
    std::string BigIcon;
    // Index of the coin picture inside rich texts.
    int32_t richTextSpriteIndex = 0;
    // The balance; setting it directly replaces it without saving and without an event.
    int32_t amount = 0;
    // Raised after every change with the signed change (+ on add, - on consume).
    engine::Event<int32_t> OnCurrencyChange;

    // Raises the balance, saves and raises OnCurrencyChange(amount). A negative amount, or one
    // that would take the balance past the int range, is logged and changes nothing.
    void Add(int32_t value);
    // Lowers the balance when it holds at least the amount, saves and raises
    // OnCurrencyChange(-amount). A short balance or a negative amount is logged and returns false
    // without change or event.
    bool Consume(int32_t value);

    // "C_" + the type's member name.
    std::string id() const;
    // The translation of the term "Currency/" + the type's member name; the term itself when
    // there is no translation.
    std::string displayName() const;

    static std::string TypeName(Type type);
    // "Currency/" + the type's member name.
    static std::string DisplayNameTerm(Type type);
};

}  // namespace Game
