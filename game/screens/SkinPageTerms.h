#pragma once
#include <array>

namespace Game {

// The localisation terms the skin page's code names itself; the English table gives each one a
// text (the page's view data names the rest).
struct SkinPageTerms {
    // The draw button: "Purchase/Gacha" + " " + the price, or the sold-out text.
    static constexpr const char* kPurchaseGacha = "Purchase/Gacha";
    static constexpr const char* kPurchaseSoldOut = "Purchase/SoldOut";
    // A price of 0 reads "<sprite=0>" + this + "!".
    static constexpr const char* kFree = "Free";
    // The coin picture of the rich-text labels (sprite 0 of the "Default" set).
    static constexpr const char* kSpriteCoin = "<sprite=0>";

    static constexpr std::array kAll = {kPurchaseGacha, kPurchaseSoldOut, kFree};
};

}  // namespace Game
