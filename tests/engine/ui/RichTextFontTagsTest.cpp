/*
 * Checks how a rich text label treats font, material, colour and link tags. Each test lays out a
 * marked-up string and reads the resulting text info: the characters that remain, the list of
 * fonts named by tags, and the index by which each character points into that list. Recognised
 * tags leave no characters behind, while malformed ones stay visible as plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;

class RichTextFontTagsTest : public EngineTest {
  protected:
    const TextInfo& Lay(const std::string& text) {
        // Each call makes a new object, so a second layout does not overwrite the first label's
        // text; the link test compares two results this way.
        auto* go = RectTransform::CreateUIObject("L", nullptr);
        label = go->AddComponent<RichTextLabel>();
        label->SetText(text);
        return label->textInfo();
    }
    static std::u32string Shown(const TextInfo& info) {
        std::u32string out;
        for (const auto& c : info.characterInfo) out += c.character;
        return out;
    }
    // Points to the label of the latest call.
    RichTextLabel* label = nullptr;
};

TEST_F(RichTextFontTagsTest, FontAndMaterialTagsShowNothingAndNameTheirCharacters) {
    struct Case {
        const char* text;
        const char* font;
        const char* material;
    };
    const Case cases[] = {
        {R"(<font="B" material="B_Outline">ab</font>)", "B", "B_Outline"},
        {R"(<font=B material=B_Outline>ab</font>)", "B", "B_Outline"},
        {R"(<font='Noto Sans'>ab</font>)", "Noto Sans", ""},
        {R"(<font="B">ab)", "B", ""},  // an unclosed tag runs to the end
    };
    for (const auto& c : cases) {
        const TextInfo& info = Lay(c.text);
        EXPECT_EQ(Shown(info), U"ab") << c.text;
        ASSERT_EQ(info.fontInfo.size(), 1u) << c.text;
        EXPECT_EQ(info.fontInfo[0].fontName, c.font) << c.text;
        EXPECT_EQ(info.fontInfo[0].materialName, c.material) << c.text;
        // Index 0 is the single entry in the font list, so both characters refer to the font named
        // by the tag.
        for (const auto& ch : info.characterInfo) EXPECT_EQ(ch.fontIndex, 0) << c.text;
    }
}

TEST_F(RichTextFontTagsTest, FontTagsNestAndCloseBackToTheOuterFont) {
    const TextInfo& info =
        Lay(R"(a<font="B" material="B_Outline">b<material="B_Glow">c</material>d</font>e)");
    EXPECT_EQ(Shown(info), U"abcde");
    ASSERT_EQ(info.fontInfo.size(), 2u);
    EXPECT_EQ(info.fontInfo[1].fontName, "B");  // a material tag keeps the font around it
    EXPECT_EQ(info.fontInfo[1].materialName, "B_Glow");
    // -1 means no font tag applies. After the inner material tag closes, d goes back to entry 0
    // and does not add a third entry, which is why the list holds two.
    const int expected[] = {-1, 0, 1, 0, -1};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(info.characterInfo[i].fontIndex, expected[i]) << i;
}

TEST_F(RichTextFontTagsTest, APrefixedColouredLinkKeepsItsCharactersAndColours) {
    const TextInfo& info =
        Lay(R"(<font="B" material="B M"><color=#FF0000><link="x">hi</link></color></font>)");
    EXPECT_EQ(Shown(info), U"hi");
    ASSERT_EQ(info.linkInfo.size(), 1u);
    // Positions count shown characters, not source text, so the link starts at 0 despite the three
    // tags before it.
    EXPECT_EQ(info.linkInfo[0].linkTextfirstCharacterIndex, 0);
    EXPECT_EQ(info.linkInfo[0].linkTextLength, 2);
    // The tag gives no alpha, and the colour comes out fully opaque.
    EXPECT_EQ(info.meshInfo[0].colors32[0], (Color32{255, 0, 0, 255}));
    // The grid layout is the same as without the tags: the first cell starts at the left edge.
    const TextInfo& plain = Lay("hi");
    // The second character is compared because it would sit further right if the tags took up
    // cells.
    EXPECT_EQ(info.characterInfo[1].bottomLeft.x, plain.characterInfo[1].bottomLeft.x);
}

TEST_F(RichTextFontTagsTest, AFontTagWithoutANameOrWithOtherAttributesShowsAsText) {
    for (const char* text : {"<font=>", R"(<font="B" size=3>)", "<font=\"\">"}) {
        const TextInfo& info = Lay(text);
        // The strings are plain ASCII, so bytes equal characters: "<font=>" must show all 7 of its
        // own.
        EXPECT_EQ(info.characterCount, static_cast<int>(std::string(text).size())) << text;
        EXPECT_TRUE(info.fontInfo.empty()) << text;
    }
}

}  // namespace
