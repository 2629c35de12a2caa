#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "game/GameFixture.h"
#include "game/currency/CurrencySystem.h"
#include "game/skin/PlayerSkinData.h"
#include "game/skin/PlayerSkinItemData.h"

namespace game_test {

// A skin system with a hand-made catalogue: the three defaults (Direct), `normals` Normal skins
// of each kind ("Head_01" ...), and a coin purse. The system is initialised by Start, after a
// test has shaped the catalogue and the store. A scene is loaded for the ad routines.
class SkinTest : public GameTest {
  protected:
    using Method = Game::PlayerSkinItemData::UnlockMethod;

    explicit SkinTest(int normals = 5) {
        E().RegisterScene("Empty", [](engine::Scene&) {});
        E().LoadScene("Empty");
        Game::Currency coin;
        coin.type = Game::Currency::Type::Coin;
        currency.datas.push_back(coin);
        currency.Init();
        skins.currencySystem = &currency;
        skins.gachaPrice_head = {0, 100, 200};
        skins.gachaPrice_body = {0, 100, 200};
        skins.gachaPrice_board = {0, 100, 200};
        AddHead(Game::PlayerSkinData::DefaultHeadId, Method::Direct);
        AddBody(Game::PlayerSkinData::DefaultBodyId, Method::Direct);
        AddBoard(Game::PlayerSkinData::DefaultBoardId, Method::Direct);
        for (int i = 1; i <= normals; ++i) {
            const std::string n = "_0" + std::to_string(i);
            AddHead("Head" + n, Method::Normal);
            AddBody("BodyPaint" + n, Method::Normal);
            AddBoard("BoardPaint" + n, Method::Normal);
        }
    }

    Game::PlayerSkinItemData_Head* AddHead(const std::string& id, Method method) {
        auto skin = std::make_shared<Game::PlayerSkinItemData_Head>();
        skin->id = id;
        skin->unlockMethod = method;
        skin->itemSprite = "Icons/" + id;
        skins.headDatas.push_back(skin);
        return skin.get();
    }
    Game::PlayerSkinItemData_BodyPaint* AddBody(const std::string& id, Method method) {
        auto skin = std::make_shared<Game::PlayerSkinItemData_BodyPaint>();
        skin->id = id;
        skin->unlockMethod = method;
        skins.bodyPaintDatas.push_back(skin);
        return skin.get();
    }
    Game::PlayerSkinItemData_BoardPaint* AddBoard(const std::string& id, Method method) {
        auto skin = std::make_shared<Game::PlayerSkinItemData_BoardPaint>();
        skin->id = id;
        skin->unlockMethod = method;
        skins.boardPaintDatas.push_back(skin);
        return skin.get();
    }

    void Start() { skins.Init(); }
    void SetCoins(int32_t amount) {
        currency.GetCurrency(Game::Currency::Type::Coin)->amount = amount;
    }
    int32_t Coins() { return currency.GetCurrency(Game::Currency::Type::Coin)->amount; }
    // Steps frames until an ad routine (one real second and the answer) is over.
    void StepAd() {
        for (int i = 0; i < 90; ++i) E().Step(1.0f / 60.0f);
    }
    Game::PlayerSkinItemData* Head(const std::string& id) {
        return skins.FindSkin(Game::SkinKind::Head, id);
    }

    Game::CurrencySystem currency;
    // Shared, as the application controller holds its systems: views watch it through a handle.
    std::shared_ptr<Game::PlayerSkinData> skinsOwner = std::make_shared<Game::PlayerSkinData>();
    Game::PlayerSkinData& skins = *skinsOwner;
};

}  // namespace game_test
