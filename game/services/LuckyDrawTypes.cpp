/*
 * Describes LuckyDrawSystem and its prize enum to the engine's type registry, so that the
 * preference mapper and the injector can find its fields by name. Three fields carry the
 * persistence attribute and three pointers the injection one. The map of the day's prizes and the
 * skins pointer are not registered: Init rebuilds the first from prizeJson and makes the second
 * from playerSkinData.
 */
#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/currency/CurrencySystem.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/skin/PlayerSkinData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

void RegisterLuckyDrawTypes(engine::TypeRegistry& registry) {
    using Prize = LuckyDrawSystem::LuckyDrawPrize;
    // Each name is bound to its enumerator, so the order of this list sets no numbers. A new prize
    // needs its own entry here.
    engine::RegisterEnum<Prize>(registry, "LuckyDrawSystem+LuckyDrawPrize",
                                {{"Coin_Mini", Prize::Coin_Mini},
                                 {"Skin_Head", Prize::Skin_Head},
                                 {"Coin_Small", Prize::Coin_Small},
                                 {"Coin_Mini2", Prize::Coin_Mini2},
                                 {"Skin_Body", Prize::Skin_Body},
                                 {"Coin_Medium", Prize::Coin_Medium},
                                 {"Coin_Big", Prize::Coin_Big},
                                 {"Skin_Board", Prize::Skin_Board},
                                 {"Coin_Small2", Prize::Coin_Small2},
                                 {"Coin_Big2", Prize::Coin_Big2}});
    const engine::AttributeList persisted = {EntityToPrefs::PrefsFieldAttribute::Make()};
    const engine::AttributeList injected = {QuillbeamGames::GameSystem::InjectAttribute::Make()};
    // alreadyDrawPrize is registered as plain integers, so saved draws hold enum numbers: a saved
    // 5 means Coin_Medium, and renumbering the enum would change what old saves say.
    registry.Class<LuckyDrawSystem>("LuckyDrawSystem")
        .Base<QuillbeamGames::GameSystem::AssetLifeCycle>()
        .Field("alreadyDrawPrize", &LuckyDrawSystem::alreadyDrawPrize, engine::Access::Public,
               persisted)
        .Field("lastResetPrizeDate", &LuckyDrawSystem::lastResetPrizeDate, engine::Access::Public,
               persisted)
        .Field("prizeJson", &LuckyDrawSystem::prizeJson, engine::Access::Public, persisted)
        .Field("songSaveDataManager", &LuckyDrawSystem::songSaveDataManager, engine::Access::Public,
               injected)
        .Field("currencySystem", &LuckyDrawSystem::currencySystem, engine::Access::Public, injected)
        .Field("playerSkinData", &LuckyDrawSystem::playerSkinData, engine::Access::Public,
               injected);
}

}  // namespace Game
