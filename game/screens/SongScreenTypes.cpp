/*
 * Registers the song list's components, the notification marks and the pack folder item, together
 * with what their templates need to be read. ReadLook turns a JSON list of property overrides into
 * a ViewElementOverride, and the registration function installs it as the converter for that type.
 * The same function registers the notification kinds by name, then the classes with their injected
 * and ordinary fields. It has to run before templates that use these types are read, since the
 * reader learns of the converter only here.
 */
#include "game/screens/SongScreenTypes.h"

#include "engine/EnumTable.h"
#include "engine/JsonReader.h"
#include "engine/ParticleSystem.h"
#include "engine/TypeRegistry.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/currency/CurrencySystem.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_FolderPackItem.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongList.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/InjectAttribute.h"
#include "viewsystem/ElementTemplateReader.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace Game {

namespace {

// A look in a template: [{"targetTransformPath", "targetComponentType", "targetPropertyName",
// "s_Type" (the stored kind's number), "StringValue"}, ...]. False for anything else, which the
// template reader logs and leaves out.
bool ReadLook(engine::JsonValue& value, std::any& out) {
    // An empty list passes this test and gives a look with no overrides, which is a success.
    if (value.type() != engine::JsonValue::Type::Array) return false;
    // Entries collect in a local, and the caller's value is written only once the whole list has
    // been accepted.
    ViewSystem::ViewElementOverride look;
    bool ok = true;
    value.ForEachElement([&](engine::JsonValue& entry) {
        ViewSystem::ViewElementPropertyOverrideData d;
        // An entry that is not an object fails at once, and its fields are not visited.
        bool read = entry.type() == engine::JsonValue::Type::Object;
        if (read) {
            entry.ForEachField([&](std::string_view key, engine::JsonValue& field) {
                using Fit = engine::JsonValue::Fit;
                // The &= keeps an earlier failure: once one field of the entry is bad, later good
                // ones cannot clear it. An unknown key also fails the entry, so a misspelt name is
                // not silently ignored. A key that is absent is no failure, and that member keeps
                // its default.
                if (key == "targetTransformPath")
                    read &= field.Read(d.targetTransformPath) == Fit::Ok;
                else if (key == "targetComponentType")
                    read &= field.Read(d.targetComponentType) == Fit::Ok;
                else if (key == "targetPropertyName")
                    read &= field.Read(d.targetPropertyName) == Fit::Ok;
                else if (key == "s_Type")
                    read &= field.ReadEnum(0, 9, d.Value.s_Type) == Fit::Ok;
                else if (key == "StringValue")
                    read &= field.Read(d.Value.StringValue) == Fit::Ok;
                else
                    read = false;
            });
        }
        // One bad entry refuses the whole look. With three entries of which the second has an
        // unknown key, the third is still read and added, but ok stays false and the local look is
        // thrown away, so a half-applied look cannot reach a cell.
        ok &= read;
        if (read) look.Add(d);
    });
    if (!ok) return false;
    // The any then holds exactly a ViewElementOverride, the type the converter is registered for;
    // storing another type would make the reader's any_cast to it fail.
    out = std::move(look);
    return true;
}

}  // namespace

