/*
 * Exercises lookup by id and by position, through the two group classes and through the
 * QueryableDataExtensions templates. A query returns an element only when exactly one has the id;
 * with no match or several it returns null and logs an error. The try form takes the first match,
 * reports success as a bool and logs nothing. Results are raw pointers to elements that the tests
 * keep alive, and they are compared by address. Tests that count log entries create their
 * LogCapture before the first query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "data_editor/queryable_data/Group.h"
#include "data_editor/queryable_data/QueryableGroup.h"
#include "data_editor/utilities/QueryableDataExtensions.h"
#include "support/LogCapture.h"

namespace {

using BrindleCollections::DataEditor::Group;
using BrindleCollections::DataEditor::QueryableGroup;

class Item : public QueryableData {
  public:
    explicit Item(std::string id) : m_id(std::move(id)) {}
    std::string GetID() const override { return m_id; }

  private:
    std::string m_id;
};

// Adds nothing but a distinct runtime type. An OtherItem can be cast to Item, but a plain Item
// cannot be cast to OtherItem, and the type error tests depend on that difference.
class OtherItem : public Item {
  public:
    using Item::Item;
};

constexpr const char* kQueryError =
    "Query result is null. Maybe the id is duplicate, or the result is null.";

// Takes the list by value and moves it into the group, so a caller's own list stays untouched. The
// fixed title "songs" is what GetID of the group returns.
std::shared_ptr<QueryableGroup> GroupOf(std::vector<std::shared_ptr<QueryableData>> items) {
    auto group = std::make_shared<QueryableGroup>();
    group->title = "songs";
    group->data = std::move(items);
    return group;
}

TEST(QueryableGroup, IndexByIdFindsTheOneElementWithThatId) {
    testing_support::LogCapture log;
    auto a = std::make_shared<Item>("a");
    auto b = std::make_shared<Item>("b");
    auto c = std::make_shared<Item>("c");
    auto group = GroupOf({a, b, c});
    EXPECT_EQ((*group)["b"], b.get());
    EXPECT_EQ(group->QueryByID("c"), c.get());
    EXPECT_EQ(group->GetID(), "songs");
    // Successful lookups must leave the log empty. This also lets the miss below be pinned to
    // exactly one entry.
    EXPECT_TRUE(log.sink->Entries().empty());

    EXPECT_EQ((*group)["d"], nullptr);
    EXPECT_EQ(log.sink->Count(kQueryError, engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.sink->Entries().size(), 1u);
}

TEST(QueryableGroup, IdsCompareExactlyAndCaseSensitively) {
    testing_support::LogCapture log;
    auto group = GroupOf({std::make_shared<Item>("Bass")});
    // Neither a change of case nor a trailing space is forgiven. The last lookup, with the exact
    // id, shows that the two misses come from the comparison and not from an empty group.
    EXPECT_EQ(group->QueryByID("bass"), nullptr);
    EXPECT_EQ(group->QueryByID("Bass "), nullptr);
    EXPECT_NE(group->QueryByID("Bass"), nullptr);
}

TEST(QueryableGroup, EnumeratesItsElementsInOrderWithEmptySlotsAsNull) {
    auto a = std::make_shared<Item>("a");
    auto c = std::make_shared<Item>("c");
    auto group = GroupOf({a, nullptr, c});
    std::vector<IQueryableData*> seen;
    // Enumeration yields the null for an empty slot instead of skipping it, so a loop over a group
    // must test each element before using it.
    for (IQueryableData* element : *group) seen.push_back(element);
    EXPECT_EQ(seen, (std::vector<IQueryableData*>{a.get(), nullptr, c.get()}));
}

TEST(QueryableGroup, NewGroupIsEmptyAndEveryQueryFails) {
    testing_support::LogCapture log;
    QueryableGroup group;
    EXPECT_TRUE(group.data.empty());
    EXPECT_EQ(group.begin(), group.end());
    EXPECT_EQ(group.QueryByID(""), nullptr);
    EXPECT_EQ(group.QueryByID("a"), nullptr);
    Item* found = nullptr;
    EXPECT_FALSE(QueryableDataExtensions::TryQueryByID<Item>(group, "a", found));
    // Three lookups failed but only two entries are expected, because the try form does not log.
    EXPECT_EQ(log.sink->Count(kQueryError), 2u);
}

TEST(QueryableDataExtensions, DuplicatedIdFailsTheQueryButTheTryGivesTheFirst) {
    testing_support::LogCapture log;
    auto first = std::make_shared<Item>("x");
    auto second = std::make_shared<Item>("x");
    // The sequence here holds shared pointers, while later tests pass raw pointers; the templates
    // accept both.
    std::vector<std::shared_ptr<Item>> items{first, second};
    EXPECT_EQ(QueryableDataExtensions::QueryByID<Item>(items, "x"), nullptr);
    EXPECT_EQ(log.sink->Count(kQueryError, engine::LogLevel::Error), 1u);

    Item* found = nullptr;
    EXPECT_TRUE(QueryableDataExtensions::TryQueryByID<Item>(items, "x", found));
    EXPECT_EQ(found, first.get());
    EXPECT_EQ(log.sink->Entries().size(), 1u);  // the try logs nothing
}

TEST(QueryableDataExtensions, TryOverAnEmptySequenceGivesFalseAndNull) {
    testing_support::LogCapture log;
    std::vector<IQueryableData*> empty;
    Item stale("stale");
    // Starts from a valid pointer, so the null afterwards proves that a failed try overwrites the
    // caller's variable.
    Item* found = &stale;
    EXPECT_FALSE(QueryableDataExtensions::TryQueryByID<Item>(empty, "a", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(log.sink->Entries().empty());
}

TEST(QueryableDataExtensions, EmptySlotsArePassedOver) {
    Item match("m");
    // The null stands before the match, so the search has to step over it without asking it for an
    // id.
    std::vector<IQueryableData*> items{nullptr, &match};
    EXPECT_EQ(QueryableDataExtensions::QueryByID<Item>(items, "m"), &match);
    Item* found = nullptr;
    EXPECT_TRUE(QueryableDataExtensions::TryQueryByID<Item>(items, "m", found));
    EXPECT_EQ(found, &match);
}

// The id is matched first and the result is cast afterwards. Asking for "p" as OtherItem finds a
// plain Item and throws std::bad_cast, even in the try form, so "try" covers a missing id but not
// a wrong type. Nothing is logged, since the id was found.
TEST(QueryableDataExtensions, MatchOfAnotherTypeIsATypeError) {
    testing_support::LogCapture log;
    Item plain("p");
    OtherItem other("o");
    std::vector<IQueryableData*> items{&plain, &other};
    EXPECT_EQ(QueryableDataExtensions::QueryByID<OtherItem>(items, "o"), &other);
    EXPECT_EQ(QueryableDataExtensions::QueryByID<Item>(items, "o"), &other);
    EXPECT_THROW(QueryableDataExtensions::QueryByID<OtherItem>(items, "p"), std::bad_cast);
    OtherItem* found = nullptr;
    EXPECT_THROW(QueryableDataExtensions::TryQueryByID<OtherItem>(items, "p", found),
                 std::bad_cast);
    EXPECT_TRUE(log.sink->Entries().empty());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// Empty slots count as positions: index 1 gives null without an exception, and b is at index 2.
// With three elements, index 3 is already out of range, and so is -1. The deprecation warning is
// silenced around this test alone.
TEST(QueryableDataExtensions, GetDataAtCountsPositionsInSequenceOrder) {
    Item a("a");
    OtherItem b("b");
    std::vector<IQueryableData*> items{&a, nullptr, &b};
    EXPECT_EQ(QueryableDataExtensions::GetDataAt<Item>(items, 0), &a);
    EXPECT_EQ(QueryableDataExtensions::GetDataAt<Item>(items, 1), nullptr);
    EXPECT_EQ(QueryableDataExtensions::GetDataAt<OtherItem>(items, 2), &b);
    EXPECT_THROW(QueryableDataExtensions::GetDataAt<Item>(items, 3), std::out_of_range);
    EXPECT_THROW(QueryableDataExtensions::GetDataAt<Item>(items, -1), std::out_of_range);
    EXPECT_THROW(QueryableDataExtensions::GetDataAt<OtherItem>(items, 0), std::bad_cast);
}
#pragma GCC diagnostic pop

TEST(Group, CountsAndIndexesItsObjectsByPosition) {
    Group group;
    group.title = "props";
    auto first = std::make_shared<Item>("1");
    // A plain engine::Object without an id is accepted, so Group offers access by position and not
    // by id.
    auto second = std::make_shared<engine::Object>();
    auto third = std::make_shared<Item>("3");
    group.data = {first, second, third};
    EXPECT_EQ(group.Count(), 3);
    EXPECT_EQ(group.GetID(), "props");
    EXPECT_EQ(group[0], first.get());
    EXPECT_EQ(group.GetElementAt(1), second.get());
    EXPECT_EQ(group[2], third.get());
    EXPECT_THROW(group[3], std::out_of_range);
    EXPECT_THROW(group.GetElementAt(-1), std::out_of_range);
    std::vector<engine::Object*> seen;
    // Iterating a Group yields the owning pointers, hence the get(); a QueryableGroup yields raw
    // ones.
    for (const auto& o : group) seen.push_back(o.get());
    EXPECT_EQ(seen, (std::vector<engine::Object*>{first.get(), second.get(), third.get()}));
}

}  // namespace
