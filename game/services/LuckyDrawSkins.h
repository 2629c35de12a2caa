#pragma once
#include <memory>
#include <string>

namespace Game {

// The kinds of skin the lucky draw offers, one prize each.
enum class LuckyDrawSkinKind { Head, Body, Board };

// What the lucky draw needs of the player's skins: the day's pick of a skin not owned, whether
// an id is a skin of a kind, ownership, the unlock and the skin's picture. The game's source
// reads the skin data; tests give their own. Main thread only.
class ILuckyDrawSkins {
  public:
    virtual ~ILuckyDrawSkins() = default;
    // A random skin of the kind that is not owned; "" when every one is owned.
    virtual std::string PickNotOwned(LuckyDrawSkinKind kind) = 0;
    // The id names a skin of the kind.
    virtual bool IsKnown(LuckyDrawSkinKind kind, const std::string& id) const = 0;
    virtual bool IsOwned(LuckyDrawSkinKind kind, const std::string& id) const = 0;
    // Owns the skin (and saves it).
    virtual void Unlock(LuckyDrawSkinKind kind, const std::string& id) = 0;
    // The skin's picture as a sprite resource id ("" for none).
    virtual std::string Sprite(LuckyDrawSkinKind kind, const std::string& id) const = 0;
};

}  // namespace Game
