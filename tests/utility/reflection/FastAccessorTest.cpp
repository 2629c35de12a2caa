/*
 * Checks reading, writing and calling registered members through the cached accessors of
 * ReflectionUtility. Values cross that boundary as std::any, so a table of members holds them as a
 * variant and two helpers convert in each direction. The table covers the ordinary read and write
 * of fields and properties, static or not, while the single tests cover null or foreign objects,
 * wrong value types, object references and method calls. The member records come from the
 * fixture's registry, which also restores the static values that these tests overwrite.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <variant>

#include "ReflectionFixture.h"
#include "utility/reflection/ReflectionErrors.h"
#include "utility/reflection/ReflectionUtility.h"

namespace reflection_test {
namespace {

using QuillbeamGames::NotSupportedError;
using QuillbeamGames::ReflectionUtility;
using Value = std::variant<int, std::string>;

// The visit unwraps the variant first, so the any holds a plain int or string. An any holding the
// variant itself would match neither member type.
std::any ToAny(const Value& v) {
    return std::visit([](const auto& x) { return std::any(x); }, v);
}

// Inverse of ToAny. The type is tested before the cast because any_cast to another type throws.
// FAIL() cannot be used in a function that returns a value, so an unexpected type is recorded as a
// failure and -1 is returned to let the comparison finish.
Value FromAny(const std::any& a) {
    if (a.type() == typeid(int)) return std::any_cast<int>(a);
    if (a.type() == typeid(std::string)) return std::any_cast<std::string>(a);
    ADD_FAILURE() << "unexpected value type " << a.type().name();
    return -1;
}

// One member of Sample with the value the fixture gives it and the value to write. readOnly
// selects which half of the test body runs.
struct MemberRow {
    const char* name;
    Value initial;
    Value written;  // what a write stores; ignored for read-only members
    bool readOnly;
};

// GoogleTest finds this by argument lookup and prints the member's name instead of the bytes of
// the row.
void PrintTo(const MemberRow& row, std::ostream* os) {
    *os << row.name;
}

// Joins the registry fixture with GetParam(), so each row runs against freshly registered members.
class MemberKinds : public ReflectionTest, public ::testing::WithParamInterface<MemberRow> {};

TEST_P(MemberKinds, AreReadAndWrittenThroughTheCachedAccessors) {
    const MemberRow& row = GetParam();
    Sample sample;
    const engine::MemberInfo* member = SampleMember(row.name);
    ASSERT_NE(member, nullptr);

    // Static members are given the object too; it must make no difference to them.
    EXPECT_EQ(FromAny(ReflectionUtility::FastGetValue(member, &sample)), row.initial);
    if (row.readOnly) {
        try {
            ReflectionUtility::FastSetValue(member, &sample, ToAny(row.written));
            // Reached only when the write did not throw, since FAIL() leaves the test at once.
            FAIL() << "a read-only property was written";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "Set method is not defined for this property.");
        }
        // The refused write must have no effect: answer still reads 42, not the row's 1.
        EXPECT_EQ(FromAny(ReflectionUtility::FastGetValue(member, &sample)), row.initial);
    } else {
        ReflectionUtility::FastSetValue(member, &sample, ToAny(row.written));
        EXPECT_EQ(FromAny(ReflectionUtility::FastGetValue(member, &sample)), row.written);
        // The plain (uncached) path sees the same member value.
        EXPECT_EQ(FromAny(member->Get(member->isStatic ? nullptr : &sample)), row.written);
    }
}

// The member name becomes the test name, so names have to be unique and made of letters, digits or
// underscores. For count, the row reads 5, writes 7 and reads 7 back.
INSTANTIATE_TEST_SUITE_P(
    Table, MemberKinds,
    ::testing::Values(MemberRow{"count", 5, 7, false},  // field
                      MemberRow{"label", std::string("x"), std::string("y"), false},
                      MemberRow{"score", 1, 9, false},    // property
                      MemberRow{"total", 10, 11, false},  // static field
                      MemberRow{"mode", std::string("calm"), std::string("wild"),
                                false},                   // static property
                      MemberRow{"answer", 42, 1, true},   // read-only property
                      MemberRow{"version", 3, 4, true}),  // static read-only property
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReflectionTest, StaticMembersAreReadWithoutAnObject) {
    EXPECT_EQ(std::any_cast<int>(ReflectionUtility::FastGetValue(SampleMember("total"), nullptr)),
              10);
    EXPECT_EQ(
        std::any_cast<std::string>(ReflectionUtility::FastGetValue(SampleMember("mode"), nullptr)),
        "calm");
    // A write without an object must reach the class's own variable, which is then read directly.
    ReflectionUtility::FastSetValue(SampleMember("mode"), nullptr, std::string("loud"));
    EXPECT_EQ(Sample::s_mode, "loud");
}

// The counterpart of the read-only rows: sink has a setter that stores into written and no getter,
// so only the read is refused.
TEST_F(ReflectionTest, WriteOnlyPropertyIsWrittenButNotRead) {
    Sample sample;
    const engine::MemberInfo* sink = SampleMember("sink");
    ReflectionUtility::FastSetValue(sink, &sample, 13);
    EXPECT_EQ(sample.written, 13);
    try {
        ReflectionUtility::FastGetValue(sink, &sample);
        FAIL() << "a write-only property was read";
    } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "Get method is not defined for this property.");
    }
}

// Both classes derive from engine::Object, so the compiler accepts a Stranger and the accessor has
// to check the type at run time. One field and one property are used because each kind has its own
// accessor.
TEST_F(ReflectionTest, InstanceMembersRefuseAMissingOrForeignObject) {
    Stranger stranger;
    for (const char* name : {"count", "score"}) {
        EXPECT_THROW(ReflectionUtility::FastGetValue(SampleMember(name), nullptr),
                     std::invalid_argument)
            << name;
        EXPECT_THROW(ReflectionUtility::FastGetValue(SampleMember(name), &stranger),
                     std::invalid_argument)
            << name;
        EXPECT_THROW(ReflectionUtility::FastSetValue(SampleMember(name), nullptr, 3),
                     std::invalid_argument)
            << name;
    }
}

TEST_F(ReflectionTest, ValueOfTheWrongTypeIsRefusedAndTheMemberKeepsItsValue) {
    Sample sample;
    EXPECT_THROW(
        ReflectionUtility::FastSetValue(SampleMember("count"), &sample, std::string("many")),
        std::invalid_argument);
    EXPECT_THROW(
        ReflectionUtility::FastSetValue(SampleMember("score"), &sample, std::string("high")),
        std::invalid_argument);
    // The type is checked before anything is stored, so both members keep their starting values.
    EXPECT_EQ(sample.count, 5);
    EXPECT_EQ(sample.Score(), 1);
}

TEST_F(ReflectionTest, ObjectReferencesTravelAsObjectPointers) {
    Sample sample;
    Sample other;
    // any_cast needs the exact type, so a reference travels as engine::Object* in both directions,
    // although the field itself is a Sample*.
    ReflectionUtility::FastSetValue(SampleMember("link"), &sample,
                                    static_cast<engine::Object*>(&other));
    EXPECT_EQ(sample.link, &other);
    EXPECT_EQ(std::any_cast<engine::Object*>(
                  ReflectionUtility::FastGetValue(SampleMember("link"), &sample)),
              &other);
    // A Stranger passes as engine::Object* but is not a Sample, so the write is refused and link
    // still points to other.
    Stranger stranger;
    EXPECT_THROW(ReflectionUtility::FastSetValue(SampleMember("link"), &sample,
                                                 static_cast<engine::Object*>(&stranger)),
                 std::invalid_argument);
    EXPECT_EQ(sample.link, &other);
}

TEST_F(ReflectionTest, FastInvokeCallsMethodsWithTheirArguments) {
    Sample sample;
    EXPECT_EQ(
        std::any_cast<int>(ReflectionUtility::FastInvoke(SampleMethod("Add"), &sample, {2, 3})), 5);
    // Arguments past the method's parameters are not used.
    EXPECT_EQ(
        std::any_cast<int>(ReflectionUtility::FastInvoke(SampleMethod("Add"), &sample, {2, 3, 4})),
        5);
    // A static method needs no object: 2 * 21 gives 42.
    EXPECT_EQ(
        std::any_cast<int>(ReflectionUtility::FastInvoke(SampleMethod("Twice"), nullptr, {21})),
        42);

    // A method returning void gives an empty any, so callers must not cast the result.
    std::any nothing = ReflectionUtility::FastInvoke(SampleMethod("Touch"), &sample, {});
    EXPECT_FALSE(nothing.has_value());
    EXPECT_EQ(sample.touched, 1);
}

TEST_F(ReflectionTest, FastInvokeRefusesBadCallsAndPassesMethodErrorsOn) {
    Sample sample;
    Stranger stranger;
    EXPECT_THROW(ReflectionUtility::FastInvoke(SampleMethod("Add"), &sample, {2}),
                 std::invalid_argument);
    EXPECT_THROW(ReflectionUtility::FastInvoke(SampleMethod("Add"), &sample, {2, std::string("3")}),
                 std::invalid_argument);
    EXPECT_THROW(ReflectionUtility::FastInvoke(SampleMethod("Touch"), nullptr, {}),
                 std::invalid_argument);
    EXPECT_THROW(ReflectionUtility::FastInvoke(SampleMethod("Touch"), &stranger, {}),
                 std::invalid_argument);
    // Both bad calls to Touch were stopped before its body ran, or the counter would have moved.
    EXPECT_EQ(sample.touched, 0);
    try {
        ReflectionUtility::FastInvoke(SampleMethod("Fail"), &sample, {});
        FAIL() << "the method's error was swallowed";
    } catch (const std::runtime_error& e) {
        // The method's own exception arrives unwrapped. A refused call throws invalid_argument,
        // which is not a runtime_error, so this handler cannot mistake one for the other.
        EXPECT_STREQ(e.what(), "handler failed");
    }
}

}  // namespace
}  // namespace reflection_test
