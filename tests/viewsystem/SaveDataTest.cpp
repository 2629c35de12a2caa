/*
 * Pins down the defaults of the view system's stored records and the small computations on them:
 * choosing a placement, leaving items out by platform, converting vectors to text and back, and
 * turning rectangle offsets into position and size. Most tests build a record in memory and
 * compare its fields, while a few use templates or a live RectTransform. The random source and the
 * runtime platform are global state, so a test whose result depends on one sets it just before the
 * call that reads it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "ViewSystemFixture.h"
#include "engine/Random.h"
#include "viewsystem/View.h"
#include "viewsystem/ViewControllerBase.h"
#include "viewsystem/ViewPageItem.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemUIRectData.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using engine::Vector2;
using engine::Vector3;

using SaveData = ViewSystemTest;

TEST_F(SaveData, ANewPageItemCarriesItsDefaults) {
    ViewPageItem item;
    ASSERT_EQ(item.Id.size(), 8u);
    // The cast matters because isxdigit is undefined for negative char values. isupper runs only
    // once the character is known to be a hex digit, so an id holds digits and lower-case a to f.
    for (char c : item.Id)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << item.Id;
    EXPECT_FLOAT_EQ(item.TweenTime, 0.4f);
    // Some enum values are checked as numbers too, so renumbering an enum shows up here even if
    // its names stay the same. The -1 has every bit set and so stands for all transform flags; 0
    // excludes no platform.
    EXPECT_EQ(static_cast<int>(item.easeType), 6);
    EXPECT_EQ(item.easeType, EaseStyle::QuadEaseOut);
    EXPECT_EQ(static_cast<int>(item.transformFlag), -1);
    EXPECT_EQ(static_cast<int>(item.excludePlatform), 0);
    EXPECT_EQ(item.sortingOrder, 0);
    EXPECT_FLOAT_EQ(item.delayIn, 0.0f);
    // A new item is placed as an unscaled 100 x 100 square whose anchors and pivot are at the
    // centre of its parent.
    const auto& placement = item.defaultTransformDatas;
    EXPECT_EQ(placement.uiRectFlag, ViewElementUIRectFlag::All);
    EXPECT_EQ(placement.uiRectData.localScale, Vector3(1, 1, 1));
    EXPECT_EQ(placement.uiRectData.pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(placement.uiRectData.sizeDelta, Vector2(100, 100));
    EXPECT_EQ(placement.uiRectData.anchorMin, Vector2(0.5f, 0.5f));
    EXPECT_EQ(placement.uiRectData.anchorMax, Vector2(0.5f, 0.5f));
    EXPECT_TRUE(item.overrideDatas.empty());
    EXPECT_TRUE(item.breakPointViewElementTransforms.empty());
}

TEST_F(SaveData, GenerateIdKeepsAnExistingIdAndIdsDiffer) {
    ViewPageItem item;
    const std::string id = item.Id;
    // The constructor has already given the item an id, so this call must leave it alone. Only an
    // empty id, as after the clear below, is filled again.
    item.GenerateId();
    EXPECT_EQ(item.Id, id);
    ViewPageItem other;
    EXPECT_NE(other.Id, id);
    item.Id.clear();
    item.GenerateId();
    EXPECT_EQ(item.Id.size(), 8u);
}

TEST_F(SaveData, IdsFollowTheSeededRandomSource) {
    engine::Random::InitState(7);
    ViewPageItem a;
    // Building an item draws from the random source, so the seed is set again; otherwise b would
    // continue where a stopped and get another id.
    engine::Random::InitState(7);
    ViewPageItem b;
    EXPECT_EQ(a.Id, b.Id);
}

TEST_F(SaveData, APageItemMadeFromAnElementStoresItsObjectAndShowsItsName) {
    auto* templ = MakeTemplate("Row");
    // The constructor takes the element but stores the game object that holds it, and
    // viewElement() finds the element again from that object. The shown name is the item's own
    // name if set, else the object's name, else a fixed text.
    ViewPageItem item(ElementOf(templ));
    EXPECT_EQ(item.viewElementObject.Get(), templ);
    EXPECT_EQ(item.viewElement(), ElementOf(templ));
    EXPECT_EQ(item.displayName(), "Row");
    item.name = "First";
    EXPECT_EQ(item.displayName(), "First");
    ViewPageItem empty;
    EXPECT_EQ(empty.viewElement(), nullptr);
    EXPECT_EQ(empty.displayName(), "ViewElement not Set");
}

TEST_F(SaveData, ANewPageStateAndBaseSettingCarryTheirDefaults) {
    ViewPage page;
    EXPECT_FLOAT_EQ(page.customPageTransitionWaitTime, 0.5f);
    EXPECT_EQ(page.viewState, "");
    EXPECT_TRUE(page.useGlobalSafePadding);
    EXPECT_EQ(page.viewPageType, ViewPage::ViewPageType::FullPage);
    EXPECT_EQ(page.viewPageTransitionTimingType,
              ViewPage::ViewPageTransitionTimingType::WithPervious);
    EXPECT_EQ(page.edgeValues, SafePadding::PerEdgeValues{});
    EXPECT_EQ(page.edgeValues.top, SafePadding::EdgeEvaluationMode::Off);
    EXPECT_FLOAT_EQ(page.edgeValues.influenceTop, 1.0f);
    ViewState state;
    EXPECT_EQ(state.targetFrameRate, -1);
    ViewSystemSaveData::ViewSystemBaseSetting setting;
    EXPECT_EQ(setting.UIPageTransformLayerName, "Default");
    // This is the stored field, which may lie above 1; the clamp is applied only when
    // MaxWaitingTime() reads it.
    EXPECT_FLOAT_EQ(setting._maxWaitingTime, 1.5f);
    EXPECT_FLOAT_EQ(setting.minimumTimeInterval, 0.2f);
    EXPECT_TRUE(setting.builtInClickProtection);
    EXPECT_TRUE(setting.userBreakPoints.empty());
    ViewElementNavigationData nav;
    EXPECT_EQ(nav.targetPropertyName, "m_Navigation");
    EXPECT_EQ(nav.mode, engine::Navigation::Mode::None);
    PropertyOverride value;
    EXPECT_EQ(value.s_Type, PropertyOverride::S_Type::_string);
}

// The stored number is left as it is and the limit is applied on reading, so a stored 1.5 reads as
// 1 and -0.5 as 0.
TEST_F(SaveData, MaxWaitingTimeIsClampedToZeroToOne) {
    const std::pair<float, float> cases[] = {
        {1.5f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}, {0.7f, 0.7f}};
    for (auto [stored, read] : cases) {
        ViewSystemSaveData::ViewSystemBaseSetting setting;
        setting._maxWaitingTime = stored;
        EXPECT_FLOAT_EQ(setting.MaxWaitingTime(), read) << stored;
    }
}

TEST_F(SaveData, ThePlacementIsTheFirstBreakpointThatIsOnElseTheDefault) {
    ViewPageItem item;
    item.defaultTransformDatas.parentPath = "default";
    BreakPointViewElementTransform a;
    a.breakPointName = "A";
    a.transformData.parentPath = "a";
    BreakPointViewElementTransform b;
    b.breakPointName = "B";
    b.transformData.parentPath = "b";
    // The order of this list decides, not the order of the table: with A and B both on, A wins
    // because it comes first here.
    item.breakPointViewElementTransforms = {a, b};
    struct Case {
        std::map<std::string, bool> table;
        std::string expected;
    };
    // A breakpoint missing from the table counts as off. In the last row only C is on, which the
    // item doesn't use, so the default is taken.
    const Case cases[] = {
        {{{"A", true}, {"B", true}}, "a"},
        {{{"A", false}, {"B", true}}, "b"},
        {{{"A", false}, {"B", false}}, "default"},
        {{{"C", true}}, "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.GetCurrentViewElementTransform(&c.table).parentPath, c.expected);
    EXPECT_EQ(item.GetCurrentViewElementTransform(nullptr).parentPath, "default");
    ViewPageItem noBreakpoints;
    std::map<std::string, bool> on{{"A", true}};
    // The addresses are compared: the result refers to the item's own placement, not to a copy, so
    // it must not be used after the item is gone.
    EXPECT_EQ(&noBreakpoints.GetCurrentViewElementTransform(&on),
              &noBreakpoints.defaultTransformDatas);
}

TEST_F(SaveData, ItemsAreLeftOutOnThePlatformsTheyExclude) {
    ViewPage page;
    auto shown = std::make_shared<ViewPageItem>();
    auto appleOnly = std::make_shared<ViewPageItem>();
    appleOnly->excludePlatform = static_cast<ViewPageItem::PlatformOption>(10);  // iOS | tvOS
    auto everywhere = std::make_shared<ViewPageItem>();
    everywhere->excludePlatform = ViewPageItem::PlatformOption::All;
    page.viewPageItems = {shown, appleOnly, everywhere};
    struct Case {
        engine::RuntimePlatform platform;
        size_t expected;
    };
    // An item is left out when its mask holds the current platform. On Android only the item that
    // excludes everything goes, leaving 2; on iOS and tvOS the one with mask 10 goes as well,
    // leaving 1.
    const Case cases[] = {
        {engine::RuntimePlatform::LinuxPlayer, 3},  // desktop: nothing is excluded
        {engine::RuntimePlatform::Android, 2},     {engine::RuntimePlatform::IPhonePlayer, 1},
        {engine::RuntimePlatform::tvOS, 1},        {engine::RuntimePlatform::WSAPlayerX64, 2},
    };
    for (const auto& c : cases) {
        // The reset comes before each change of platform, so no row depends on what an earlier one
        // worked out.
        ViewSystem::ViewSystemUtilitys::ResetPlatform();
        engine::SetRuntimePlatform(c.platform);
        auto items = ViewControllerBase::GetAllViewPageItemInViewPage(page);
        EXPECT_EQ(items.size(), c.expected) << static_cast<int>(c.platform);
        // This item excludes nothing, so it stays first on every platform; the result holds the
        // page's own item and keeps the page's order.
        EXPECT_EQ(items.front(), shown);
    }
}

// With no platform bit to match, no mask can leave an item out on a desktop, not even All. That is
// why the Linux row above keeps all three.
TEST_F(SaveData, OnADesktopPlayerThePlatformIsNothing) {
    engine::SetRuntimePlatform(engine::RuntimePlatform::WindowsPlayer);
    EXPECT_EQ(ViewControllerBase::platform(), ViewPageItem::PlatformOption::Nothing);
}

TEST_F(SaveData, VectorTextRoundTripsAndBadTextGivesZero) {
    EXPECT_EQ(VectorConvert::Vector3ToString({1.0f, -2.5f, 0.0f}), "(1.000, -2.500, 0.000)");
    // A Vector2 is written with a third component of zero, so reading one back has to accept three
    // numbers.
    EXPECT_EQ(VectorConvert::Vector2ToString({1.0f, 2.0f}), "(1.000, 2.000, 0.000)");
    struct Case {
        std::string text;
        Vector2 expected;
    };
    // One bad component spoils the whole vector: "(a, 2)" gives (0, 0), not (0, 2).
    const Case cases2[] = {
        {"(1.000, 2.000, 0.000)", {1.0f, 2.0f}},
        {"(1.5, -2)", {1.5f, -2.0f}},
        {"1.5,2)", {0.0f, 0.0f}},  // parentheses are dropped only as a pair
        {"", {0.0f, 0.0f}},
        {"(a, 2)", {0.0f, 0.0f}},
    };
    for (const auto& c : cases2)
        EXPECT_EQ(VectorConvert::StringToVector2(c.text), c.expected) << c.text;
    // Two numbers are too few for a Vector3, while a fourth is ignored. Spaces around the numbers
    // do no harm, but a space before the opening parenthesis keeps the pair from being dropped,
    // and the result is zero.
    EXPECT_EQ(VectorConvert::StringToVector3("1,2"), Vector3::Zero());
    EXPECT_EQ(VectorConvert::StringToVector3(" ( 1 , 2 , 3 ) "), Vector3::Zero());
    EXPECT_EQ(VectorConvert::StringToVector3("( 1 , 2 , 3 )"), Vector3(1, 2, 3));
    EXPECT_EQ(VectorConvert::StringToVector3("(1,2,3,4)"), Vector3(1, 2, 3));
}

TEST_F(SaveData, RequireMigrationWhenAnyNodeListIsEmpty) {
    ViewSystemSaveData data;
    EXPECT_TRUE(data.RequireMigration());
    AddState(data, "S");
    EXPECT_TRUE(data.RequireMigration());  // page nodes still empty, whatever the states hold
    AddPage(data, "P", "S");
    // Both lists now hold a node, which is what ends the need for migration.
    EXPECT_FALSE(data.RequireMigration());
    EXPECT_EQ(data.GetViewPageSaveDatas().size(), 1u);
    EXPECT_EQ(data.GetViewStateSaveDatas().front().viewState->name, "S");
}

TEST_F(SaveData, RectangleOffsetsMoveTheEdgesOnly) {
    // With all anchors at the centre, an edge lies at the position minus or plus half the size: 0
    // - 50 and 0 + 50.
    ViewSystemUIRectData d;  // 100 x 100 around the centre
    EXPECT_EQ(d.offsetMin(), Vector2(-50, -50));
    EXPECT_EQ(d.offsetMax(), Vector2(50, 50));
    // Moving the left edge by 10 takes 10 from the width and shifts the centre by 5, which holds
    // the right edge: 5 + 45 = 50. The top edge below works the same way: the height grows to 120
    // and the centre rises by 10, so the bottom stays at 10 - 60 = -50.
    d.SetOffsetMin({-40, -50});
    EXPECT_EQ(d.sizeDelta, Vector2(90, 100));
    EXPECT_EQ(d.offsetMin(), Vector2(-40, -50));
    EXPECT_EQ(d.offsetMax(), Vector2(50, 50));
    d.SetOffsetMax({50, 70});
    EXPECT_EQ(d.offsetMax(), Vector2(50, 70));
    EXPECT_EQ(d.offsetMin(), Vector2(-40, -50));
}

TEST_F(SaveData, RectDataCapturesAndWritesTheSevenValues) {
    auto* go = engine::RectTransform::CreateUIObject("R", nullptr);
    auto* rect = engine::RectTransform::Of(go);
    ViewSystemUIRectData d;
    // The values differ from the defaults of a new record, so one lost while writing or reading
    // would come back as its default and fail. The position has a z, which must survive too.
    d.localScale = {2, 2, 2};
    d.anchoredPosition = {1, 2, 3};
    d.pivot = {0, 1};
    d.sizeDelta = {10, 20};
    d.anchorMin = {0, 0};
    d.anchorMax = {1, 1};
    d.SetUIRect(*rect);
    ViewSystemUIRectData back(*rect);
    EXPECT_EQ(back.localScale, d.localScale);
    EXPECT_EQ(back.anchoredPosition, d.anchoredPosition);
    EXPECT_EQ(back.pivot, d.pivot);
    EXPECT_EQ(back.sizeDelta, d.sizeDelta);
    EXPECT_EQ(back.anchorMin, d.anchorMin);
    EXPECT_EQ(back.anchorMax, d.anchorMax);
}

TEST_F(SaveData, StateNavigationRecordsAreGroupedByItemInFirstAppearanceOrder) {
    ViewPage page;
    ViewElementNavigationDataViewState a1{"b", {ViewElementNavigationData{}}};
    ViewElementNavigationDataViewState a2{"a", {ViewElementNavigationData{}}};
    ViewElementNavigationDataViewState a3{
        "b", {ViewElementNavigationData{}, ViewElementNavigationData{}}};
    // Two records name "b", with one and two entries, so they merge into three. The order is b, a
    // by first appearance, not by alphabet.
    page.navigationDatasForViewState = {a1, a2, a3};
    const auto& dict = page.stateNavDict();
    EXPECT_EQ(dict.at("b").size(), 3u);
    EXPECT_EQ(dict.at("a").size(), 1u);
    EXPECT_EQ(page.stateNavOrder(), (std::vector<std::string>{"b", "a"}));
    // The grouping is made on the first call and kept, so later edits to the records don't reach
    // it: the same dictionary still has both items after the source is emptied.
    page.navigationDatasForViewState.clear();
    EXPECT_EQ(&page.stateNavDict(), &dict);  // cached
    EXPECT_EQ(page.stateNavDict().size(), 2u);
}

}  // namespace
}  // namespace viewsystem_test
