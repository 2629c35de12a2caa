/*
 * Parses language tables from text and from files and checks what comes back: the language name,
 * the text of a term, or a failure with its kind and reason. Inline JSON covers the parsing rules,
 * while two cases go through Load, one with a path that does not exist and one with the shipped
 * English table. Results are tested for success before their contents are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/LanguageTable.h"

namespace {

using engine::ErrorKind;
using engine::LanguageTable;

TEST(LanguageTableTest, ReadsTheLanguageAndEveryTermText) {
    auto table = LanguageTable::Parse(
        R"({"language":"English","note":"ignored","terms":{"Tutorial/complete":"Well done!",)"
        R"("Finish":"Finished","Empty":""}})");
    ASSERT_TRUE(table) << table.why();
    EXPECT_EQ(table->language(), "English");
    // The three terms are Tutorial/complete, Finish and Empty. A term with an empty text still
    // counts, and the unknown "note" key beside "terms" neither fails the parse nor adds to the
    // size.
    EXPECT_EQ(table->size(), 3u);
    EXPECT_EQ(table->Find("Tutorial/complete"), "Well done!");
    EXPECT_EQ(table->Find("Empty"), "");
    EXPECT_FALSE(table->Find("tutorial/complete"));  // terms are case-sensitive
    EXPECT_FALSE(table->Contains("Missing"));
}

TEST(LanguageTableTest, ATermGivenTwiceKeepsItsLastText) {
    auto table = LanguageTable::Parse(R"({"terms":{"A":"first","A":"second"}})");
    ASSERT_TRUE(table) << table.why();
    EXPECT_EQ(table->Find("A"), "second");
    // A document without "language" still parses, and its language is then the empty string.
    EXPECT_EQ(table->language(), "");
}

TEST(LanguageTableTest, RefusesDocumentsThatAreNotTablesAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {R"({"terms":{"A":"x")", "not JSON"},
        {R"(["terms"])", "not an object"},
        {R"({"language":"English"})", "no \"terms\""},
        {R"({"terms":["A"]})", "\"terms\" is not an object"},
        {R"({"terms":{"A":3}})", "term \"A\" is a number"},
        {R"({"language":7,"terms":{}})", "\"language\" is not a string"},
    };
    // Here a row breaks one rule, from a cut-off document to a language that is a number, and its
    // text is streamed into the messages so that a failure names its row.
    for (const auto& c : cases) {
        auto table = LanguageTable::Parse(c.text);
        ASSERT_FALSE(table) << c.text;
        EXPECT_EQ(table.kind(), ErrorKind::Malformed) << c.text;
        EXPECT_NE(table.why().find(c.why), std::string::npos) << c.text << ": " << table.why();
    }
}

TEST(LanguageTableTest, AMissingFileIsNotFound) {
    auto table = LanguageTable::Load("/nonexistent/rider/Localization/Klingon.json");
    ASSERT_FALSE(table);
    EXPECT_EQ(table.kind(), ErrorKind::NotFound);
}

TEST(LanguageTableTest, TheShippedEnglishTableHoldsTheTutorialTexts) {
    auto table =
        LanguageTable::Load(std::string(RIDER_SOURCE_CONTENT) + "/Localization/English.json");
    ASSERT_TRUE(table) << table.why();
    EXPECT_EQ(table->language(), "English");
    for (const char* term : {"Tutorial/Welcome_Tutorial_1", "Tutorial/Note_Normal_Des",
                             "Tutorial/Note_Tap_Des", "Tutorial/Note_Path_Des", "Tutorial/complete",
                             "Finish", "Tutorial/ShowTime", "Language/TMPFont"}) {
        auto text = table->Find(term);
        ASSERT_TRUE(text) << term;
        EXPECT_FALSE(text->empty()) << term;
        // A text equal to its own term would look on screen just like a missing translation.
        EXPECT_NE(*text, term);
    }
    // The font the English texts are drawn in is the one the game ships.
    EXPECT_EQ(table->Find("Language/TMPFont"), "DejaVuSans");
}

}  // namespace
