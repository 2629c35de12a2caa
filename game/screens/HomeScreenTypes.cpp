/*
 * Describes the home page's components to the type registry: the song item enum first, then the
 * list, its cell, the scroll view, the side buttons and the feedback item. Each class gets a name
 * and a base, and the fields that are to be known by name are listed with their member pointers.
 */
#include "game/screens/HomeScreenTypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RecyclingListView.h"
#include "game/screens/UI_HomeScrollView.h"
#include "game/screens/UI_SongItem.h"
#include "game/screens/UI_SongItem_Full.h"
#include "game/screens/UI_SongListFull.h"
#include "game/screens/UI_TabControl.h"
#include "viewsystem/ViewElement.h"

namespace Game {

void RegisterHomeScreenTypes(engine::TypeRegistry& registry) {
    // The name and value pairs are written by hand, so a new enumerator has no registered name
    // until it gets a pair here.
    engine::RegisterEnum<SongItemType>(registry, "SongItemType",
                                       {{"Song", SongItemType::Song},
                                        {"Feedback", SongItemType::Feedback},
                                        {"VIP", SongItemType::VIP},
                                        {"TVMan", SongItemType::TVMan}});
    // The list and its cell take the engine's recycling list types as bases, not
    // ViewElementLifeCycle as the two view components below do.
    registry.Class<UI_SongListFull>("UI_SongListFull")
        .Base<engine::RecyclingListView>()
        .Field("tabControl", &UI_SongListFull::tabControl)
        .Field("SongItemTypeSettingTVFirst", &UI_SongListFull::SongItemTypeSettingTVFirst)
        .Field("SongItemTypeSettingAdFirst", &UI_SongListFull::SongItemTypeSettingAdFirst);
    registry.Class<UI_SongItem_Full>("UI_SongItem_Full")
        .Base<engine::ScrollRectCellBase>()
        .Field("songItem", &UI_SongItem_Full::songItem)
        .Field("feedbackItem", &UI_SongItem_Full::feedbackItem)
        .Field("tvItem", &UI_SongItem_Full::tvItem)
        .Field("vipItem", &UI_SongItem_Full::vipItem)
        .Field("vipItem_Purchased", &UI_SongItem_Full::vipItem_Purchased)
        .Field("vipItem_Promote", &UI_SongItem_Full::vipItem_Promote);
    registry.Class<UI_HomeScrollView>("UI_HomeScrollView")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("lastValue", &UI_HomeScrollView::lastValue);
    registry.Class<UI_HomeSideBtns>("UI_HomeSideBtns")
        .Base<ViewSystem::ViewElementLifeCycle>()
        .Field("luckyDrawViewElement", &UI_HomeSideBtns::luckyDrawViewElement);
    // A plain Behaviour with no listed fields.
    registry.Class<UI_SongItemFeedback>("UI_SongItemFeedback").Base<engine::Behaviour>();
}

}  // namespace Game
