/*
 * Fills a type registry with the names under which enumerations, classes, fields and one property
 * of the game can be found at run time. Each entry pairs a hand-written text with a C++ enumerator
 * or member pointer, and some fields also carry attribute objects that mark them for injection,
 * preference storage or display. The settings, currency, store, player and tutorial types are
 * described here directly. The same registry then goes in turn to the registration functions of
 * the other areas, such as audio, songs, notes and screens.
 */
#include "game/GameTypes.h"

#include "data_editor/attribute/NodeDescriptionAttribute.h"
#include "data_editor/attribute/NodeIconAttribute.h"
#include "engine/EnumTable.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/SettingController.h"
#include "game/audio/GameAudioTypes.h"
#include "game/currency/CurrencySystem.h"
#include "game/notes/NoteTypes.h"
#include "game/player/Player.h"
#include "game/render/GameRenderPipeline.h"
#include "game/run/MainGamePlayData.h"
#include "game/run/RunTypes.h"
#include "game/scenekit/SceneKitTypes.h"
#include "game/screens/ScreenTypes.h"
#include "game/screens/WidgetTypes.h"
#include "game/services/CloudSaveAndAuthManager.h"
#include "game/services/GifTypes.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/services/ServiceAPI.h"
#include "game/skin/SkinTypes.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/songs/SongTypes.h"
#include "game/stage/StageTypes.h"
#include "game/systems/PlayerSystem.h"
#include "game/systems/StoreSystem.h"
#include "game/tutorial/TutorialManager.h"
#include "gamesystem/InjectAttribute.h"
#include "gamesystem/ResolveTargetAttribute.h"

