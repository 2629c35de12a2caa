/*
 * Describes the skin classes to the engine's type registry by name, base class and member pointer,
 * so that code working from the registry can reach their fields without including the skin
 * headers. The attributes on a field carry the rest: the prefs field mark goes on the members that
 * make up the player's progress, the inject mark on references to other systems, and fields with
 * neither are plain data. The skin items hold progress per skin, the player status holds what is
 * worn, and the skin system itself has no prefs field. Registration only records descriptions; no
 * skin object is created here.
 */
#include "game/skin/SkinTypes.h"

#include "engine/EnumTable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsEntityNameAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UIManager.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinItemData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/skin/SkinPreviewCamera.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

namespace {

// Marks a member as part of its entity's prefs record. A new persistent member of a skin or of the
// worn set needs this list on its Field call; without it the member is registered but carries no
// prefs mark.
engine::AttributeList Stored() {
    return {EntityToPrefs::PrefsFieldAttribute::Make()};
}
// Marks a reference to another system that the game system's injection looks for, as opposed to a
// reference set as plain data.
engine::AttributeList Injected() {
    return {QuillbeamGames::GameSystem::InjectAttribute::Make()};
}

}  // namespace

// Within the skin items the abstract base comes first, then the three kinds that name it in Base.
// The strings are the names the types and fields are known by in the registry, separate from the
// C++ identifiers, so renaming a member in C++ does not rename its registered field.
void RegisterSkinTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::AssetLifeCycle;
    using Method = PlayerSkinItemData::UnlockMethod;
    // The "+" joins an outer class and a type nested in it, and the Game namespace is left out of
    // the name. A new unlock method needs its own entry here to have a registered name.
    engine::RegisterEnum<Method>(registry, "PlayerSkinItemData+UnlockMethod",
                                 {{"Direct", Method::Direct},
                                  {"VIP", Method::VIP},
                                  {"Normal", Method::Normal},
                                  {"TV_Man", Method::TV_Man}});
    engine::RegisterEnum<SkinKind>(registry, "SkinKind",
                                   {{"Head", SkinKind::Head},
                                    {"BodyPaint", SkinKind::BodyPaint},
                                    {"BoardPaint", SkinKind::BoardPaint}});

    // The id carries the entity id attribute, which tells one skin's prefs record from another's.
    // Of the two ad counters only watchAdTimes, the player's count, is a prefs field;
    // requireAdTimes is part of the skin's definition and stays unmarked.
    registry.Class<PlayerSkinItemData>("PlayerSkinItemData")
        .Base<engine::Object>()
        .Abstract()
        .Field("playerSkinData", &PlayerSkinItemData::playerSkinData, engine::Access::Public,
               Injected())
        .Field("audioController", &PlayerSkinItemData::audioController, engine::Access::Public,
               Injected())
        .Field("id", &PlayerSkinItemData::id, engine::Access::Public,
               {EntityToPrefs::PrefsEntityIdAttribute::Make()})
        .Field("itemSprite", &PlayerSkinItemData::itemSprite)
        .Field("unlockMethod", &PlayerSkinItemData::unlockMethod)
        .Field("requireAdTimes", &PlayerSkinItemData::requireAdTimes)
        .Field("isUnlock", &PlayerSkinItemData::isUnlock, engine::Access::Public, Stored())
        .Field("isNew", &PlayerSkinItemData::isNew, engine::Access::Public, Stored())
        .Field("watchAdTimes", &PlayerSkinItemData::watchAdTimes, engine::Access::Public, Stored());
    // A head is a separate object with its own placement, so it registers a position, rotation and
    // scale, where the two paints need only a material.
    registry.Class<PlayerSkinItemData_Head>("PlayerSkinItemData_Head")
        .Base<PlayerSkinItemData>()
        .Field("obj", &PlayerSkinItemData_Head::obj)
        .Field("position", &PlayerSkinItemData_Head::position)
        .Field("rotation", &PlayerSkinItemData_Head::rotation)
        .Field("scale", &PlayerSkinItemData_Head::scale);
    registry.Class<PlayerSkinItemData_BodyPaint>("PlayerSkinItemData_BodyPaint")
        .Base<PlayerSkinItemData>()
        .Field("material", &PlayerSkinItemData_BodyPaint::material);
    // Has the same field as the body paint but stays a class of its own, so the type alone tells
    // which of the two a skin is.
    registry.Class<PlayerSkinItemData_BoardPaint>("PlayerSkinItemData_BoardPaint")
        .Base<PlayerSkinItemData>()
        .Field("material", &PlayerSkinItemData_BoardPaint::material);

    // The prefs entity name is given explicitly and differs from the registered type name, which
    // has the outer class in front. Unlike the skin items there is no id field.
    registry.Class<PlayerSkinData::PlayerStatus>("PlayerSkinData+PlayerStatus")
        .Base<engine::Object>()
        .Attr(EntityToPrefs::PrefsEntityNameAttribute::Make("PlayerStatus"))
        .Field("playerSkinData", &PlayerSkinData::PlayerStatus::playerSkinData,
               engine::Access::Public, Injected())
        .Field("head", &PlayerSkinData::PlayerStatus::head, engine::Access::Public, Stored())
        .Field("body", &PlayerSkinData::PlayerStatus::body, engine::Access::Public, Stored())
        .Field("board", &PlayerSkinData::PlayerStatus::board, engine::Access::Public, Stored());

    // The prices, the three skin lists and the catalogue file are plain fields, and the three
    // systems it works with are injected.
    registry.Class<PlayerSkinData>("PlayerSkinData")
        .Base<AssetLifeCycle>()
        .Field("currencySystem", &PlayerSkinData::currencySystem, engine::Access::Public,
               Injected())
        .Field("audioController", &PlayerSkinData::audioController, engine::Access::Public,
               Injected())
        .Field("uIManager", &PlayerSkinData::uIManager, engine::Access::Public, Injected())
        .Field("gachaPrice_head", &PlayerSkinData::gachaPrice_head)
        .Field("gachaPrice_body", &PlayerSkinData::gachaPrice_body)
        .Field("gachaPrice_board", &PlayerSkinData::gachaPrice_board)
        .Field("headDatas", &PlayerSkinData::headDatas)
        .Field("bodyPaintDatas", &PlayerSkinData::bodyPaintDatas)
        .Field("boardPaintDatas", &PlayerSkinData::boardPaintDatas)
        .Field("catalogueFile", &PlayerSkinData::catalogueFile);

    // The preview rider and the real one share this class; isUIPreview tells them apart.
    registry.Class<PlayerSkinView>("PlayerSkinView")
        .Base<engine::Behaviour>()
        .Field("playerSkinData", &PlayerSkinView::playerSkinData, engine::Access::Public,
               Injected())
        .Field("isUIPreview", &PlayerSkinView::isUIPreview)
        .Field("bodyRenderer", &PlayerSkinView::bodyRenderer)
        .Field("boardRenderer", &PlayerSkinView::boardRenderer)
        .Field("headRoot", &PlayerSkinView::headRoot)
        .Field("currentShownHead", &PlayerSkinView::currentShownHead)
        .Field("currentShownBodyPaint", &PlayerSkinView::currentShownBodyPaint)
        .Field("currentShownBoardPaint", &PlayerSkinView::currentShownBoardPaint);
    registry.Class<SkinChanger>("SkinChanger")
        .Base<engine::Behaviour>()
        .Field("skinRoot", &SkinChanger::skinRoot);
    // Registered without fields: the camera's texture is a private member that the registry does
    // not expose.
    registry.Class<SkinPreviewCamera>("SkinPreviewCamera").Base<engine::Behaviour>();
}

}  // namespace Game
