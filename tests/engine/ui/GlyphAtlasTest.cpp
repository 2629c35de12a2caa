#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GlyphAtlas.h"

namespace {

using engine::GlyphAtlas;
using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(GlyphAtlasTest, PicturesArePackedInRowsWithAGapAndANewPageWhenOneIsFull) {
    GlyphAtlas atlas(32);
    const std::vector<uint8_t> ink(10 * 10, 200);
    // A 32-pixel page holds rows of two 10 x 10 pictures (1 + 10 + 1 + 10 + 1 = 23; a third
    // needs 34) and two such rows (23 high; a third row would need 34).
    std::vector<GlyphAtlas::Slot> slots;
    for (int i = 0; i < 5; ++i) {
        auto slot = atlas.Add(10, 10, ink, 10);
        ASSERT_TRUE(slot.has_value());
        slots.push_back(*slot);
    }
    EXPECT_EQ(slots[0].pixels, (Rect{1, 21, 10, 10}));  // top-left, one pixel in
    EXPECT_EQ(slots[1].pixels, (Rect{12, 21, 10, 10}));
    EXPECT_EQ(slots[2].pixels, (Rect{1, 10, 10, 10}));  // the next row, below
    EXPECT_EQ(slots[3].pixels, (Rect{12, 10, 10, 10}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[static_cast<size_t>(i)].page, slots[0].page);
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(slots[static_cast<size_t>(i)].pixels,
                                 slots[static_cast<size_t>(j)].pixels));
    }
    EXPECT_NE(slots[4].page, slots[0].page);
    EXPECT_EQ(slots[4].pixels, (Rect{1, 21, 10, 10}));
    EXPECT_EQ(atlas.pages().size(), 2u);
}

TEST(GlyphAtlasTest, CoverageBecomesTheAlphaOfWhitePixelsTopRowFirstAndIsUploadedOnApply) {
    GlyphAtlas atlas(16);
    // Two rows of three pixels with a pitch of four: the top row 10, 20, 30, the bottom 40, 50,
    // 60 (the fourth byte of each row is padding).
    const std::vector<uint8_t> picture{10, 20, 30, 99, 40, 50, 60, 99};
    auto slot = atlas.Add(3, 2, picture, 4);
    ASSERT_TRUE(slot.has_value());
    const auto& page = *slot->page;
    const int x = static_cast<int>(slot->pixels.x), y = static_cast<int>(slot->pixels.y);
    EXPECT_EQ(page.GetPixel(x, y + 1), (engine::Color{1, 1, 1, 10 / 255.0f}));
    EXPECT_EQ(page.GetPixel(x + 2, y), (engine::Color{1, 1, 1, 60 / 255.0f}));
    EXPECT_EQ(page.GetPixel(x + 3, y).a, 0.0f);  // the gap
    EXPECT_EQ(page.GetUploadedPixel(x, y + 1).a, 0.0f);
    atlas.Apply();
    EXPECT_EQ(page.GetUploadedPixel(x, y + 1).a, 10 / 255.0f);
    const int applied = page.ApplyCount();
    atlas.Apply();  // nothing new: no upload
    EXPECT_EQ(page.ApplyCount(), applied);

    EXPECT_FALSE(atlas.Add(20, 2, std::vector<uint8_t>(40, 1), 20).has_value());  // too wide
    EXPECT_FALSE(atlas.Add(0, 2, {}, 0).has_value());
}

}  // namespace
