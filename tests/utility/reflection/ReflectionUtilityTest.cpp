/*
 * Checks the uncached side of ReflectionUtility: member types, plain reads and writes, filtering
 * by attribute and selection by binding flags. Most tests look up records in the fixture's
 * registry and compare the results as lists of names, so order and duplicates count as well as
 * content. The lookups differ in how they report a mismatch: TryGetValue returns a flag, while
 * GetValue and the type queries throw. Sample serves the single-class cases, and the BaseModel and
 * DerivedModel pair serves inheritance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "ReflectionFixture.h"
#include "utility/reflection/ReflectionUtility.h"

namespace reflection_test {
namespace {

using namespace QuillbeamGames;

// Keeps order and duplicates, so the comparisons below check both.
std::vector<std::string> Names(const std::vector<const engine::MemberInfo*>& members) {
    std::vector<std::string> out;
    for (auto* m : members) out.push_back(m->name);
    return out;
}

TEST_F(ReflectionTest, MemberTypeIsTheFieldOrPropertyType) {
    EXPECT_EQ(ReflectionUtility::GetMemberType(SampleMember("count")),
              std::type_index(typeid(int)));
    EXPECT_EQ(ReflectionUtility::GetMemberType(SampleMember("mode")),
              std::type_index(typeid(std::string)));
    // An object reference has the referred type.
    EXPECT_EQ(ReflectionUtility::GetMemberType(SampleMember("link")),
              std::type_index(typeid(Sample)));
    EXPECT_EQ(ReflectionUtility::GetMemberInfoType(*SampleMember("score")),
              std::type_index(typeid(int)));
}

TEST_F(ReflectionTest, MethodsAndOtherKindsHaveNoMemberTypeAndCannotBeSet) {
    Sample sample;
    // The two cases are a method and an empty reference. Both must be refused in the same way by
    // all three functions.
    for (ReflectedMember m : {ReflectedMember(SampleMethod("Add")), ReflectedMember()}) {
        try {
            ReflectionUtility::GetMemberType(m);
            FAIL() << "GetMemberType accepted a method";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "MemberInfo.GetMemberType only support for field or property");
        }
        try {
            ReflectionUtility::SetValue(m, &sample, 1);
            FAIL() << "SetValue accepted a method";
        } catch (const NotSupportedError& e) {
            EXPECT_STREQ(e.what(), "MemberInfo.SetValue only support for field or property");
        }
        try {
            ReflectionUtility::GetMemberInfoType(m);
            FAIL() << "GetMemberInfoType accepted a method";
        } catch (const NotImplementedError& e) {
            // This function throws a different error type from the two above, so callers cannot
            // handle all three with one NotSupportedError handler.
            EXPECT_STREQ(e.what(), "");
        }
    }
}

TEST_F(ReflectionTest, SetValueWritesFieldsAndPropertiesAndRefusesWhatCannotBeWritten) {
    Sample sample;
    ReflectionUtility::SetValue(SampleMember("count"), &sample, 8);
    ReflectionUtility::SetValue(SampleMember("score"), &sample, 6);
    // A static field is written without an object. The fixture sets it back to 10 before the next
    // test.
    ReflectionUtility::SetValue(SampleMember("total"), nullptr, 99);
    EXPECT_EQ(sample.count, 8);
    EXPECT_EQ(sample.Score(), 6);
    EXPECT_EQ(Sample::s_total, 99);
    // A read-only property gives invalid_argument here, whereas FastSetValue throws
    // NotSupportedError for the same member.
    EXPECT_THROW(ReflectionUtility::SetValue(SampleMember("answer"), &sample, 1),
                 std::invalid_argument);
    EXPECT_THROW(ReflectionUtility::SetValue(SampleMember("count"), &sample, std::string("x")),
                 std::invalid_argument);
    EXPECT_EQ(sample.count, 8);
}

TEST_F(ReflectionTest, TryGetValueTellsWhetherTheValueIsOfTheAskedType) {
    Sample sample;
    Sample other;
    auto onInt = ReflectionUtility::TryGetValue<std::string>(SampleMember("count"), &sample);
    // The field holds an int, so asking for a string gives neither the flag nor a value.
    EXPECT_FALSE(onInt.hasValue);
    EXPECT_FALSE(onInt.value.has_value());

    auto nullReference = ReflectionUtility::TryGetValue<Sample*>(SampleMember("link"), &sample);
    // A null reference counts as having a value, but the value is empty. Code that tests only
    // hasValue and then casts would throw bad_any_cast.
    EXPECT_TRUE(nullReference.hasValue);
    EXPECT_FALSE(nullReference.value.has_value());

    auto onMethod = ReflectionUtility::TryGetValue<std::string>(SampleMethod("Add"), &sample);
    // A method is reported in the same way as a null reference: the flag is true with nothing
    // inside.
    EXPECT_TRUE(onMethod.hasValue);
    EXPECT_FALSE(onMethod.value.has_value());

    auto onString = ReflectionUtility::TryGetValue<std::string>(SampleMember("label"), &sample);
    EXPECT_TRUE(onString.hasValue);
    EXPECT_EQ(std::any_cast<std::string>(onString.value), "x");

    // Exact types only: an int is not a long.
    EXPECT_FALSE(ReflectionUtility::TryGetValue<long>(SampleMember("count"), &sample).hasValue);

    // With an object behind the reference, its type decides: other is a Sample, so asking for
    // Sample* succeeds and asking for Stranger* fails.
    sample.link = &other;
    Sample* linked = nullptr;
    EXPECT_TRUE(ReflectionUtility::TryGetValue<Sample*>(SampleMember("link"), &sample, linked));
    EXPECT_EQ(linked, &other);
    Stranger* stranger = nullptr;
    EXPECT_FALSE(
        ReflectionUtility::TryGetValue<Stranger*>(SampleMember("link"), &sample, stranger));
    EXPECT_EQ(stranger, nullptr);
}

TEST_F(ReflectionTest, TryGetValueOutFormGivesAnEmptyValueWhenThereIsNone) {
    Sample sample;
    // Starts with text so that the test can tell whether a failed lookup writes to the out
    // argument. It does, so a caller cannot keep a default there.
    std::string text = "stale";
    EXPECT_FALSE(ReflectionUtility::TryGetValue<std::string>(SampleMember("count"), &sample, text));
    EXPECT_EQ(text, "");
    int number = 0;
    EXPECT_TRUE(ReflectionUtility::TryGetValue<int>(SampleMember("score"), &sample, number));
    EXPECT_EQ(number, 1);
    // version is static, so it is read without an object.
    EXPECT_TRUE(ReflectionUtility::TryGetValue<int>(SampleMember("version"), nullptr, number));
    EXPECT_EQ(number, 3);
}

TEST_F(ReflectionTest, GetValueGivesTheValueOrThrowsNotImplemented) {
    Sample sample;
    EXPECT_EQ(ReflectionUtility::GetValue<int>(SampleMember("count"), &sample), 5);
    EXPECT_EQ(ReflectionUtility::GetValue<std::string>(SampleMember("label"), &sample), "x");
    // The same mismatch that TryGetValue reports with false is an exception here.
    EXPECT_THROW(ReflectionUtility::GetValue<std::string>(SampleMember("count"), &sample),
                 NotImplementedError);
}

TEST_F(ReflectionTest, FilterWithAttributeFindsExactlyTheMarkedMembersInOrder) {
    auto members = registry.FindByName("Tests.Sample")->Members();
    // label carries Marker, link a DerivedMarker, score both (listed once); total carries an
    // unrelated attribute, the rest none.
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<Marker>(members)),
              (std::vector<std::string>{"label", "link", "score"}));
    // The match goes from base to derived only: label carries a plain Marker and drops out when
    // DerivedMarker is asked for.
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<DerivedMarker>(members)),
              (std::vector<std::string>{"link", "score"}));
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<Unrelated>(members)),
              (std::vector<std::string>{"total"}));

    // Reversing the input reverses the result, so the order comes from the caller's list and not
    // from the registry.
    std::reverse(members.begin(), members.end());
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<Marker>(members)),
              (std::vector<std::string>{"score", "link", "label"}));
}

TEST_F(ReflectionTest, FilterWithAttributeListsAMemberGivenTwiceOnce) {
    // label stands at both ends with an unmarked member between them, so the repeat must be
    // noticed even when the two are not adjacent.
    std::vector<const engine::MemberInfo*> members{SampleMember("label"), SampleMember("count"),
                                                   SampleMember("label")};
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<Marker>(members)),
              (std::vector<std::string>{"label"}));
}

TEST_F(ReflectionTest, FilterWithAttributeWorksOnMethods) {
    // The registry keeps ownership of the methods; these pointers are borrowed for the length of
    // the test.
    std::vector<const engine::MethodInfo*> methods;
    for (const auto& m : registry.FindByName("Tests.Sample")->DeclaredMethods())
        methods.push_back(m.get());
    auto marked = ReflectionUtility::FilterWithAttribute<Marker>(methods);
    // Stops the test here if the count is wrong, as the next lines index the list. Touch matches
    // through DerivedMarker, and Add and Fail have no attributes.
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0]->name, "Touch");
    EXPECT_EQ(marked[1]->name, "Twice");
}

TEST_F(ReflectionTest, FilterWithAttributeSeesAttributesOfOverriddenMembers) {
    const engine::TypeInfo* derived = registry.FindByName("Tests.DerivedModel");
    std::vector<const engine::MemberInfo*> members;
    for (const auto& m : derived->DeclaredMembers()) members.push_back(m.get());
    // The property overrides a marked one; a field of the same name only hides the marked field.
    EXPECT_EQ(Names(ReflectionUtility::FilterWithAttribute<Marker>(members)),
              (std::vector<std::string>{"value"}));

    std::vector<const engine::MethodInfo*> methods{derived->FindMethod("Ping")};
    // The derived Ping has no attribute of its own, so the match comes from the marked Ping of
    // BaseModel. For methods the same name is enough, although Ping is not virtual in C++.
    EXPECT_EQ(ReflectionUtility::FilterWithAttribute<Marker>(methods).size(), 1u);
}

TEST_F(ReflectionTest, DefaultBindingFlagsTakeDeclaredInstanceMembersOfAnyAccess) {
    // Pins the combined value, so a change to the default flags shows up here and not only in the
    // lists below.
    EXPECT_EQ(static_cast<int>(ReflectionUtility::defaultBindingFlags), 54);
    const engine::TypeInfo* derived = registry.FindByName("Tests.DerivedModel");
    // BaseModel also has value and plain, but each appears once, because the default stays with
    // the type's own members.
    EXPECT_EQ(Names(ReflectionUtility::GetMembers(*derived)),
              (std::vector<std::string>{"value", "plain", "own"}));

    const engine::TypeInfo* sample = registry.FindByName("Tests.Sample");
    EXPECT_EQ(
        Names(ReflectionUtility::GetMembers(*sample, BindingFlags::Static | BindingFlags::Public)),
        (std::vector<std::string>{"total", "mode", "version"}));
    // link is the one instance member of Sample registered as private.
    EXPECT_EQ(Names(ReflectionUtility::GetMembers(
                  *sample, BindingFlags::Instance | BindingFlags::NonPublic)),
              (std::vector<std::string>{"link"}));

    // With the base classes: their private members stay out, their statics only when flattened.
    auto all = BindingFlags::Instance | BindingFlags::Static | BindingFlags::Public |
               BindingFlags::NonPublic;
    // Derived members come first, then those of the base. value and plain appear twice because a
    // derived member does not replace the base one in this list. hidden is private to the base and
    // shared is static, so both are left out.
    EXPECT_EQ(Names(ReflectionUtility::GetMembers(*derived, all)),
              (std::vector<std::string>{"value", "plain", "own", "value", "plain"}));
    // Flattening adds shared at the end and changes nothing else; hidden still stays out.
    EXPECT_EQ(Names(ReflectionUtility::GetMembers(*derived, all | BindingFlags::FlattenHierarchy)),
              (std::vector<std::string>{"value", "plain", "own", "value", "plain", "shared"}));
}

}  // namespace
}  // namespace reflection_test
