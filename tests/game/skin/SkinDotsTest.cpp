/*
 * Checks when the notification dots for skins are lit, through the static query
 * PlayerSkinData::NotifyShows. That query depends on the current skin system, so Boot has to
 * install the fixture's system before a dot can show. The test then uses up the free head draw,
 * wears the drawn head and removes the free prices of the other kinds, watching the dots go out
 * step by step.
 */
#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "game/screens/UI_Notify.h"
#include "game/skin/SkinFixture.h"
#include "support/IdleRunData.h"

namespace {

using Game::PlayerSkinData;
using Game::SkinKind;
using Kind = Game::UI_Notify::NotifyType;

// The fixture's catalogue as the application controller's skin system.
class SkinDots : public game_test::SkinTest {
  protected:
    // The fixture's own skin system is installed, so changes made through the returned pointer act
    // on the catalogue the fixture built.
    PlayerSkinData* Boot() {
        engine::TypeRegistry::Global()
            .Class<testing_support::IdleRunData>("Test.IdleRun")
            .Base<QuillbeamGames::GameSystem::AssetGamePlayData>();
        auto coins = std::make_shared<Game::CurrencySystem>();
        coins->datas = currency.datas;
        GameSystemTest::Boot({std::make_shared<testing_support::IdleRunData>()},
                             {coins, skinsOwner});
        return PlayerSkinData::Current();
    }
    static bool Shows(Kind kind) { return PlayerSkinData::NotifyShows(static_cast<int32_t>(kind)); }
};

TEST_F(SkinDots, TheSkinDotsShowForAFreeDrawOrANewSkinOfTheirKind) {
    EXPECT_FALSE(Shows(Kind::Skin));  // no skin system yet
    auto* system = Boot();
    ASSERT_NE(system, nullptr);
    for (Kind kind : {Kind::Skin, Kind::Skin_Head, Kind::Skin_Body, Kind::Skin_Board})
        EXPECT_TRUE(Shows(kind)) << static_cast<int>(kind);  // every first draw is free
    for (Kind kind : {Kind::Skin_Gacha_Free, Kind::Store, Kind::None})
        EXPECT_FALSE(Shows(kind)) << static_cast<int>(kind);

    // The fixture's head prices start with 0, so this draw needs no coins; the next one costs 100.
    ASSERT_TRUE(system->GachaHead());
    EXPECT_FALSE(system->IsHeadFree());
    EXPECT_TRUE(Shows(Kind::Skin_Head));  // the drawn head is new
    Game::PlayerSkinItemData* drawn = nullptr;
    // The default head is Direct and is skipped, which leaves the drawn head as the unlocked
    // Normal one.
    for (auto* skin : system->Skins(SkinKind::Head))
        if (skin->unlockMethod == Method::Normal && skin->IsUnlock()) drawn = skin;
    ASSERT_NE(drawn, nullptr);
    // Wearing the skin ends its being new, and with the free draw gone nothing keeps the head dot
    // lit.
    drawn->ApplySkin();
    EXPECT_FALSE(Shows(Kind::Skin_Head));
    EXPECT_TRUE(Shows(Kind::Skin));  // body paints and boards are still free

    // A list of only 50 has no free draw, so both dots go out and the general dot follows them.
    system->gachaPrice_body = {50};
    system->gachaPrice_board = {50};
    EXPECT_FALSE(Shows(Kind::Skin_Body));
    EXPECT_FALSE(Shows(Kind::Skin_Board));
    EXPECT_FALSE(Shows(Kind::Skin));
}

}  // namespace
