#include "game/screens/HomeScreenTypes.h"

#include "engine/EnumTable.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RecyclingListView.h"
#include "game/screens/UI_SongListFull.h"
#include "game/screens/UI_TabControl.h"

namespace Game {

void RegisterHomeScreenTypes(engine::TypeRegistry& registry) {
    engine::RegisterEnum<SongItemType>(registry, "SongItemType",
                                       {{"Song", SongItemType::Song},
                                        {"Feedback", SongItemType::Feedback},
                                        {"VIP", SongItemType::VIP},
                                        {"TVMan", SongItemType::TVMan}});
    registry.Class<UI_SongListFull>("UI_SongListFull")
        .Base<engine::RecyclingListView>()
        .Field("tabControl", &UI_SongListFull::tabControl)
        .Field("SongItemTypeSettingTVFirst", &UI_SongListFull::SongItemTypeSettingTVFirst)
        .Field("SongItemTypeSettingAdFirst", &UI_SongListFull::SongItemTypeSettingAdFirst);
}

}  // namespace Game
