/*
 * Checks a list asset of sprites: reading by index, drawing at random, and copying. An index
 * outside the list gives null instead of an error. Random draws are compared with the engine's own
 * numbers after the same seeding, which fixes both the source and the range used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "UtilityEngineFixture.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "utility/variable/SpriteList.h"

using QuillbeamGames::SpriteList;

namespace {

class SpriteListTest : public testing_support::UtilityEngineTest {
  protected:
    // Cuts a one-pixel-wide piece starting at x from the shared texture. The texture is four
    // pixels wide, so x may run from 0 to 3.
    std::shared_ptr<engine::Sprite> MakeSprite(float x) {
        return engine::Sprite::Create(texture, engine::Rect(x, 0, 1, 1), {0.5f, 0.5f});
    }
    std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(4, 1);
};

}  // namespace

TEST_F(SpriteListTest, GetGivesTheSpriteAtAnIndexAndNoneOutsideTheList) {
    SpriteList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Get(0), nullptr);
    list.spriteList = {MakeSprite(0), MakeSprite(1), MakeSprite(2)};
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), list.spriteList[0]);
    EXPECT_EQ(list.Get(2), list.spriteList[2]);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
}

TEST_F(SpriteListTest, GetRandomDrawsTheIndexFromTheEnginesRandomSource) {
    SpriteList list;
    list.spriteList = {MakeSprite(0), MakeSprite(1), MakeSprite(2), MakeSprite(3)};
    engine::Random::InitState(77);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(engine::Random::Range(0, 4));
    // Seeding again rewinds the source, so GetRandom must make exactly one draw in the range 0 to
    // 4, upper end excluded, to match each expected index.
    engine::Random::InitState(77);
    std::vector<bool> seen(4, false);
    for (int i = 0; i < 20; ++i) {
        auto sprite = list.GetRandom();
        EXPECT_EQ(sprite, list.spriteList[static_cast<size_t>(expected[i])]);
        seen[static_cast<size_t>(expected[i])] = true;
    }
    // Guards the comparison above: if the seed gave the same index each time, a list that ignored
    // the draw could pass.
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 2);
}

TEST_F(SpriteListTest, GetRandomOnAnEmptyListGivesNoneAndDrawsNothing) {
    SpriteList list;
    engine::Random::InitState(5);
    const float first = engine::Random::Value();
    engine::Random::InitState(5);
    EXPECT_EQ(list.GetRandom(), nullptr);
    // The value after the call equals the first one after seeding, so an empty list returns before
    // it draws.
    EXPECT_EQ(engine::Random::Value(), first);
}

TEST_F(SpriteListTest, IsADataAssetWhoseCopiesShareTheSprites) {
    const engine::TypeInfo* type =
        engine::TypeRegistry::Global().FindByName("QuillbeamGames.SpriteList");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsSubclassOf(*engine::TypeRegistry::Global().Find<engine::DataAsset>()));
    SpriteList list;
    list.spriteList = {MakeSprite(0), MakeSprite(3)};
    auto copy = E().InstantiateAsset(list);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Count(), 2);
    // Equal pointers show that the copy has its own list but refers to the same sprites, not to
    // duplicates of them.
    EXPECT_EQ(copy->Get(1), list.Get(1));
}
