#pragma once
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

class SongSaveDataManager;

// A notification dot ("something new here") on a button, tab or list entry. Each dot has a
// fixed kind; while its element is shown it sits in one static registry, and any system whose
// state feeds a dot calls Refresh, which re-evaluates every registered dot. The rules of all
// kinds live in CheckNotify; how a dot shows itself is up to the subclass. Main thread only.
class UI_Notify : public ViewSystem::ViewElementLifeCycle {
  public:
    enum class NotifyType : int32_t {
        None = 0,
        Battle = 1,
        Skin = 2,
        SongList = 3,
        Song = 4,
        VIP = 5,
        Skin_Head = 6,
        Skin_Body = 7,
        Skin_Board = 8,
        Store = 9,
        Store_Daily_Item = 10,
        Pack_Select_Item_Battle = 11,
        Difficulty_Switch_Battle = 12,
        Difficulty_Switch_SongList = 13,
        Pack_Info_SongList = 14,
        Skin_Gacha_Free = 15,
        Pack_Select_Item_SongList = 16,
        LuckyDraw = 17,
    };

    // Editor data: the dot's kind.
    NotifyType notifyType = NotifyType::None;

    // Drops the registered dots that were destroyed, then shows or hides each remaining dot,
    // in registry order, by its rule.
    static void Refresh();
    // The same for this dot alone.
    void RefreshSelf();

    // Registered from the show until the leave; re-evaluated at each show start and after each
    // page change, so a dot is right whenever its page is shown.
    void OnBeforeShow() override;
    void OnBeforeLeave() override;
    void OnStartShow() override;
    void OnChangedPage() override;

    // Whether a dot of that kind shows now. Kinds without a rule answer false.
    virtual bool CheckNotify(NotifyType type);
    virtual void ApplyNotify(bool show) = 0;

    // The registered dots (a dot shown twice without leaving is in it twice).
    static const std::vector<engine::Handle<UI_Notify>>& avaliableNotify() { return s_registry; }
    // Empties the registry and forgets the looked-up systems. Test fixtures call it.
    static void ResetStatics();

  private:
    // The two pack-entry kinds, read from the UI_PackItem on the dot's own object.
    bool PackSelectItem(NotifyType type, SongSaveDataManager* library);
    // The application controller's song library, looked up once it exists.
    static SongSaveDataManager* SongLibrary();

    static std::vector<engine::Handle<UI_Notify>> s_registry;
    static SongSaveDataManager* s_songLibrary;
};

// The game's dot: switches its scene objects on while it shows.
class UI_NotifyVisuals : public UI_Notify {
  public:
    // The child that is the dot's mark when the data names no object (template data cannot
    // name one).
    static constexpr const char* kMarkName = "Dot";

    // Editor data; empty entries are skipped.
    std::vector<engine::Handle<engine::GameObject>> notifyObjects;

    void Awake() override;
    void ApplyNotify(bool show) override;
};

}  // namespace Game
