#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class ScrollRect;
class ToggleGroup;
}  // namespace engine

namespace Game {

class CurrencySystem;
class PlayerSkinData;
class PlayerSkinView;
class SceneObjectStateManager;
class UI_SkinItem;
class UI_TabControl;

// The skin page "Skin", the unique element of that full page: one list of items per kind (heads,
// body paints, board paints) under one scroll view, the tab bar that picks the kind shown, and
// the draw button, the page's own item "BtnGacha", whose label shows the next draw's price. The
// preview rider behind the page shows what is selected; changing tab or leaving puts the worn
// set back on it. Parts are found by name below its object (see FindParts); the item template is
// the element template "Views/SkinItem". Main thread only.
class UI_SkinList : public ViewSystem::ViewElementLifeCycle,
                    public ViewSystem::IViewElementInjectable {
  public:
    enum class SkinListStatus : int { Head = 0, Body = 1, Board = 2 };

    static constexpr const char* kPage = PageNames::kSkin;
    static constexpr const char* kGachaItem = "BtnGacha";
    static constexpr const char* kItemTemplate = "Views/SkinItem";
    // The draw button's linked parts.
    static constexpr const char* kIconKey = "icon";
    static constexpr const char* kNotifyKey = "notify";
    // The price colour when the coins are short.
    static constexpr const char* kShortColor = "#E52400";

    // Injected (the application controller's systems when left empty).
    SceneObjectStateManager* applicationStateController = nullptr;
    PlayerSkinData* playerSkinData = nullptr;
    CurrencySystem* currencySystem = nullptr;

    engine::Handle<UI_TabControl> tabControl;
    // The list of each kind, in tab order.
    std::array<engine::Handle<engine::ToggleGroup>, 3> roots;
    engine::Handle<engine::GameObject> skinItem;
    engine::Handle<engine::ScrollRect> scrollRect;
    // The picture of the preview rider (its camera's texture).
    engine::Handle<engine::RawImage> previewImage;
    // Heads, then body paints, then board paints, in catalogue order.
    std::vector<engine::Handle<UI_SkinItem>> skinItems;
    // Sprite ids of the draw button's icon per kind.
    std::string img_head, img_body, img_board;
    SkinListStatus currentListStatus = SkinListStatus::Head;
    // Skins of each kind other than VIP and TV_Man ones, counted when the items are made.
    int skinCount_Head = 0, skinCount_BodyPaint = 0, skinCount_BoardPaint = 0;
    // Unlocked skins of each kind, counted at every refresh (1 until first counted).
    int skinCountUnlocked_Head = 1, skinCountUnlocked_BodyPaint = 1,
        skinCountUnlocked_BoardPaint = 1;
    // The "BtnGacha" element's button, looked up after each page change.
    engine::Handle<engine::Button> gachaBtn;

    // The unique list (made when it does not exist yet), or none without a page controller.
    static UI_SkinList* Instance();

    void Awake() override;
    void OnStartShow() override;
    void OnChangedPage() override;
    void OnBeforeLeave() override;
    void OnStartLeave() override;

    // Switches on the toggle of the first item showing that skin id (its selection handler runs).
    void SelectItem(const std::string& skinID);
    void OnTabChange();
    void RefreshView() override;
    void RefreshGachaBtn();
    void SetGachaBtnSoldOut();
    void RefreshItemOrders();
    // After a draw's reward overlay closed.
    void OnGachaFinish();

    // The injected systems, else the application controller's.
    PlayerSkinData* Skins();
    CurrencySystem* Coins();
    PlayerSkinView* Preview();
    // The draw button's price text for `price`: "<sprite=0>" and the price (or the "Free" text
    // and "!" for 0), in the short-coin colour when `enough` is false.
    static std::string PriceText(int price, bool enough);

  private:
    static void InstallSkinHooks();
    void FindParts();
    // Makes the items once the skin system is there (at wake, else at the first show).
    void BuildItems();
    // Switches each list's toggles to the worn set, without putting anything on.
    void SelectWornSkins();
    void Inject();
    int& SkinCount(int kind);
    int& UnlockedCount(int kind);

    bool m_inited = false;
    bool m_built = false;
};

}  // namespace Game