namespace Game {

// Works on pointers to members and on enumerator values, so it needs no instance of the types it
// describes. Renaming a C++ member breaks the build here until the pointer is renamed, but the
// text beside it is not checked by the compiler and has to be kept in step by hand.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::AssetLifeCycle;
    using QuillbeamGames::GameSystem::ComponentLifeCycle;
    // The texts match what SettingController::KeyOf returns for the same members, which are also
    // the preference keys. The two lists are written separately, so a new member needs a row here
    // and a case there.
    engine::RegisterEnum<SettingController::BoolSetting>(
        registry, "SettingController+BoolSetting",
        {{"SFX", SettingController::BoolSetting::SFX},
         {"Music", SettingController::BoolSetting::Music},
         {"Vibration", SettingController::BoolSetting::Vibration},
         {"Sensitive", SettingController::BoolSetting::Sensitive},
         {"GraphicLevel", SettingController::BoolSetting::GraphicLevel},
         {"ArrowHint", SettingController::BoolSetting::ArrowHint}});
    // A nested type is registered as the outer name, a plus sign and the inner name, the way .NET
    // reflection writes it. The header's short name alone would be a different text.
    engine::RegisterEnum<SettingController::IntSetting>(
        registry, "SettingController+IntSetting",
        {{"SensitiveInt", SettingController::IntSetting::SensitiveInt},
         {"VFXInt", SettingController::IntSetting::VFXInt}});
    // Each row carries its own value, so the pairing does not depend on row order. An enumerator
    // added to Currency::Type gets no name from this table until a row is added.
    engine::RegisterEnum<Currency::Type>(registry, "Currency+Type",
                                         {{"None", Currency::Type::None},
                                          {"Coin", Currency::Type::Coin},
                                          {"Key", Currency::Type::Key},
                                          {"Skill_Giant", Currency::Type::Skill_Giant},
                                          {"Skill_Acc", Currency::Type::Skill_Acc},
                                          {"Skill_Bomb", Currency::Type::Skill_Bomb},
                                          {"Skill_TimeBomb", Currency::Type::Skill_TimeBomb},
                                          {"Skill_Shoot", Currency::Type::Skill_Shoot}});
    // Registered with its base alone, because the class keeps its state in static members and has
    // no instance field to describe.
    registry.Class<SettingController>("SettingController").Base<ComponentLifeCycle>();
    // Made and initialised by the application controller after the scene's systems.
    registry.Class<ServiceAPI>("ServiceAPI")
        .Base<engine::Object>()
        .Base<QuillbeamGames::GameSystem::IApplicationLifeCycle>()
        .Attr(QuillbeamGames::GameSystem::ResolveTargetAttribute::Make());
    // The data editor shows a currency as a node: its pictures as the icon, its display name as
    // the description.
    using BrindleCollections::DataEditor::NodeDescriptionAttribute;
    using BrindleCollections::DataEditor::NodeIconAttribute;
    // Of these members only amount carries the preference attribute; the type, the pictures and
    // the sprite index are registered without it. The display name goes in as a property with a
    // null in place of its second accessor.
    registry.Class<Currency>("Currency")
        .Base<engine::Object>()
        .Field("type", &Currency::type)
        .Field("Icon", &Currency::Icon, engine::Access::Public,
               {std::make_shared<NodeIconAttribute>()})
        .Field("BigIcon", &Currency::BigIcon, engine::Access::Public,
               {std::make_shared<NodeIconAttribute>()})
        .Field("richTextSpriteIndex", &Currency::richTextSpriteIndex)
        .Field("amount", &Currency::amount, engine::Access::Public,
               {EntityToPrefs::PrefsFieldAttribute::Make()})
        .Property<std::string>("displayName", &Currency::displayName, nullptr,
                               engine::Access::Public,
                               {std::make_shared<NodeDescriptionAttribute>()});
    // The list of currencies is registered as a plain field, with no injection or preference
    // attribute.
    registry.Class<CurrencySystem>("CurrencySystem")
        .Base<AssetLifeCycle>()
        .Field("datas", &CurrencySystem::datas);
    registry.Class<StoreSystem>("StoreSystem").Base<AssetLifeCycle>();
    // Only songSaveDataManager is marked for injection. The two leaderboard ids, the level design
    // and the default icon are plain fields.
    registry.Class<PlayerSystem>("PlayerSystem")
        .Base<AssetLifeCycle>()
        .Field("googlePlayPlayerLeaderboardId", &PlayerSystem::googlePlayPlayerLeaderboardId)
        .Field("gamecenterPlayerLeaderboardId", &PlayerSystem::gamecenterPlayerLeaderboardId)
        .Field("playerLevelDesign", &PlayerSystem::playerLevelDesign)
        .Field("defaultPlayerIconTexture", &PlayerSystem::defaultPlayerIconTexture)
        .Field("songSaveDataManager", &PlayerSystem::songSaveDataManager, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()});
    // This enumeration is registered apart from its owning class below; the class entry does not
    // list it.
    engine::RegisterEnum<TutorialManager::TutorialType>(
        registry, "TutorialManager+TutorialType",
        {{"Normal", TutorialManager::TutorialType::Normal},
         {"Tap", TutorialManager::TutorialType::Tap},
         {"Path", TutorialManager::TutorialType::Path}});
    // Both references carry the injection attribute, so their registered names and types matter to
    // whatever resolves that attribute.
    registry.Class<TutorialManager>("TutorialManager")
        .Base<ComponentLifeCycle>()
        .Field("player", &TutorialManager::player, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()})
        .Field("mainGamePlayData", &TutorialManager::mainGamePlayData, engine::Access::Public,
               {QuillbeamGames::GameSystem::InjectAttribute::Make()});
    // From here on each area describes its own types in its own function. An area that gains such
    // a function needs its call added to this list, or its types stay out of a registry filled
    // through here.
    RegisterGameAudioTypes(registry);
    RegisterSongTypes(registry);
    RegisterNoteTypes(registry);
    RegisterGifTypes(registry);
    RegisterRunTypes(registry);
    RegisterRenderFeatureTypes(registry);
    RegisterSceneKitTypes(registry);
    RegisterStageTypes(registry);
    RegisterLuckyDrawTypes(registry);
    RegisterCloudSaveTypes(registry);
    RegisterScreenTypes(registry);
    RegisterWidgetTypes(registry);
    RegisterSkinTypes(registry);
}

}  // namespace Game
