/*
 * Fills the type registry with the names, bases, fields and attributes of the song records, so
 * that code working from the registry can find them by name. RegisterSongTypes is the entry point:
 * it hands over the enumerations first, then the small chart values, then the classes, from the
 * abstract DataBase down to the song library. Two helpers supply the attribute lists that mark a
 * field as stored in the preferences or as filled by injection. The quoted names are independent
 * of the C++ identifiers, so renaming a member does not rename it in the registry.
 */
#include "game/songs/SongTypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "entity_to_prefs/attributes/PrefsEntityIdAttribute.h"
#include "entity_to_prefs/attributes/PrefsEntityNameAttribute.h"
#include "entity_to_prefs/attributes/PrefsFieldAttribute.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/songs/SongSaveDataManager.h"
#include "game/systems/PlayerSystem.h"
#include "gamesystem/InjectAttribute.h"

namespace Game {

namespace {

// Builds a new one-element list per call, for fields that hold state to be kept in the
// preferences. A field registered without it, such as RuntimePackData::isLicenseValid, carries no
// save mark even though its class has marked neighbours.
engine::AttributeList Persisted() {
    return {EntityToPrefs::PrefsFieldAttribute::Make()};
}
// Marks a reference to a live system or controller that injection fills in. Such a link is never
// given the save mark as well, since it points to a running object and not to the player's
// progress.
engine::AttributeList Injected() {
    return {QuillbeamGames::GameSystem::InjectAttribute::Make()};
}

// Each table pairs the text of a member with its value and has to be extended by hand when an
// enumeration grows, as nothing here derives it from the C++ type. The part before a "+" is the
// enclosing type, as reflection names nested types: "PathRoad+PathStat" is PathStat inside
// PathRoad, although this code reaches it as plain PathStat.
void RegisterEnums(engine::TypeRegistry& registry) {
    engine::RegisterEnum<SongPackType>(registry, "SongPackType",
                                       {{"A", SongPackType::A},
                                        {"B", SongPackType::B},
                                        {"C", SongPackType::C},
                                        {"Last", SongPackType::Last}});
    engine::RegisterEnum<SongPackUnlockMethod>(
        registry, "SongPackUnlockMethod",
        {{"SongId", SongPackUnlockMethod::SongId}, {"Coin", SongPackUnlockMethod::Coin}});
    engine::RegisterEnum<DataBase::UnlockResult>(
        registry, "DataBase+UnlockResult",
        {{"Success", DataBase::UnlockResult::Success},
         {"Error", DataBase::UnlockResult::Error},
         {"NotApplicable", DataBase::UnlockResult::NotApplicable}});
    engine::RegisterEnum<PathStat>(
        registry, "PathRoad+PathStat",
        {{"Middle", PathStat::Middle}, {"Start", PathStat::Start}, {"End", PathStat::End}});
    // EnvironmentController::EnvSetTypeName spells the same names in a switch of its own, so a new
    // set needs an entry in both places. Count is entered too, which makes it a value with a name
    // here and not just an upper bound.
    engine::RegisterEnum<EnvSetType>(registry, "EnvironmentController+EnvSetType",
                                     {{"Purple", EnvSetType::Purple},
                                      {"BlueGreen", EnvSetType::BlueGreen},
                                      {"Orange", EnvSetType::Orange},
                                      {"RedBlack", EnvSetType::RedBlack},
                                      {"OldGray", EnvSetType::OldGray},
                                      {"Count", EnvSetType::Count}});
    // The texts repeat the members' spelling, "Buttom" included, because a lookup by text depends
    // on the exact string. The tracks are listed row by row from top left to bottom right, with
    // Count after the nine of them.
    engine::RegisterEnum<NormalNoteTrack>(registry, "NoteBehaviourBase+NormalNoteTrack",
                                          {{"LeftTop", NormalNoteTrack::LeftTop},
                                           {"Top", NormalNoteTrack::Top},
                                           {"RightTop", NormalNoteTrack::RightTop},
                                           {"Left", NormalNoteTrack::Left},
                                           {"Center", NormalNoteTrack::Center},
                                           {"Right", NormalNoteTrack::Right},
                                           {"LeftButtom", NormalNoteTrack::LeftButtom},
                                           {"Buttom", NormalNoteTrack::Buttom},
                                           {"RightButtom", NormalNoteTrack::RightButtom},
                                           {"Count", NormalNoteTrack::Count}});
}

}  // namespace

void RegisterSongTypes(engine::TypeRegistry& registry) {
    using QuillbeamGames::GameSystem::AssetLifeCycle;
    RegisterEnums(registry);
    // The chart values are registered under a name only, with no field descriptions, so this code
    // tells the registry that they exist but not what they hold.
    registry.Value<NormalNoteData>("NormalNoteData");
    registry.Value<TapNoteData>("TapNoteData");
    registry.Value<PathNoteData>("PathNoteData");
    registry.Value<EnviromentChange>("EnviromentChange");

    // Packs and songs both derive from this record, so its id, injected systems and built-in flag
    // are described once here and not repeated below. The id carries the entity-id attribute in
    // place of the field one: it identifies the record whose marked fields are stored.
    registry.Class<DataBase>("DataBase")
        .Base<engine::Object>()
        .Abstract()
        .Field("songSaveDataManager", &DataBase::songSaveDataManager, engine::Access::Public,
               Injected())
        .Field("currencySystem", &DataBase::currencySystem, engine::Access::Public, Injected())
        .Field("isBuiltIn", &DataBase::isBuiltIn)
        .Field("id", &DataBase::id, engine::Access::Public,
               {EntityToPrefs::PrefsEntityIdAttribute::Make()})
        .Field("coverPath", &DataBase::coverPath);

    // Of the fields added here, the unlock state, the shown flag and the ad count are marked for
    // storage because they change with the player. The unlock method, song ids, price and licence
    // flag describe the pack itself and stay unmarked.
    registry.Class<RuntimePackData>("RuntimePackData")
        .Base<DataBase>()
        .Field("unlockMethod", &RuntimePackData::unlockMethod)
        .Field("unlockSongIds", &RuntimePackData::unlockSongIds)
        .Field("unlockPrice", &RuntimePackData::unlockPrice)
        .Field("isLicenseValid", &RuntimePackData::isLicenseValid)
        .Field("isUnlock", &RuntimePackData::isUnlock, engine::Access::Public, Persisted())
        .Field("isGetPackshowed", &RuntimePackData::isGetPackshowed, engine::Access::Public,
               Persisted())
        .Field("watchAdCount", &RuntimePackData::watchAdCount, engine::Access::Public, Persisted());

    // Derives straight from Object and not from DataBase, so it has to bring its own entity id.
    // Only progress is marked for storage; the leaderboard ids sit side by side, one for each
    // platform.
    registry.Class<RuntimeSongDataTypeDetail>("RuntimeSongDataTypeDetail")
        .Base<engine::Object>()
        .Field("id", &RuntimeSongDataTypeDetail::id, engine::Access::Public,
               {EntityToPrefs::PrefsEntityIdAttribute::Make()})
        .Field("type", &RuntimeSongDataTypeDetail::type)
        .Field("leaderboardID_iOS", &RuntimeSongDataTypeDetail::leaderboardID_iOS)
        .Field("leaderboardID_Android", &RuntimeSongDataTypeDetail::leaderboardID_Android)
        .Field("songs", &RuntimeSongDataTypeDetail::songs)
        .Field("progress", &RuntimeSongDataTypeDetail::progress, engine::Access::Public,
               Persisted());

    // The fields fall into two groups after the injected player system. Those from isCustomSong to
    // songPackType describe the song and its chart and have no attribute; those from isFullCombo
    // on hold the player's state with the song and are marked for storage. A new result field
    // added without Persisted() would still compile and register, but without the save mark.
    registry.Class<RuntimeSongData>("RuntimeSongData")
        .Base<DataBase>()
        .Field("playerSystem", &RuntimeSongData::playerSystem, engine::Access::Public, Injected())
        .Field("isCustomSong", &RuntimeSongData::isCustomSong)
        .Field("isUnlockByDefault", &RuntimeSongData::isUnlockByDefault)
        .Field("songPath", &RuntimeSongData::songPath)
        .Field("author", &RuntimeSongData::author)
        .Field("title", &RuntimeSongData::title)
        .Field("previewTime", &RuntimeSongData::previewTime)
        .Field("bpm", &RuntimeSongData::bpm)
        .Field("previourSongId", &RuntimeSongData::previourSongId)
        .Field("nextSongId", &RuntimeSongData::nextSongId)
        .Field("envSetType", &RuntimeSongData::envSetType)
        .Field("noteMinShowTime", &RuntimeSongData::noteMinShowTime)
        .Field("normalNoteDatas", &RuntimeSongData::normalNoteDatas)
        .Field("tapNoteDatas", &RuntimeSongData::tapNoteDatas)
        .Field("pathNoteDatas", &RuntimeSongData::pathNoteDatas)
        .Field("enviromentChangeSet", &RuntimeSongData::enviromentChangeSet)
        .Field("isLicenseValid", &RuntimeSongData::isLicenseValid)
        .Field("songPackType", &RuntimeSongData::songPackType)
        .Field("isFullCombo", &RuntimeSongData::isFullCombo, engine::Access::Public, Persisted())
        .Field("score", &RuntimeSongData::score, engine::Access::Public, Persisted())
        .Field("passed", &RuntimeSongData::passed, engine::Access::Public, Persisted())
        .Field("getRewardShowed", &RuntimeSongData::getRewardShowed, engine::Access::Public,
               Persisted())
        .Field("isNew", &RuntimeSongData::isNew, engine::Access::Public, Persisted())
        .Field("isWatchedAds", &RuntimeSongData::isWatchedAds, engine::Access::Public, Persisted())
        .Field("isCoinPurchased", &RuntimeSongData::isCoinPurchased, engine::Access::Public,
               Persisted())
        .Field("isLuckyDrawed", &RuntimeSongData::isLuckyDrawed, engine::Access::Public,
               Persisted());

    // A badge refers to its song by songId and not by a reference, and has no entity id and no
    // stored fields.
    registry.Class<SongBadge>("SongBadge")
        .Base<engine::Object>()
        .Field("songId", &SongBadge::songId)
        .Field("colorHex", &SongBadge::colorHex)
        .Field("i2Key", &SongBadge::i2Key);

    // There is no id field here, so the entity-name attribute names the record as a whole. Its
    // text "SongListStatus" is separate from the registered type name, which also includes the
    // outer class; changing one does not change the other.
    registry.Class<SongListStatus>("SongSaveDataManager+SongListStatus")
        .Base<engine::Object>()
        .Attr(EntityToPrefs::PrefsEntityNameAttribute::Make("SongListStatus"))
        .Field("currentSongPackType", &SongListStatus::currentSongPackType, engine::Access::Public,
               Persisted())
        .Field("currentPackId", &SongListStatus::currentPackId, engine::Access::Public, Persisted())
        .Field("songSaveDataManager", &SongListStatus::songSaveDataManager, engine::Access::Public,
               Injected());

    // The library marks none of its own fields for storage: the stored state sits in the packs,
    // songs, details and list status registered above. Its links to the audio controller and the
    // run data are marked for injection.
    registry.Class<SongSaveDataManager>("SongSaveDataManager")
        .Base<AssetLifeCycle>()
        .Field("packs", &SongSaveDataManager::packs)
        .Field("highlightPacks", &SongSaveDataManager::highlightPacks)
        .Field("tapeColorView", &SongSaveDataManager::tapeColorView)
        .Field("tapeRollColorView", &SongSaveDataManager::tapeRollColorView)
        .Field("hardTypeBGSprite", &SongSaveDataManager::hardTypeBGSprite)
        .Field("hardTypeTextColor", &SongSaveDataManager::hardTypeTextColor)
        .Field("displayTablesFile", &SongSaveDataManager::displayTablesFile)
        .Field("customSongSettingFile", &SongSaveDataManager::customSongSettingFile)
        .Field("audioController", &SongSaveDataManager::audioController, engine::Access::Public,
               Injected())
        .Field("mainGamePlayData", &SongSaveDataManager::mainGamePlayData, engine::Access::Public,
               Injected());
}

}  // namespace Game
