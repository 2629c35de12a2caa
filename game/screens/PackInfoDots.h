#pragma once

namespace Game {

class UI_NotifyVisuals;
class UI_PackInfo;

// The pack panel's two notification dots: one on its difficulty tabs, one on its pack-list
// button. The panel is one template placed on the battle page and on the pack song list, so the
// kinds follow the page that holds the panel: on the battle page the tabs tell of a cleared
// difficulty with another still open and the button of the pack-list hint not yet followed; on
// the pack song list the tabs tell of new songs in another difficulty and the button of new songs
// in another pack. Main thread only.
class PackInfoDots {
  public:
    // The objects below the panel that carry the dots.
    static constexpr const char* kTabsPath = "TypeTab";
    static constexpr const char* kPackListPath = "PackSelectButton";

    // Gives both dots the kinds of the page and re-evaluates them at once.
    static void Apply(UI_PackInfo& panel, bool onBattlePage);
    // The dots, or nullptr where the panel's template has none.
    static UI_NotifyVisuals* TabsDot(UI_PackInfo& panel);
    static UI_NotifyVisuals* PackListDot(UI_PackInfo& panel);
};

}  // namespace Game
