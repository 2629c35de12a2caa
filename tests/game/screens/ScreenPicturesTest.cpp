/*
 * Checks the pictures that text and screens draw from: the shipped sets that ScreenPictures::Load
 * puts into Resources, and what RegisterTextSprites does with a description it can't fully use.
 * The first test loads the real sets, looks entries up by index and by name, then reads texels of
 * the atlas to prove each cell holds a picture. The second feeds four faulty descriptions over a
 * small blank atlas and compares the returned set count and the logged error. Both go through the
 * shared Resources store, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "../GameFixture.h"
#include "engine/DataAsset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/TextSpriteSet.h"
#include "game/screens/ScreenPictures.h"

namespace game_test {
namespace {

using engine::TextSpriteSet;
using Game::ScreenPictures;

class ScreenPicturesTest : public GameTest {
  protected:
    ScreenPicturesTest() { engine::Resources::Clear(); }
    ~ScreenPicturesTest() override { engine::Resources::Clear(); }
    static std::shared_ptr<TextSpriteSet> Set(const std::string& name) {
        return engine::Resources::Load<TextSpriteSet>(TextSpriteSet::kResourcePrefix + name);
    }
    // Counts the error lines in the fixture's log sink since it was last cleared.
    int Errors() const {
        return static_cast<int>(log.sink->Messages(engine::LogLevel::Error).size());
    }
};

TEST_F(ScreenPicturesTest, TheShippedSetsHoldTheCoinFirstAndTheDigitsAtTheirOwnIndex) {
    EXPECT_EQ(ScreenPictures::Load(), 2);
    EXPECT_EQ(Errors(), 0);
    auto defaults = Set("Default");
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(defaults->Find(0), nullptr);
    EXPECT_EQ(defaults->Find(0)->name, "coin");
    EXPECT_EQ(defaults->Find("coin"), defaults->Find(0));
    auto digits = Set("Digits");
    ASSERT_NE(digits, nullptr);
    // Eleven entries, "0" to "10", so that a number from 0 to 10 serves as its own sprite index;
    // the loop checks that each name matches its slot.
    ASSERT_EQ(digits->entries().size(), 11u);
    for (int d = 0; d <= 10; ++d) {
        SCOPED_TRACE(d);
        ASSERT_NE(digits->Find(d), nullptr);
        EXPECT_EQ(digits->Find(d)->name, std::to_string(d));
    }
    // Every picture has ink of its own: a twentieth or more of its texels are opaque, and its
    // outermost ring of texels is clear (nothing spills into the neighbours' cells).
    for (const auto& set : {defaults, digits}) {
        for (const auto& e : set->entries()) {
            SCOPED_TRACE(e.name);
            ASSERT_GT(e.rect.width, 0);
            int ink = 0, edge = 0;
            // Walks the sprite's rect in atlas texels and sorts opaque ones into the outermost
            // ring (edge) and the rest (ink). A 40 x 40 rect has 1600 texels, so it needs more
            // than 80 opaque ones inside the ring and none on it.
            for (int y = 0; y < static_cast<int>(e.rect.height); ++y) {
                for (int x = 0; x < static_cast<int>(e.rect.width); ++x) {
                    const float a = set->texture()
                                        ->GetPixel(static_cast<int>(e.rect.x) + x,
                                                   static_cast<int>(e.rect.y) + y)
                                        .a;
                    const bool border = x == 0 || y == 0 ||
                                        x + 1 == static_cast<int>(e.rect.width) ||
                                        y + 1 == static_cast<int>(e.rect.height);
                    // Only alpha above one half counts, so a faint soft edge on the ring still
                    // passes.
                    if (a > 0.5f) ++(border ? edge : ink);
                }
            }
            EXPECT_GT(ink, static_cast<int>(e.rect.width * e.rect.height / 20));
            EXPECT_EQ(edge, 0);
        }
    }
    // The coin's middle is gold: much red, little blue.
    const auto& coin = defaults->Find(0)->rect;
    // The column is a fixed 20 texels from the rect's left edge while the row follows its height,
    // so a coin drawn at another width shifts this sample sideways.
    const auto c = defaults->texture()->GetPixel(static_cast<int>(coin.x + 20),
                                                 static_cast<int>(coin.y + coin.height / 2));
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.b, 0.4f);
    // The first-death picture is a sprite over its whole texture.
    auto picture = engine::Resources::Load<engine::Sprite>(ScreenPictures::kFirstDeathPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture()->width(), 320);
    EXPECT_EQ(picture->texture()->height(), 240);
}

TEST_F(ScreenPicturesTest, ABadDescriptionIsLoggedByFileAndFieldAndKeepsTheOtherSprites) {
    // Room for exactly two 8 x 8 cells, at x 0 and x 8. The rect of "b" starts at 12 and would end
    // at 20, past the width of 16.
    auto atlas = std::make_shared<engine::Texture2D>(16, 8);
    struct Case {
        const char* text;
        int sets;
        const char* said;  // a piece of the error line, "" for none
    };
    // The last case must stay last: each pass starts by emptying Resources, and the checks after
    // the loop read the set "A" which that case registers.
    for (const Case& c : {
             Case{"not json", 0, "\"sets\" list"},
             Case{R"({"texture": "x.png"})", 0, "\"sets\" list"},
             Case{R"({"sets": [{"sprites": []}]})", 0, "sets[0] needs a \"name\""},
             Case{R"({"sets": [{"name": "A", "sprites": [{"name": "a", "rect": [0, 0, 8, 8]},
                     {"name": "b", "rect": [12, 0, 8, 8]}, {"name": "c", "rect": [8, 0, 8, 8]}]}]})",
                  1, "sets[0].sprites[1].rect"},
         }) {
        SCOPED_TRACE(c.text);
        engine::Resources::Clear();
        log.sink->Clear();
        EXPECT_EQ(ScreenPictures::RegisterTextSprites(c.text, atlas, "T.json"), c.sets);
        const auto errors = log.sink->Messages(engine::LogLevel::Error);
        // One fault gives one line, even for text that isn't JSON at all; that case ends in the
        // same "sets" message as a missing list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("T.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
    }
    // The sprite outside the atlas keeps its place: "c" is still the third.
    auto set = Set("A");
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->Find(2), nullptr);
    EXPECT_EQ(set->Find(2)->name, "c");
    // The rejected "b" stays in slot 1 with an empty rect. Dropping it would move "c" to index 1
    // and break texts that name sprites by number.
    EXPECT_FLOAT_EQ(set->Find(1)->rect.width, 0);
    EXPECT_FLOAT_EQ(set->Find(2)->rect.x, 8);
}

}  // namespace
}  // namespace game_test
