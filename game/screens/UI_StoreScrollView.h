#pragma once
#include <cstdint>
#include <vector>

#include "engine/Block.h"
#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Game {

class UI_StoreDailyItem;
class UI_TabControl;

// The store page "Store": a scroll view whose content is one of its tab contents (the goods tab
// holds the daily gifts), and two link buttons, the chat server and the feedback form. It sits
// on the page's unique element; its parts are found by name below it when it wakes ("Tabs",
// "Scroll", "Scroll/Viewport/<tab content>", "BtnDiscord", "BtnMail") and the daily gifts are
// the UI_StoreDailyItem components below it. While it exists it answers the coin counter's store
// shortcut. Main thread only.
class UI_StoreScrollView : public ViewSystem::ViewElementLifeCycle,
                           public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kStore;
    enum class StoreTabs : int32_t { Goods = 0 };

    engine::Handle<UI_TabControl> tabControl;
    // One content rectangle per tab, in tab order.
    std::vector<engine::Handle<engine::RectTransform>> tabContants;
    engine::Handle<engine::ScrollRect> scrollRect;
    StoreTabs currentStoreTabs = StoreTabs::Goods;
    engine::Handle<engine::Button> btnDiscord, btnMail;
    std::vector<engine::Handle<UI_StoreDailyItem>> freeDaily;

    // The unique store (made when it does not exist yet), or none without a page controller or
    // without a store in the view data.
    static UI_StoreScrollView* Instance();

    // Selects the tab through the tab bar (the coin counter's shortcut selects Goods).
    void ChangePageTo(StoreTabs storeTab);
    // Whether any daily gift can be claimed now.
    bool GetIsNeedNotify();
    // Shows the selected tab's content alone, makes it the scroll view's content at its top, and
    // rebuilds its layout one frame later.
    void OnTabChange();

    void Awake() override;
    void OnDestroy() override;

  private:
    void FindParts();
    // Logs gifts that share an id or pay no coins (content mistakes; the page still works).
    void CheckGifts() const;
    static engine::Block RebuildNextFrame(engine::Handle<UI_StoreScrollView> self);

    bool m_partsFound = false;
};

}  // namespace Game
