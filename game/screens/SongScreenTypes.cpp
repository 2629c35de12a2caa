#include "game/screens/SongScreenTypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_ProgressBar.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

void RegisterSongScreenTypes(engine::TypeRegistry& registry) {
    using ViewSystem::ViewElementLifeCycle;
    using Kind = UI_Notify::NotifyType;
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
    registry.Class<UI_Notify>("UI_Notify")
        .Base<ViewElementLifeCycle>()
        .NoFactory()
        .Field("notifyType", &UI_Notify::notifyType);
    registry.Class<UI_NotifyVisuals>("UI_NotifyVisuals")
        .Base<UI_Notify>()
        .Field("notifyObjects", &UI_NotifyVisuals::notifyObjects);
    registry.Class<UI_ProgressBar>("UI_ProgressBar").Base<ViewElementLifeCycle>();
}

}  // namespace Game
