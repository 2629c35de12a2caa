/*
 * Checks the lucky draw inside the booted game, with the shipped skin catalogue in place of fakes.
 * SetUp fetches the draw and the skin data from the app, and both tests start from the prizes the
 * draw has already picked for the day. One test checks which skins are offered; the other grants
 * one and checks that ownership and the draw pool both follow.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameSceneFixture.h"
#include "game/services/LuckyDrawSystem.h"
#include "game/skin/PlayerSkinData.h"
#include "utility/singletons/RoutineManager.h"

namespace game_test {
namespace {

using Prize = Game::LuckyDrawSystem::LuckyDrawPrize;

// The game's own lucky draw, on the shipped skins and songs.
class LuckyDrawGameTest : public GameSceneTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(BootToLibrary(false));
        // The day's prizes are picked during a frame, so one is stepped before a test reads
        // prizeDictionary.
        E().Step(1.0f / 60.0f);
        draw = app->GetAssetLifeCycle<Game::LuckyDrawSystem>();
        skins = app->GetAssetLifeCycle<Game::PlayerSkinData>();
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(skins, nullptr);
    }
    Game::LuckyDrawSystem* draw = nullptr;
    Game::PlayerSkinData* skins = nullptr;
};

TEST_F(LuckyDrawGameTest, TheDaysSkinPrizesAreUnownedNormalSkinsOfTheShippedCatalogue) {
    EXPECT_EQ(draw->songSaveDataManager, run->songsaveDataManager);
    EXPECT_EQ(draw->playerSkinData, skins);
    EXPECT_NE(draw->currencySystem, nullptr);
    const std::pair<Prize, Game::SkinKind> kinds[] = {
        {Prize::Skin_Head, Game::SkinKind::Head},
        {Prize::Skin_Body, Game::SkinKind::BodyPaint},
        {Prize::Skin_Board, Game::SkinKind::BoardPaint}};
    for (const auto& [prize, kind] : kinds) {
        SCOPED_TRACE(Game::LuckyDrawSystem::PrizeName(prize));
        ASSERT_EQ(draw->prizeDictionary.count(prize), 1u);
        auto* skin = skins->FindSkin(kind, draw->prizeDictionary.at(prize));
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->IsUnlock());
        EXPECT_EQ(skin->unlockMethod, Game::PlayerSkinItemData::UnlockMethod::Normal);
    }
}

TEST_F(LuckyDrawGameTest, AWonSkinIsOwnedInTheSkinDataAndLeavesThePool) {
    const std::string id = draw->prizeDictionary.at(Prize::Skin_Body);
    auto routine = QuillbeamGames::RoutineManager::Instance()->StartCoroutine(
        draw->ShowGetPrizeAnimation(Prize::Skin_Body));
    E().Step(1.0f / 60.0f);
    EXPECT_TRUE(skins->FindSkin(Game::SkinKind::BodyPaint, id)->IsUnlock());
    const auto pool = draw->AvailablePool();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), Prize::Skin_Body), 0);
    // The pool holds a prize once per unit of its weight. Skin_Board has weight 2 and is still
    // unowned, so two copies stay, while the single Skin_Body is gone.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), Prize::Skin_Board), 2);
}

}  // namespace
}  // namespace game_test
