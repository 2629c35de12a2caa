/*
 * Registers the skin page's list and item components. The list takes its systems by injection and
 * its three images as ordinary fields, while the item has only ordinary fields for its icons and
 * locked look.
 */
#include "game/screens/SkinScreenTypes.h"

#include "engine/TypeRegistry.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_SkinItem.h"
#include "game/screens/UI_SkinList.h"
#include "game/skin/PlayerSkinData.h"
#include "game/stage/SceneObjectStateManager.h"
#include "gamesystem/InjectAttribute.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterSkinScreenTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Builds a separate attribute list at each call, so each injected field gets its own. Leaving
    // it off a new system field would leave that field without the injection mark.
    const auto injected = [] { return engine::AttributeList{InjectAttribute::Make()}; };
    registry.Class<UI_SkinList>("UI_SkinList")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("applicationStateController", &UI_SkinList::applicationStateController,
               engine::Access::Public, injected())
        .Field("playerSkinData", &UI_SkinList::playerSkinData, engine::Access::Public, injected())
        .Field("currencySystem", &UI_SkinList::currencySystem, engine::Access::Public, injected())
        .Field("img_head", &UI_SkinList::img_head)
        .Field("img_body", &UI_SkinList::img_body)
        .Field("img_board", &UI_SkinList::img_board);
    // The locked look is a colour and a material set from data, so it can be changed without
    // touching code.
    registry.Class<UI_SkinItem>("UI_SkinItem")
        .Base<engine::Behaviour>()
        .Field("typeIconSprite_Body", &UI_SkinItem::typeIconSprite_Body)
        .Field("typeIconSprite_Board", &UI_SkinItem::typeIconSprite_Board)
        .Field("lockedColor", &UI_SkinItem::lockedColor)
        .Field("lockedMtl", &UI_SkinItem::lockedMtl);
}

}  // namespace Game
