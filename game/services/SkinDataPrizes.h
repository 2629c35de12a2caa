#pragma once
#include <string>

#include "game/services/LuckyDrawSkins.h"

namespace Game {

class PlayerSkinData;

// The lucky draw's view of the player's skins: the skin data's catalogue and ownership. The
// day's pick is the skin data's random unowned Normal skin of the kind. The skin data outlives
// it (both are the application controller's assets). Main thread only.
class SkinDataPrizes : public ILuckyDrawSkins {
  public:
    explicit SkinDataPrizes(PlayerSkinData* skins) : m_skins(skins) {}

    std::string PickNotOwned(LuckyDrawSkinKind kind) override;
    bool IsKnown(LuckyDrawSkinKind kind, const std::string& id) const override;
    bool IsOwned(LuckyDrawSkinKind kind, const std::string& id) const override;
    void Unlock(LuckyDrawSkinKind kind, const std::string& id) override;
    std::string Sprite(LuckyDrawSkinKind kind, const std::string& id) const override;

  private:
    PlayerSkinData* m_skins;
};

}  // namespace Game
