/*
 * Registers the pack screens' components with the type registry and teaches the element template
 * reader to read lists of animation clips. ReadClips turns a JSON array into a vector of clips
 * held in a std::any. It is installed under that vector's type before the classes are registered.
 */
#include "game/screens/PackScreenTypes.h"

#include <vector>

#include "engine/AudioClip.h"
#include "engine/JsonReader.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/FreeScrollCell.h"
#include "engine/ui/FreeScrollListView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/run/MainGamePlayData.h"
#include "game/screens/UI_CoverFlowItem.h"
#include "game/screens/UI_CoverFlowScrollView.h"
#include "game/screens/UI_Marquee.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_PackUnlockDialog.h"
#include "game/screens/UI_ProgressBar.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/InjectAttribute.h"
#include "utility/components/JuicyText.h"
#include "utility/components/palette/PaletteControl.h"
#include "utility/components/palette/SelectablePalette.h"
#include "viewsystem/ElementTemplateReader.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

namespace {

// The clips of an animation in a template: [{"name", "length" (seconds)}, ...]. False for
// anything else, which the template reader logs and leaves out.
bool ReadClips(engine::JsonValue& value, std::any& out) {
    // An empty array passes this test and gives an empty list with a true result.
    if (value.type() != engine::JsonValue::Type::Array) return false;
    std::vector<engine::AnimationClip> clips;
    // ok covers the whole array and read a single entry. One bad entry rejects the list: for
    // [{"name": "In", "length": 0.5}, {"name": "Out", "length": -1}] the first clip is stored, the
    // second clears ok, and the function returns false.
    bool ok = true;
    value.ForEachElement([&](engine::JsonValue& entry) {
        engine::AnimationClip clip;
        bool read = entry.type() == engine::JsonValue::Type::Object;
        if (read) {
            // Neither key is required: an entry that lacks one keeps AnimationClip's own default
            // for it. An unknown key fails the entry, so a misspelt key is not silently dropped.
            entry.ForEachField([&](std::string_view key, engine::JsonValue& field) {
                using Fit = engine::JsonValue::Fit;
                // The &= on a bool does not short-circuit, so a field is still read after an
                // earlier one failed, and a later success cannot turn read true again.
                if (key == "name")
                    read &= field.Read(clip.name) == Fit::Ok;
                else if (key == "length")
                    read &= field.Read(clip.length) == Fit::Ok && clip.length >= 0;
                else
                    read = false;
            });
        }
        ok &= read;
        if (read) clips.push_back(clip);
    });
    // Leaves before out is assigned, so a failed read does not alter the caller's value.
    if (!ok) return false;
    // The any now holds exactly std::vector<engine::AnimationClip>, the type the converter is
    // registered for. An any_cast to another type would fail, so the two must change together.
    out = std::move(clips);
    return true;
}

}  // namespace

void RegisterPackScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    // This goes to the template reader through a static call, not to the registry passed in. It
    // has to be in place before a template with a clip list is read.
    ViewSystem::ElementTemplateReader::RegisterConverter(typeid(std::vector<engine::AnimationClip>),
                                                         ReadClips);
    registry.Class<UI_PackInfo>("UI_PackInfo").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackSelectList>("UI_PackSelectList").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackItem>("UI_PackItem").Base<ViewElementLifeCycle>();
    registry.Class<UI_PackUnlockDialog>("UI_PackUnlockDialog").Base<ViewElementLifeCycle>();
    using QuillbeamGames::GameSystem::InjectAttribute;
    // Builds a fresh attribute list holding the inject mark for each field that asks for one.
    const auto injected = [] { return engine::AttributeList{InjectAttribute::Make()}; };
    // The first three fields carry the inject attribute; Access::Public is spelled out there
    // because the attribute list follows it in the argument order. The other fields are registered
    // without the mark. PackScreens::BattlePackInfo follows packInfoViewElement to find the battle
    // page's pack panel.
    registry.Class<UI_ProgressBar>("UI_ProgressBar")
        .Base<ViewElementLifeCycle>()
        .Field("audioController", &UI_ProgressBar::audioController, engine::Access::Public,
               injected())
        .Field("mainGamePlay", &UI_ProgressBar::mainGamePlay, engine::Access::Public, injected())
        .Field("songSaveDataManager", &UI_ProgressBar::songSaveDataManager, engine::Access::Public,
               injected())
        .Field("nodeTemplate", &UI_ProgressBar::nodeTemplate)
        .Field("lastNodeTemplate", &UI_ProgressBar::lastNodeTemplate)
        .Field("root", &UI_ProgressBar::root)
        .Field("completeOverride", &UI_ProgressBar::completeOverride)
        .Field("startBattleBtn", &UI_ProgressBar::startBattleBtn)
        .Field("startBattleBtnText", &UI_ProgressBar::startBattleBtnText)
        .Field("go_btn_visualControler", &UI_ProgressBar::go_btn_visualControler)
        .Field("btn_battle_palette", &UI_ProgressBar::btn_battle_palette)
        .Field("btn_battle_select_pack", &UI_ProgressBar::btn_battle_select_pack)
        .Field("btnLayout", &UI_ProgressBar::btnLayout)
        .Field("btnLayoutSingleWidth", &UI_ProgressBar::btnLayoutSingleWidth)
        .Field("songTextMarquee", &UI_ProgressBar::songTextMarquee)
        .Field("songCover", &UI_ProgressBar::songCover)
        .Field("songLoadingObj", &UI_ProgressBar::songLoadingObj)
        .Field("alpha0", &UI_ProgressBar::alpha0)
        .Field("songAnimation", &UI_ProgressBar::songAnimation)
        .Field("animationBackground", &UI_ProgressBar::animationBackground)
        .Field("sfxProgressForward", &UI_ProgressBar::sfxProgressForward)
        .Field("sfxSwitchSong", &UI_ProgressBar::sfxSwitchSong)
        .Field("packInfoViewElement", &UI_ProgressBar::packInfoViewElement)
        .Field("clickPackTutorialObject", &UI_ProgressBar::clickPackTutorialObject);
    // The cover flow's list and its cell take the engine's free-scroll types as bases, unlike the
    // view components above.
    registry.Class<UI_CoverFlowScrollView>("UI_CoverFlowScrollView")
        .Base<engine::FreeScrollListView>();
    registry.Class<UI_CoverFlowItem>("UI_CoverFlowItem").Base<engine::FreeScrollCellBase>();
}

}  // namespace Game
