#pragma once
#include <string>

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace Game {

class DataBase;
class SongSaveDataManager;
class UI_PackInfo;

// What the pack panel, the pack list and the unlock dialog share: the page they are on, the
// other pack panels they animate, the song library they read and how a record's cover reaches a
// raw image. Main thread only.
struct PackScreens {
    // The name of the full page shown now; "" without a ready page controller.
    static std::string CurrentFullPage();
    // `injected` when set, else the application controller's song library (none before it).
    static SongSaveDataManager* Library(SongSaveDataManager* injected);
    // The pack panel of the battle page: the battle progress bar's `packInfoViewElement` once the
    // bar has linked it, else the page's item; none while that page is not built.
    static UI_PackInfo* BattlePackInfo();
    // The pack panel of the pack song list, or none while that overlay is not live.
    static UI_PackInfo* SongListPackInfo();
    // The pack panel a page holds as its item "PackInfo" (the battle page and the pack song list's
    // overlay); nullptr when the page holds none or no controller runs.
    static UI_PackInfo* PagePackInfo(const std::string& page);
    // Shows a loaded cover on `image` at full opacity (registered as a texture resource under
    // "Cover/" + the record's cover path) and hides `loading`; false, changing nothing, while the
    // cover is not loaded.
    static bool ShowCover(engine::RawImage* image, engine::GameObject* loading,
                          const DataBase& record);
};

}  // namespace Game
