/*
 * Sets up the skin page for tests without the shipped skin data: it builds a purse, a skin
 * catalogue and a preview rider in memory and hands them to the page's list. The list reaches the
 * rider through the scene state object, and the catalogue gets the purse, the audio and the screen
 * manager. SetUp does the wiring, OpenPage then shows the page, and the helpers below read items,
 * toggles and the draw button from it. Item finds nothing until the page has made its items, so
 * tests call OpenPage first.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/GameObject.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "game/currency/CurrencySystem.h"
#include "game/screens/UI_SkinItem.h"
#include "game/screens/UI_SkinList.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinView.h"
#include "game/stage/SceneObjectStateManager.h"

namespace game_test {

// The shipped lobby with the skin page over a skin system made in memory: heads "Head_00"
// (Direct), "Head_01" to "Head_03" (Normal), "Head_VIP" (VIP); body paints "BodyPaint_00"
// (Direct), "BodyPaint_01", "BodyPaint_02" (Normal); board paints "BoardPaint_00" (Direct),
// "BoardPaint_01", "BoardPaint_02" (Normal), "BoardPaint_TV" (TV_Man); every kind priced
// [0, 100, 200]; 500 coins; a preview rider that follows the skin events. The page's items are
// made at its first show, so a test sets the skins' state before OpenPage.
class SkinPageTest : public NavBarTest {
  protected:
    using Method = Game::PlayerSkinItemData::UnlockMethod;

    // The base runs first because the manager, audio and scene used below come from it. A fatal
    // check that fails in here keeps the test body from running.
    void SetUp() override {
        NavBarTest::SetUp();
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        currency.datas.push_back(coin);
        currency.Init();
        // SetCoins writes through the Coin entry it looks up, so the entry has to be added before
        // this call.
        SetCoins(500);
        skins = std::make_shared<Game::PlayerSkinData>();
        skins->currencySystem = &currency;
        skins->audioController = audio;
        skins->uIManager = manager;
        // Only the first entry spells out std::pair; the braced ones after it take their type from
        // it.
        for (auto [id, m] : {std::pair{"Head_00", Method::Direct},
                             {"Head_01", Method::Normal},
                             {"Head_02", Method::Normal},
                             {"Head_03", Method::Normal},
                             {"Head_VIP", Method::VIP}})
            skins->headDatas.push_back(Make<Game::PlayerSkinItemData_Head>(id, m));
        for (auto [id, m] : {std::pair{"BodyPaint_00", Method::Direct},
                             {"BodyPaint_01", Method::Normal},
                             {"BodyPaint_02", Method::Normal}})
            skins->bodyPaintDatas.push_back(Make<Game::PlayerSkinItemData_BodyPaint>(id, m));
        for (auto [id, m] : {std::pair{"BoardPaint_00", Method::Direct},
                             {"BoardPaint_01", Method::Normal},
                             {"BoardPaint_02", Method::Normal},
                             {"BoardPaint_TV", Method::TV_Man}})
            skins->boardPaintDatas.push_back(Make<Game::PlayerSkinItemData_BoardPaint>(id, m));
        skins->gachaPrice_head = skins->gachaPrice_body = skins->gachaPrice_board = {0, 100, 200};
        // Runs after the lists, prices and collaborators are filled in, so that it sees the whole
        // catalogue.
        skins->Init();

        auto* rider = engine::GameObject::Create("PreviewRider", scene);
        // The rider stays inactive until its view has the catalogue, the preview flag and the head
        // root, so it doesn't become active half wired.
        rider->SetActive(false);
        auto* head = engine::GameObject::Create("HeadRoot", scene);
        head->transform()->SetParent(rider->transform(), false);
        preview = rider->AddComponent<Game::PlayerSkinView>();
        preview->playerSkinData = skins.get();
        preview->isUIPreview = true;
        preview->headRoot.Reset(head->transform());
        rider->SetActive(true);
        state = engine::GameObject::Create("SceneState", scene)
                    ->AddComponent<Game::SceneObjectStateManager>();
        state->playerSkinPreview = preview;

        list = Game::UI_SkinList::Instance();
        ASSERT_NE(list, nullptr);
        list->playerSkinData = skins.get();
        list->currencySystem = &currency;
        list->applicationStateController = state;
        // Drops what the set-up logged, so a test sees only the lines it causes itself.
        log.sink->Clear();
    }
    void TearDown() override {
        // Overlays leave while the purse and the catalogue still exist; the skin statics are reset
        // before the base takes the screens down.
        Controller()->TryLeaveAllOverlayPage();
        Game::PlayerSkinData::ResetStatics();
        NavBarTest::TearDown();
    }

    // One maker for the three item types. They all share the dot icon, which lets the picture
    // tests sample a known colour at an icon's centre.
    template <class T>
    static std::shared_ptr<T> Make(const std::string& id, Method method) {
        auto skin = std::make_shared<T>();
        skin->id = id;
        skin->unlockMethod = method;
        skin->itemSprite = "UI/dot";
        return skin;
    }
    void SetCoins(int32_t amount) {
        // Sets the amount directly, without going through an earn or spend call.
        currency.GetCurrency(Game::Currency::Type::Coin)->amount = amount;
    }
    int32_t Coins() { return currency.GetCurrency(Game::Currency::Type::Coin)->amount; }
    Game::PlayerSkinItemData* Skin(Game::SkinKind kind, const std::string& id) const {
        return skins->FindSkin(kind, id);
    }
    // The checks here return from this helper only, so a failure is recorded but the calling test
    // carries on.
    void OpenPage() {
        ASSERT_TRUE(nav->GoToPage("Skin"));
        Settle();
        ASSERT_EQ(CurrentPage(), "Skin");
    }
    // The item showing that skin (any kind).
    Game::UI_SkinItem* Item(const std::string& id) const {
        // Skips emptied handles and items without data. The id alone is enough because the
        // prefixes Head_, BodyPaint_ and BoardPaint_ keep the kinds apart.
        for (auto& h : list->skinItems)
            if (auto* item = h.Get(); item && item->data && item->data->id == id) return item;
        return nullptr;
    }
    static const char* ListOf(Game::SkinKind kind) {
        return kind == Game::SkinKind::Head        ? "Heads"
               : kind == Game::SkinKind::BodyPaint ? "Bodies"
                                                   : "Boards";
    }
    // The UI driver's path of an item below the page's element.
    static std::string ItemPath(Game::SkinKind kind, const std::string& id) {
        // For Head and "Head_03" this gives "Panel/Scroll/Viewport/Heads/Head_03".
        return std::string("Panel/Scroll/Viewport/") + ListOf(kind) + "/" + id;
    }
    // Looks at the whole parent chain: an object switched on under a hidden parent counts as not
    // active, as does an empty handle.
    static bool Active(const engine::Handle<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeInHierarchy();
    }
    // Also false when no item shows that id, so false alone doesn't prove that the item exists.
    bool IsOn(const std::string& id) const {
        auto* item = Item(id);
        return item && item->toggle.Get() && item->toggle.Get()->isOn();
    }
    engine::Button* GachaButton() const {
        auto* o = ui.Find("Skin", "BtnGacha");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    std::string GachaLabel() const { return ui.LabelText("Skin", "BtnGacha", "Label"); }
    bool NotifyShown() const {
        auto* o = ui.Find("Skin", "BtnGacha", "notify");
        return o && o->activeInHierarchy();
    }

    // The fixture owns the purse and the catalogue; the list gets only their addresses, so both
    // must stay in place while the page is in use.
    Game::CurrencySystem currency;
    std::shared_ptr<Game::PlayerSkinData> skins;
    Game::PlayerSkinView* preview = nullptr;
    Game::SceneObjectStateManager* state = nullptr;
    Game::UI_SkinList* list = nullptr;
};

}  // namespace game_test
