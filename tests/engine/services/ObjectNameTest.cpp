/*
 * Checks the rules for user ids and object names with tables of texts that must pass or be
 * refused, then the function that joins an id into a full name. Lengths are tested on both sides
 * of each limit. Failure messages print the length and not the text, since some inputs are very
 * long or hold a NUL.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/ObjectName.h"

namespace {

using engine::ObjectName;
using namespace std::string_literals;

struct NameCase {
    // A std::string and not a char pointer, so that a case can hold a NUL: "ab\0cd"s has 5
    // characters, where a pointer would stop after "ab" and wrongly pass.
    std::string text;
    bool passes;
};

TEST(ObjectNameTest, UserIdsAreLettersDigitsDashesAndUnderscoresUpTo128) {
    const NameCase cases[] = {
        {"a1B2-c_3", true},
        {std::string(128, 'x'), true},
        {"0f3c9a7e21b44c6d8e5a1b2c3d4e5f60", true},
        {"", false},
        {"../x", false},
        {"a/b", false},
        {std::string(129, 'x'), false},
        {std::string(300, 'a'), false},
        {"ab\0cd"s, false},
        {"a.b", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
        {"..", false},
    };
    for (const auto& c : cases) {
        auto checked = ObjectName::CheckUserId(c.text);
        EXPECT_EQ(checked.ok(), c.passes) << "id of " << c.text.size() << " characters";
        if (!c.passes) {
            EXPECT_EQ(checked.kind(), engine::ErrorKind::Refused);
            EXPECT_NE(checked.why().find("user id"), std::string::npos) << checked.why();
            // The message shows a short, printable part only.
            EXPECT_LT(checked.why().size(), 160u);
            EXPECT_EQ(checked.why().find('\0'), std::string::npos);
        }
    }
}

// The limit is 1024 characters, with 1025 refused. The tilde is refused as well: the folder store
// names its metadata files with "~metadata.json", so an object name holding one could clash with
// them.
TEST(ObjectNameTest, ObjectNamesAreCheckedSegmentsInsideTheStore) {
    const NameCase cases[] = {
        {"save_datas/u-1/data.vusk", true},
        {"token.txt", true},
        {"a/b/c.d.e", true},
        {std::string(1024, 'n'), true},
        {"", false},
        {"../x", false},
        {"a/../b", false},
        {"a/./b", false},
        {"/abs", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"a b", false},
        {"a~b", false},
        {"x\0y"s, false},
        {std::string(1025, 'n'), false},
    };
    for (const auto& c : cases) {
        auto checked = ObjectName::Check(c.text);
        EXPECT_EQ(checked.ok(), c.passes) << "name of " << c.text.size() << " characters";
        if (!c.passes) {
            EXPECT_EQ(checked.kind(), engine::ErrorKind::Refused);
        }
    }
}

TEST(ObjectNameTest, ForUserJoinsOnlyACheckedId) {
    auto name = ObjectName::ForUser("save_datas/", "u_1", "data.vusk");
    ASSERT_TRUE(name.ok()) << name.why();
    EXPECT_EQ(*name, "save_datas/u_1/data.vusk");
    // Each id would break the joined name in its own way: "../x" climbs out, "a/b" adds a segment
    // and an empty id leaves "save_datas//data.vusk".
    for (const std::string& id : {"../x"s, "a/b"s, ""s, std::string(300, 'a'), "a\0b"s}) {
        auto refused = ObjectName::ForUser("save_datas/", id, "data.vusk");
        EXPECT_FALSE(refused.ok()) << "id of " << id.size() << " characters";
        EXPECT_EQ(refused.kind(), engine::ErrorKind::Refused);
    }
}

}  // namespace
