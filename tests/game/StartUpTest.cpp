/*
 * Boots the game with one currency asset and a settings object, then checks what start-up did to
 * each. The stored coin amount must reach the controller's own copy of the asset, and the settings
 * must get their first values without the test calling Init.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "game/GameFixture.h"
#include "game/SettingController.h"
#include "game/currency/CurrencySystem.h"
#include "support/IdleRunData.h"

namespace {

using namespace QuillbeamGames::GameSystem;
using Game::CurrencySystem;
using Game::SettingController;

using NoRun = testing_support::IdleRunData;

using StartUpTest = game_test::GameTest;

TEST_F(StartUpTest,
       TheGameSceneLoadsTheCoinsIntoTheRunTimeCopyAndGivesTheSettingsTheirFirstValues) {
    engine::TypeRegistry::Global().Class<NoRun>("Test.NoRun").Base<AssetGamePlayData>();
    // Stored before Boot, because the currency is loaded during start-up; the asset's own amount
    // stays at 0.
    provider->SetInt("__entity.Currency.__single.amount", 77);
    auto asset = std::make_shared<CurrencySystem>();
    Game::Currency coin;
    coin.type = Game::Currency::Type::Coin;
    asset->datas.push_back(coin);
    auto* controller = Boot({std::make_shared<NoRun>()}, {asset}, [](engine::Scene& s) {
        engine::GameObject::Create("Settings", &s)->AddComponent<SettingController>();
    });
    ASSERT_NE(controller, nullptr);
    auto* coins = controller->GetAssetLifeCycle<CurrencySystem>();
    ASSERT_NE(coins, nullptr);
    // The controller must hand out a different object from the listed one, so play never changes
    // the shared asset.
    EXPECT_NE(coins, asset.get());
    ASSERT_NE(coins->GetCurrency(Game::Currency::Type::Coin), nullptr);
    EXPECT_EQ(coins->GetCurrency(Game::Currency::Type::Coin)->amount, 77);
    EXPECT_EQ(asset->datas[0].amount, 0);  // the listed asset itself is not driven
    EXPECT_EQ(SettingController::GetSetting(SettingController::IntSetting::VFXInt), 2);
    EXPECT_EQ(Stored("SensitiveInt"), "<int 60>");
}

}  // namespace
