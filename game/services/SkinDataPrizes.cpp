/*
 * Answers the lucky draw's questions about skins from the player's skin data, translating the
 * draw's kind into a SkinKind before each lookup. When there is no skin data or no matching skin,
 * the text results are empty, the yes-or-no results are false and Unlock does nothing.
 */
#include "game/services/SkinDataPrizes.h"

#include "game/skin/PlayerSkinData.h"

namespace Game {

namespace {

SkinKind KindOf(LuckyDrawSkinKind kind) {
    switch (kind) {
        case LuckyDrawSkinKind::Body:
            return SkinKind::BodyPaint;
        case LuckyDrawSkinKind::Board:
            return SkinKind::BoardPaint;
        // Head has no case of its own, so a kind added without one would also be looked up among
        // the heads.
        default:
            return SkinKind::Head;
    }
}

}  // namespace

std::string SkinDataPrizes::PickNotOwned(LuckyDrawSkinKind kind) {
    auto* skin = m_skins ? m_skins->GetOneNotOwned(KindOf(kind)) : nullptr;
    return skin ? skin->id : std::string();
}

bool SkinDataPrizes::IsKnown(LuckyDrawSkinKind kind, const std::string& id) const {
    return m_skins && m_skins->FindSkin(KindOf(kind), id) != nullptr;
}

bool SkinDataPrizes::IsOwned(LuckyDrawSkinKind kind, const std::string& id) const {
    auto* skin = m_skins ? m_skins->FindSkin(KindOf(kind), id) : nullptr;
    return skin && skin->IsUnlock();
}

void SkinDataPrizes::Unlock(LuckyDrawSkinKind kind, const std::string& id) {
    if (auto* skin = m_skins ? m_skins->FindSkin(KindOf(kind), id) : nullptr) skin->Unlock();
}

std::string SkinDataPrizes::Sprite(LuckyDrawSkinKind kind, const std::string& id) const {
    auto* skin = m_skins ? m_skins->FindSkin(KindOf(kind), id) : nullptr;
    return skin ? skin->itemSprite : std::string();
}

}  // namespace Game
