/*
 * Checks the marker attributes in three ways: as plain records, as attached to the types that
 * RegisterDataEditorTypes adds to a registry, and as judged by MarkerPlacement::Check. The
 * registry tests share a fixture that fills a new TypeRegistry before each test, so a class
 * registered in one test does not reach the next. Wallet relies on this: two tests register it
 * under the same name, once with markers where the check accepts them and once where it reports
 * them. Check returns a list of messages, and an empty list means that the placement is accepted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_editor/DataEditorTypes.h"
#include "data_editor/attribute/LockableAttribute.h"
#include "data_editor/attribute/NodeActionAttribute.h"
#include "data_editor/attribute/NodeColorTagAttribute.h"
#include "data_editor/attribute/NodeDescriptionAttribute.h"
#include "data_editor/attribute/NodeElementAttribute.h"
#include "data_editor/attribute/NodeGroupedElementAttribute.h"
#include "data_editor/attribute/NodeIconAttribute.h"
#include "data_editor/attribute/NodeOnDoubleClickAttribute.h"
#include "data_editor/attribute/NodeOnSelectedAttribute.h"
#include "data_editor/attribute/NodeTitleAttribute.h"
#include "data_editor/attribute/OpenWithBrindleDataEditorAttribute.h"
#include "data_editor/queryable_data/QueryableGroup.h"
#include "data_editor/utilities/MarkerPlacement.h"
#include "engine/TypeRegistry.h"

namespace {

using namespace BrindleCollections::DataEditor;

TEST(DataEditorMarkers, RecordsCarryTheirFields) {
    // The two flags get opposite values, so a constructor that swapped findTree and hideIfEmpty
    // would fail here.
    NodeGroupedElementAttribute grouped("Rewards", true, false);
    EXPECT_EQ(grouped.displayName, "Rewards");
    EXPECT_TRUE(grouped.findTree);
    EXPECT_FALSE(grouped.hideIfEmpty);

    // Without arguments the action name is an empty string, while the icon name is an optional
    // without a value. Callers can therefore tell "no icon given" from an icon name that is empty.
    NodeActionAttribute bare;
    EXPECT_EQ(bare.actionName, "");
    EXPECT_FALSE(bare.iconName.has_value());
    EXPECT_TRUE(bare.userTags.empty());
    NodeActionAttribute named("Rebuild");
    EXPECT_EQ(named.actionName, "Rebuild");
    EXPECT_FALSE(named.iconName.has_value());
    EXPECT_TRUE(named.userTags.empty());

    // Both values are tried, so an accessor that ignored its constructor argument would fail one
    // of the two lines.
    EXPECT_TRUE(OpenWithBrindleDataEditorAttribute(true).openWithDataEditor());
    EXPECT_FALSE(OpenWithBrindleDataEditorAttribute(false).openWithDataEditor());
    EXPECT_TRUE(Editor::NodeOnDoubleClickAttribute().userTags.empty());
    EXPECT_TRUE(Editor::NodeOnSelectedAttribute().userTags.empty());
}

// Gives the markers two fields, a getter and two methods to stand on. The registry gets each
// member pointer together with a separate text name, so renaming a member here does not change the
// names in the expected messages. The methods are empty because the tests read their metadata and
// do not call them.
class Wallet : public engine::Object {
  public:
    std::string Icon;
    std::string BigIcon;
    std::string DisplayName() const { return m_name; }
    void Rebuild() {}
    void Open() {}

  private:
    std::string m_name = "Coins";
};

// Builds a marker of type A but returns it as a pointer to the common base, so that markers of
// different classes fit in one braced list. A cannot be deduced from the arguments and has to be
// named at each call.
template <class A, class... Args>
std::shared_ptr<const engine::Attribute> Make(Args&&... args) {
    return std::make_shared<A>(std::forward<Args>(args)...);
}

// GoogleTest creates a new fixture object for each test, which gives every test its own registry.
class DataEditorTypes : public ::testing::Test {
  protected:
    // The engine types go in before the data editor types, whose base chain reaches System.Object,
    // as the first test checks.
    void SetUp() override {
        engine::RegisterEngineTypes(registry);
        RegisterDataEditorTypes(registry);
    }
    engine::TypeRegistry registry;
};

TEST_F(DataEditorTypes, QueryableGroupIsRegisteredWithItsFieldsAndMarkers) {
    const engine::TypeInfo* group =
        registry.FindByName("BrindleCollections.DataEditor.QueryableGroup");
    ASSERT_NE(group, nullptr);
    const engine::TypeInfo* queryable = registry.FindByName("QueryableData");
    ASSERT_NE(queryable, nullptr);
    EXPECT_TRUE(queryable->IsAbstract());
    // The subclass question is asked for the abstract class, for the interface and for the root
    // object, so the registered chain has to be complete and not just name the nearest base.
    EXPECT_TRUE(group->IsSubclassOf(*queryable));
    EXPECT_TRUE(group->IsSubclassOf(*registry.FindByName("IQueryableData")));
    EXPECT_TRUE(group->IsSubclassOf(*registry.FindByName("System.Object")));

    auto* open = group->GetAttribute<OpenWithBrindleDataEditorAttribute>();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->openWithDataEditor());

    std::vector<std::string> names;
    // The names are compared as an ordered list, so adding, removing or reordering a registered
    // field of QueryableGroup fails here.
    for (const auto& m : group->DeclaredMembers()) names.push_back(m->name);
    EXPECT_EQ(names, (std::vector<std::string>{"title", "description", "data"}));
    // One field has the marker and its neighbour does not, which shows that attributes are kept
    // per member.
    EXPECT_NE(group->FindMember("data")->GetAttribute<NodeElementAttribute>(), nullptr);
    EXPECT_EQ(group->FindMember("title")->GetAttribute<NodeElementAttribute>(), nullptr);

    // Writes "levels" through the registered title member and reads it back through GetID, which
    // proves that the metadata is bound to the field that serves as the id. The cast to a
    // reference throws std::bad_cast if CreateInstance made some other type.
    auto made = group->CreateInstance();
    group->FindMember("title")->Set(made.get(), std::string("levels"));
    EXPECT_EQ(dynamic_cast<QueryableGroup&>(*made).GetID(), "levels");
    EXPECT_STREQ(QueryableGroup::kMenuName, "Brindle Data Editor/Queryable Group");
    EXPECT_STREQ(QueryableGroup::kFileName, "QueryableGroup");
}

TEST_F(DataEditorTypes, GroupIsRegisteredLikeTheQueryableGroup) {
    const engine::TypeInfo* group = registry.FindByName("BrindleCollections.DataEditor.Group");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetAttribute<OpenWithBrindleDataEditorAttribute>(), nullptr);
    EXPECT_NE(group->FindMember("data")->GetAttribute<NodeElementAttribute>(), nullptr);
    // Besides Group, the check runs over QueryableGroup, so both registered group types must
    // satisfy the placement rules themselves.
    EXPECT_TRUE(MarkerPlacement::Check(*group).empty());
    EXPECT_TRUE(
        MarkerPlacement::Check(*registry.FindByName("BrindleCollections.DataEditor.QueryableGroup"))
            .empty());
}

// Different markers may share one member: an icon with a lock, three markers on one property, an
// action with a selection hook. The check must accept all of these combinations.
TEST_F(DataEditorTypes, MarkersInTheirPlacesPassTheCheck) {
    auto& type =
        registry.Class<Wallet>("Tests.Wallet")
            .Attr(Make<OpenWithBrindleDataEditorAttribute>(true))
            .Field("Icon", &Wallet::Icon, engine::Access::Public, {Make<NodeIconAttribute>()})
            .Field("BigIcon", &Wallet::BigIcon, engine::Access::Public,
                   {Make<NodeIconAttribute>(), Make<LockableAttribute>()})
            .Property<std::string>("DisplayName", &Wallet::DisplayName, nullptr,
                                   engine::Access::Public,
                                   {Make<NodeDescriptionAttribute>(), Make<NodeTitleAttribute>(),
                                    Make<NodeColorTagAttribute>()})
            .Method("Rebuild", &Wallet::Rebuild,
                    {Make<NodeActionAttribute>("Rebuild"), Make<Editor::NodeOnSelectedAttribute>()})
            .Method("Open", &Wallet::Open, {Make<Editor::NodeOnDoubleClickAttribute>()})
            .Info();
    EXPECT_TRUE(MarkerPlacement::Check(type).empty());
    // Each lookup asks for one marker by type on a member that carries several, so the others must
    // not hide it.
    EXPECT_NE(type.FindMember("BigIcon")->GetAttribute<NodeIconAttribute>(), nullptr);
    EXPECT_NE(type.FindMember("DisplayName")->GetAttribute<NodeDescriptionAttribute>(), nullptr);
    EXPECT_EQ(type.FindMethod("Rebuild")->GetAttribute<NodeActionAttribute>()->actionName,
              "Rebuild");
}

// Five members or levels carry one mistake each. On the field Icon the marker is in a permitted
// place but stands twice, which gives a single "more than once" message and not one per copy.
TEST_F(DataEditorTypes, MisplacedOrRepeatedMarkersAreReported) {
    auto& type = registry.Class<Wallet>("Tests.Wallet")
                     .Attr(Make<NodeIconAttribute>())
                     .Field("Icon", &Wallet::Icon, engine::Access::Public,
                            {Make<NodeIconAttribute>(), Make<NodeIconAttribute>()})
                     .Field("BigIcon", &Wallet::BigIcon, engine::Access::Public,
                            {Make<NodeActionAttribute>()})
                     .Property<std::string>("DisplayName", &Wallet::DisplayName, nullptr,
                                            engine::Access::Public,
                                            {Make<OpenWithBrindleDataEditorAttribute>(true)})
                     .Method("Rebuild", &Wallet::Rebuild, {Make<NodeElementAttribute>()})
                     .Info();
    // The order counts in this comparison: the message for the class comes first, then those for
    // the members in the order in which they are registered above.
    EXPECT_EQ(
        MarkerPlacement::Check(type),
        (std::vector<std::string>{
            "NodeIconAttribute cannot stand on class Tests.Wallet",
            "NodeIconAttribute stands more than once on field Tests.Wallet.Icon",
            "NodeActionAttribute cannot stand on field Tests.Wallet.BigIcon",
            "OpenWithBrindleDataEditorAttribute cannot stand on property Tests.Wallet.DisplayName",
            "NodeElementAttribute cannot stand on method Tests.Wallet.Rebuild",
        }));
}

}  // namespace