void RegisterSongScreenTypes(engine::TypeRegistry& registry) {
    // Makes the override type known as a value, not a component. The converter on the next
    // statement supplies the reading, so the two belong together.
    registry.Value<ViewSystem::ViewElementOverride>("ViewSystem.ViewElementOverride");
    ViewSystem::ElementTemplateReader::RegisterConverter(typeid(ViewSystem::ViewElementOverride),
                                                         ReadLook);
    using ViewSystem::ViewElementLifeCycle;
    using Kind = UI_Notify::NotifyType;
    // Ties each name to its enumerator, so data can give a kind by name. The list is written by
    // hand: a new enumerator needs its own pair here, and a pair matched to the wrong enumerator
    // would compile without complaint.
    engine::RegisterEnum<Kind>(registry, "UI_Notify+NotifyType",
                               {{"None", Kind::None},
                                {"Battle", Kind::Battle},
                                {"Skin", Kind::Skin},
                                {"SongList", Kind::SongList},
                                {"Song", Kind::Song},
                                {"VIP", Kind::VIP},
                                {"Skin_Head", Kind::Skin_Head},
                                {"Skin_Body", Kind::Skin_Body},
                                {"Skin_Board", Kind::Skin_Board},
                                {"Store", Kind::Store},
                                {"Store_Daily_Item", Kind::Store_Daily_Item},
                                {"Pack_Select_Item_Battle", Kind::Pack_Select_Item_Battle},
                                {"Difficulty_Switch_Battle", Kind::Difficulty_Switch_Battle},
                                {"Difficulty_Switch_SongList", Kind::Difficulty_Switch_SongList},
                                {"Pack_Info_SongList", Kind::Pack_Info_SongList},
                                {"Skin_Gacha_Free", Kind::Skin_Gacha_Free},
                                {"Pack_Select_Item_SongList", Kind::Pack_Select_Item_SongList},
                                {"LuckyDraw", Kind::LuckyDraw}});
    // Registered without a factory, so the registry cannot create this class itself. It is here to
    // give derived classes a base and to hold the shared kind field once.
    registry.Class<UI_Notify>("UI_Notify")
        .Base<ViewElementLifeCycle>()
        .NoFactory()
        .Field("notifyType", &UI_Notify::notifyType);
    // Lists only its own field; the kind comes through the UI_Notify base, so it is not repeated.
    registry.Class<UI_NotifyVisuals>("UI_NotifyVisuals")
        .Base<UI_Notify>()
        .Field("notifyObjects", &UI_NotifyVisuals::notifyObjects);
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Returns a new attribute list each time, one for each injected field of the three classes
    // below.
    const auto injected = [] { return engine::AttributeList{InjectAttribute::Make()}; };
    // The systems come by injection and the rest are a row's own parts and settings. The two
    // override settings hold the unlocked and locked looks, and title and author each have a
    // separate locked counterpart, so both states can be laid out in the template.
    registry.Class<UI_SongItem>("UI_SongItem")
        .Base<ViewElementLifeCycle>()
        .Field("currencySystem", &UI_SongItem::currencySystem, engine::Access::Public, injected())
        .Field("mainGamePlayData", &UI_SongItem::mainGamePlayData, engine::Access::Public,
               injected())
        .Field("audioController", &UI_SongItem::audioController, engine::Access::Public, injected())
        .Field("overrideSetting_unlock", &UI_SongItem::overrideSetting_unlock)
        .Field("overrideSetting_locked", &UI_SongItem::overrideSetting_locked)
        .Field("root", &UI_SongItem::root)
        .Field("loading", &UI_SongItem::loading)
        .Field("cover", &UI_SongItem::cover)
        .Field("title", &UI_SongItem::title)
        .Field("author", &UI_SongItem::author)
        .Field("titleLocked", &UI_SongItem::titleLocked)
        .Field("authorLocked", &UI_SongItem::authorLocked)
        .Field("score", &UI_SongItem::score)
        .Field("coinBtnText", &UI_SongItem::coinBtnText)
        .Field("hardTypeText", &UI_SongItem::hardTypeText)
        .Field("fullComboImg", &UI_SongItem::fullComboImg)
        .Field("fullScoreImg", &UI_SongItem::fullScoreImg)
        .Field("isNew", &UI_SongItem::isNew)
        .Field("badge", &UI_SongItem::badge)
        .Field("playBtn", &UI_SongItem::playBtn)
        .Field("previewBtn", &UI_SongItem::previewBtn)
        .Field("unlockBtn", &UI_SongItem::unlockBtn)
        .Field("unlockCoinBtn", &UI_SongItem::unlockCoinBtn)
        .Field("ignoreUnlockChecking", &UI_SongItem::ignoreUnlockChecking)
        .Field("vfxBarFlash", &UI_SongItem::vfxBarFlash)
        .Field("bgGradient", &UI_SongItem::bgGradient)
        .Field("hardTypeTipGradient", &UI_SongItem::hardTypeTipGradient)
        .Field("hardTypeTextBG", &UI_SongItem::hardTypeTextBG)
        .Field("badgeBg", &UI_SongItem::badgeBg)
        .Field("badgeText", &UI_SongItem::badgeText);
    // Keys follow the members' exact spelling, "recomandSongItem" and its button included;
    // correcting the spelling on one side only would cut the link to existing data.
    registry.Class<UI_SongList>("UI_SongList")
        .Base<ViewElementLifeCycle>()
        .Field("songDataManager", &UI_SongList::songDataManager, engine::Access::Public, injected())
        .Field("audioController", &UI_SongList::audioController, engine::Access::Public, injected())
        .Field("SongItem", &UI_SongList::SongItem)
        .Field("songItemRoot", &UI_SongList::songItemRoot)
        .Field("scrollRect", &UI_SongList::scrollRect)
        .Field("recomandSongItem", &UI_SongList::recomandSongItem)
        .Field("recomandSongItemButton", &UI_SongList::recomandSongItemButton)
        .Field("btnDiscord", &UI_SongList::btnDiscord);
    // Both "songItems" and "SongItem" are separate keys, and "SongItem" and "songItemRoot" also
    // appear on UI_SongList. That is no clash, since each field is registered under its own class.
    registry.Class<UI_FolderPackItem>("UI_FolderPackItem")
        .Base<ViewElementLifeCycle>()
        .Field("audioController", &UI_FolderPackItem::audioController, engine::Access::Public,
               injected())
        .Field("currencySystem", &UI_FolderPackItem::currencySystem, engine::Access::Public,
               injected())
        .Field("songSaveDataManager", &UI_FolderPackItem::songSaveDataManager,
               engine::Access::Public, injected())
        .Field("button", &UI_FolderPackItem::button)
        .Field("cover", &UI_FolderPackItem::cover)
        .Field("loading", &UI_FolderPackItem::loading)
        .Field("lockView", &UI_FolderPackItem::lockView)
        .Field("completeView", &UI_FolderPackItem::completeView)
        .Field("songItems", &UI_FolderPackItem::songItems)
        .Field("titleText", &UI_FolderPackItem::titleText)
        .Field("lockMessageText", &UI_FolderPackItem::lockMessageText)
        .Field("leaderBoardRankText", &UI_FolderPackItem::leaderBoardRankText)
        .Field("leaderBoardScoreText", &UI_FolderPackItem::leaderBoardScoreText)
        .Field("tapeView", &UI_FolderPackItem::tapeView)
        .Field("SongItem", &UI_FolderPackItem::SongItem)
        .Field("songItemRoot", &UI_FolderPackItem::songItemRoot);
}

}  // namespace Game
