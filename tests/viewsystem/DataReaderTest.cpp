/*
 * Checks how JSON view data and element templates become records and engine objects, and what is
 * left when a value does not fit. View data passes through ViewSystemDataReader into records;
 * template text passes through ElementTemplateReader and the global type registry into object
 * trees. Both fixtures register what the readers look up in their constructors, before a test body
 * reads anything. Refusals are judged by the default or null left behind and by counting log
 * lines. The deep texts check that both readers stop at a nesting limit with an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "SchemaValidator.h"
#include "ViewSystemFixture.h"
#include "engine/JsonReader.h"
#include "engine/ui/Graphic.h"
#include "viewsystem/ElementTemplateReader.h"
#include "viewsystem/ViewElementGroup.h"
#include "viewsystem/ViewMarginFixer.h"
#include "viewsystem/ViewSystemDataReader.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using nlohmann::json;

// Builds the path from the source directory given at compile time, so the data files are found
// whatever the working directory is.
std::string SourcePath(const std::string& relative) {
    return std::string(RIDER_SOURCE_DIR) + "/" + relative;
}

// A file that cannot be opened leaves the text empty, and json::parse throws on empty text, so a
// wrong path fails the test here instead of passing as an empty document.
json LoadJson(const std::string& relative) {
    std::ifstream in(SourcePath(relative));
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// One record read from a text by one of the record readers.
template <class Reader>
auto ReadRecord(const std::string& text, Reader reader) {
    // The result type is whatever the reader returns. It starts value-initialised, so a text that
    // cannot be parsed gives back a null pointer when the reader returns a pointer.
    decltype(reader(std::declval<engine::JsonValue&>())) out{};
    std::string why;
    // EXPECT rather than ASSERT: the ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(engine::JsonReader::Read(
        text, [&](engine::JsonValue& v) { out = reader(v); }, &why))
        << text << why;
    return out;
}

// Gives the documents three resource ids to refer to. The id "ui/none" is left unregistered on
// purpose, for the test of a reference that cannot be resolved.
class DataReader : public ViewSystemTest {
  protected:
    DataReader() {
        engine::Resources::Register("ui/root", MakeUIRoot()->SharedFromThis());
        engine::Resources::Register(
            "ui/topbar", MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true)
                             ->SharedFromThis());
        engine::Resources::Register("ui/row", MakeTemplate("Row")->SharedFromThis());
    }
};

TEST_F(DataReader, TheSampleDocumentFitsTheSchema) {
    json schema = LoadJson("viewsystem/schema/view-data.schema.json");
    json sample = LoadJson("tests/viewsystem/data/sample-view-data.json");
    // Comparing with an empty list, not just asking whether it is empty, makes a failure print the
    // problems themselves.
    EXPECT_EQ(Validate(schema, sample), std::vector<std::string>{});
}

TEST_F(DataReader, TheSchemaValidatorFindsWrongKindsUnknownKeysAndBadEnums) {
    json schema = LoadJson("viewsystem/schema/view-data.schema.json");
    // Four faults, one problem each: text where a number belongs, the unknown key "colour", the
    // page type 4, and a pivot with one number instead of two.
    json bad = json::parse(R"({
        "globalSetting": { "_maxWaitingTime": "long", "colour": 1 },
        "viewPagesNodeSaveDatas": [ { "data": { "viewPage": { "viewPageType": 4,
            "viewPageItems": [ { "defaultTransformDatas": { "uiRectData": { "pivot": [1] } } } ] } } } ]
    })");
    auto problems = Validate(schema, bad);
    // Must stop the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("$.globalSetting._maxWaitingTime"), std::string::npos);
    EXPECT_NE(problems[1].find("unknown key \"colour\""), std::string::npos);
}

TEST_F(DataReader, AnEmptyDocumentGivesEveryDefault) {
    auto data = ViewSystemDataReader::ReadText("{}");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->globalSetting, nullptr);  // authored; missing here
    EXPECT_TRUE(data->viewPagesNodeSaveDatas.empty());
    // The record readers are called directly here, because an empty document has no page or item
    // whose defaults could be looked at.
    auto page = ReadRecord("{}", ViewSystemDataReader::ReadPage);
    EXPECT_FLOAT_EQ(page->customPageTransitionWaitTime, 0.5f);
    EXPECT_TRUE(page->useGlobalSafePadding);
    auto item = ReadRecord("{}", ViewSystemDataReader::ReadPageItem);
    // An item without an id in the text still gets one of eight characters, the same length as the
    // authored "0a1b2c3d".
    EXPECT_EQ(item->Id.size(), 8u);
    EXPECT_FLOAT_EQ(item->TweenTime, 0.4f);
    EXPECT_EQ(item->easeType, EaseStyle::QuadEaseOut);
    EXPECT_EQ(item->transformFlag, ViewElementUIRectFlag::All);
    EXPECT_EQ(item->defaultTransformDatas.uiRectData.sizeDelta, engine::Vector2(100, 100));
    // A setting that is present but empty differs from a missing one: it yields a record filled
    // with defaults instead of null.
    auto setting = ViewSystemDataReader::ReadText(R"({"globalSetting": {}})")->globalSetting;
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->UIPageTransformLayerName, "Default");
    EXPECT_FLOAT_EQ(setting->_maxWaitingTime, 1.5f);
    EXPECT_TRUE(setting->builtInClickProtection);
}

TEST_F(DataReader, TheSampleDocumentReadsIntoRecordsWithReferencesResolved) {
    auto data =
        ViewSystemDataReader::ReadFile(SourcePath("tests/viewsystem/data/sample-view-data.json"));
    ASSERT_NE(data, nullptr);
    const auto& s = *data->globalSetting;
    // Compares addresses: the reference must lead to the registered object itself, not to a copy
    // of it.
    EXPECT_EQ(s.UIRoot.Get(), engine::Resources::Load<engine::GameObject>("ui/root").get());
    EXPECT_EQ(s.edgeValues.top, SafePadding::EdgeEvaluationMode::On);
    EXPECT_FLOAT_EQ(s.edgeValues.influenceTop, 0.5f);
    EXPECT_FLOAT_EQ(s.edgeValues.influenceLeft, 1.0f);
    EXPECT_FLOAT_EQ(s.MaxWaitingTime(), 0.7f);
    EXPECT_EQ(s.userBreakPoints, (std::vector<std::string>{"Wide", "Tall"}));
    ASSERT_EQ(data->uniqueViewElementTable.size(), 1u);
    EXPECT_EQ(data->uniqueViewElementTable[0].type, "Tests.TopBar");

    auto states = data->GetViewStateSaveDatas();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].nodePosition, engine::Vector2(10, 20));
    EXPECT_EQ(states[0].viewState->viewPageItems[0]->Id, "0a1b2c3d");
    EXPECT_EQ(states[0].viewState->viewPageItems[0]->sortingOrder, 2);

    auto pages = data->GetViewPageSaveDatas();
    ASSERT_EQ(pages.size(), 2u);
    const auto& home = *pages[0].viewPage;
    EXPECT_EQ(home.viewState, "Main");
    EXPECT_EQ(home.canvasSortOrder, 3);
    const auto& play = *home.viewPageItems[0];
    EXPECT_EQ(play.viewElement()->gameObject()->GetName(), "Row");
    EXPECT_FLOAT_EQ(play.delayIn, 0.25f);
    // Flag fields are compared as plain numbers to show that combinations survive: 10 is the bits
    // 8 and 2, and 3 is the bits 2 and 1.
    EXPECT_EQ(static_cast<int>(play.excludePlatform), 10);
    EXPECT_EQ(static_cast<int>(play.defaultTransformDatas.uiRectFlag), 3);
    EXPECT_EQ(play.defaultTransformDatas.uiRectData.anchoredPosition, engine::Vector3(0, -120, 0));
    EXPECT_EQ(play.defaultTransformDatas.uiRectData.pivot,
              engine::Vector2(0.5f, 0.5f));  // absent: default
    EXPECT_EQ(play.breakPointViewElementTransforms[0].transformData.parentPath, "Side");
    EXPECT_EQ(play.overrideDatas[0].Value.StringValue, "Play");
    EXPECT_EQ(play.eventDatas[0].methodName, "OnPlay");
    const auto& help = *pages[1].viewPage;
    EXPECT_EQ(help.viewPageType, ViewPage::ViewPageType::Overlay);
    EXPECT_FALSE(help.useGlobalSafePadding);
    ASSERT_TRUE(help._firstSelectSetting.has_value());
    EXPECT_EQ(help._firstSelectSetting->viewPageItemId, "0a1b2c3d");
}

// A bad field costs just that field. The record is still made, with the default kept for the text
// "slow" and for 1.5, which is no integer, and a null reference for the unknown resource.
TEST_F(DataReader, BadValuesAreLoggedAndKeepTheirDefaults) {
    auto item =
        ReadRecord(R"({"TweenTime": "slow", "viewElementObject": "ui/none", "sortingOrder": 1.5})",
                   ViewSystemDataReader::ReadPageItem);
    EXPECT_FLOAT_EQ(item->TweenTime, 0.4f);
    EXPECT_EQ(item->viewElementObject.Get(), nullptr);
    EXPECT_EQ(item->sortingOrder, 0);
    EXPECT_EQ(CountLog("\"TweenTime\" is not a number", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(CountLog("names the resource \"ui/none\"", engine::LogLevel::Warning), 1u);
    // The first text is broken JSON; the second is valid JSON but an array where an object is
    // needed. Both give null and log one error, hence the count of 2 below.
    EXPECT_EQ(ViewSystemDataReader::ReadText("[1, 2"), nullptr);
    EXPECT_EQ(ViewSystemDataReader::ReadText("[]"), nullptr);
    EXPECT_EQ(CountLog("[View System]", engine::LogLevel::Error), 2u);
}

TEST_F(DataReader,
       EnumNumbersOutsideTheirMembersAndIntegersThatDoNotFitKeepTheirDefaultsNamingTheField) {
    auto data = ViewSystemDataReader::ReadFile(
        SourcePath("tests/viewsystem/data/out-of-range-view-data.json"));
    ASSERT_NE(data, nullptr);
    // The values sit beyond what the field can hold or name. For example 2147483648 is one more
    // than the largest int, 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits,
    // and 1e39 is above the largest float, about 3.4e38. The last entry is refused for its kind,
    // not its size.
    const char* refused[] = {
        "\"top\" is out of range (2)",
        "\"left\" is out of range (9223372036854775808)",
        "\"_maxWaitingTime\" is out of range (8e70)",
        "\"viewPageType\" is out of range (7)",
        "\"viewPageTransitionTimingType\" is out of range (-1)",
        "\"canvasSortOrder\" is out of range (10000000000)",
        "\"customPageTransitionWaitTime\" is out of range (1e39)",
        "\"easeType\" is out of range (37)",
        "\"excludePlatform\" is out of range (16)",
        "\"sortingOrder\" is out of range (2147483648)",
        "\"transformFlag\" is out of range (4294967296)",
        "\"mode\" is out of range (5)",
        "\"s_Type\" is out of range (10)",
        "\"uiRectFlag\" is not an integer",
    };
    for (const char* warning : refused)
        EXPECT_EQ(CountLog(warning, engine::LogLevel::Warning), 1u) << warning;
    // The total must equal the length of the list, 14, so a further warning fails the test,
    // including one for the second page, whose values lie at the edges but are allowed.
    EXPECT_EQ(CountLog("View data:", engine::LogLevel::Warning), std::size(refused));

    const auto& s = *data->globalSetting;
    EXPECT_EQ(s.edgeValues.top, SafePadding::EdgeEvaluationMode::Off);
    EXPECT_EQ(s.edgeValues.left, SafePadding::EdgeEvaluationMode::Off);
    EXPECT_FLOAT_EQ(s._maxWaitingTime, 1.5f);
    auto pages = data->GetViewPageSaveDatas();
    ASSERT_EQ(pages.size(), 2u);
    const auto& bad = *pages[0].viewPage;
    EXPECT_EQ(bad.viewPageType, ViewPage::ViewPageType::FullPage);
    EXPECT_EQ(bad.viewPageTransitionTimingType,
              ViewPage::ViewPageTransitionTimingType::WithPervious);
    EXPECT_EQ(bad.canvasSortOrder, 0);
    EXPECT_FLOAT_EQ(bad.customPageTransitionWaitTime, 0.5f);
    // A refused value does not remove the record around it: the item, its navigation entry and its
    // override entry are still there, holding defaults.
    ASSERT_EQ(bad.viewPageItems.size(), 1u);
    const auto& badItem = *bad.viewPageItems[0];
    EXPECT_EQ(badItem.easeType, EaseStyle::QuadEaseOut);
    EXPECT_EQ(badItem.excludePlatform, ViewPageItem::PlatformOption::Nothing);
    EXPECT_EQ(badItem.sortingOrder, 0);
    EXPECT_EQ(badItem.transformFlag, ViewElementUIRectFlag::All);
    EXPECT_EQ(badItem.defaultTransformDatas.uiRectFlag, ViewElementUIRectFlag::All);
    ASSERT_EQ(badItem.navigationDatas.size(), 1u);
    EXPECT_EQ(badItem.navigationDatas[0].mode, engine::Navigation::Mode::None);
    ASSERT_EQ(badItem.overrideDatas.size(), 1u);
    EXPECT_EQ(badItem.overrideDatas[0].Value.s_Type, PropertyOverride::S_Type::_string);

    // The edges of each range still read.
    const auto& edges = *pages[1].viewPage;
    EXPECT_EQ(edges.viewPageType, ViewPage::ViewPageType::Overlay);
    EXPECT_EQ(edges.viewPageTransitionTimingType, ViewPage::ViewPageTransitionTimingType::Custom);
    EXPECT_EQ(edges.canvasSortOrder, std::numeric_limits<int>::min());
    const auto& edgeItem = *edges.viewPageItems[0];
    // 36 is accepted here while 37 is refused above, which pins the upper end of the range. The
    // sorting order does the same with 2147483647 against 2147483648.
    EXPECT_EQ(static_cast<int>(edgeItem.easeType), 36);
    EXPECT_EQ(edgeItem.excludePlatform, ViewPageItem::PlatformOption::All);
    EXPECT_EQ(edgeItem.sortingOrder, std::numeric_limits<int>::max());
    EXPECT_EQ(edgeItem.navigationDatas[0].mode, engine::Navigation::Mode::Explicit);
    EXPECT_EQ(edgeItem.overrideDatas[0].Value.s_Type, PropertyOverride::S_Type::_enumFlag);
}

// The expected names are in neither rising nor falling alphabetical order, so a container that
// sorts by name would fail here.
TEST_F(DataReader, TheControllerKeepsPagesAndStatesInTheOrderOfTheData) {
    auto read =
        ViewSystemDataReader::ReadFile(SourcePath("tests/viewsystem/data/ordered-view-data.json"));
    ASSERT_NE(read, nullptr);
    auto data = MakeData();  // the setting with a UI root
    // Just the two node lists are taken from the file; the global setting stays the one from
    // MakeData, which the controller needs to become ready.
    data->viewStateNodeSaveDatas = read->viewStateNodeSaveDatas;
    data->viewPagesNodeSaveDatas = read->viewPagesNodeSaveDatas;
    auto* controller = MakeController(data);
    ASSERT_TRUE(controller->IsReady());
    EXPECT_EQ(ViewControllerBase::viewStatesNames(),
              (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    std::vector<std::string> pages;
    for (const auto& [name, page] : controller->viewPages) pages.push_back(name);
    EXPECT_EQ(pages, (std::vector<std::string>{"Shop", "Home", "About", "Cart"}));
    // Lookups by name still find every entry.
    EXPECT_EQ(controller->viewStates.at("Mid")->name, "Mid");
    EXPECT_TRUE(controller->IsViewPageExsit("About"));
    EXPECT_FALSE(controller->IsViewPageExsit("Basket"));
}

// Registers the converters again for each test, as a new fixture object is made every time, so the
// registration has to bear being repeated in one process.
class TemplateReader : public ViewSystemTest {
  protected:
    TemplateReader() { ElementTemplateReader::RegisterViewSystemConverters(); }
};

TEST_F(TemplateReader, BuildsObjectTreesWithComponentsAndFieldsThroughTheRegistry) {
    const std::string doc = (R"({"templates": [{"id": "ui/card", "template": {
        "name": "Card", "layer": 5,
        "components": [
            {"type": "Engine.RectTransform", "fields": {"sizeDelta": [300, 200], "pivot": [0, 1]}},
            {"type": "ViewSystem.ViewElement", "fields": {"transition": 1, "canvasInTime": 0.5, "IsUnique": true,
                                                         "AnimationStateName_In": "Open"}},
            {"type": "Engine.CanvasGroup"},
            {"type": "ViewSystem.ViewElementGroup", "fields": {"OnlyManualMode": true}},
            {"type": "ViewSystem.ViewMarginFixer", "fields": {"margin": {"modifyLeft": false, "top": 12}}}
        ],
        "children": [
            {"name": "Label", "transform": {"localScale": [2, 2, 2]},
             "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Text", "fields": {"m_Text": "Hi", "m_RaycastTarget": false}}]}
        ]}}]})");
    // The result is the number of templates built. Each one is stored under its id, which is how
    // the next line finds it.
    EXPECT_EQ(ElementTemplateReader::BuildAllText(doc, engine::TypeRegistry::Global()), 1);
    auto card = engine::Resources::Load<engine::GameObject>("ui/card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsTemplate());
    EXPECT_EQ(card->layer(), 5);
    auto* rect = engine::RectTransform::Of(card.get());
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 200));
    EXPECT_EQ(rect->pivot(), engine::Vector2(0, 1));
    auto* ve = card->GetComponent<ViewElement>();
    ASSERT_NE(ve, nullptr);
    // The text holds the number 1, which the reader turns into the matching enum member.
    EXPECT_EQ(ve->transition, ViewElement::TransitionType::CanvasGroupAlpha);
    EXPECT_FLOAT_EQ(ve->canvasInTime, 0.5f);
    EXPECT_TRUE(ve->IsUnique);
    EXPECT_EQ(ve->AnimationStateName_In, "Open");
    EXPECT_TRUE(card->GetComponent<ViewElementGroup>()->OnlyManualMode);
    auto* fixer = card->GetComponent<ViewMarginFixer>();
    EXPECT_FALSE(fixer->margin.modifyLeft);
    EXPECT_FLOAT_EQ(fixer->margin.top, 12.0f);
    // The margin in the text sets two of its members. modifyTop is not mentioned and stays true,
    // so a nested object is laid over the defaults instead of replacing them.
    EXPECT_TRUE(fixer->margin.modifyTop);
    auto* label = card->Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Hi");
    EXPECT_FALSE(label->GetComponent<engine::Text>()->raycastTarget());

    // The copy the pools make keeps what the content set.
    auto* copy = E().Instantiate(*card);
    EXPECT_EQ(copy->GetComponent<ViewElement>()->transition,
              ViewElement::TransitionType::CanvasGroupAlpha);
    EXPECT_EQ(engine::RectTransform::Of(copy)->sizeDelta(), engine::Vector2(300, 200));
    EXPECT_EQ(copy->Find("Label")->GetComponent<engine::Text>()->text(), "Hi");
}

// An unregistered component type is an error and is skipped; a field that cannot be set is a
// warning and its component stays. The object is built in both cases.
TEST_F(TemplateReader, UnknownTypesAndUnfitFieldsAreLoggedAndLeftOut) {
    const std::string node = R"({"name": "X", "components": [
        {"type": "System.IO.File"},
        {"type": "ViewSystem.ViewElement", "fields": {"transition": "fade", "nothing": 1}}]})";
    auto* go = ElementTemplateReader::BuildText(node, engine::TypeRegistry::Global());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->components().size(), 2u);  // the transform and the element
    EXPECT_EQ(go->GetComponent<ViewElement>()->transition, ViewElement::TransitionType::Animator);
    EXPECT_EQ(CountLog("\"System.IO.File\" is not registered", engine::LogLevel::Error), 1u);
    // One warning is for "fade", a text given to an enum field, and one for "nothing", a field the
    // element does not have.
    EXPECT_EQ(CountLog("cannot be set from the content", engine::LogLevel::Warning), 2u);
}

// 4294967297 is 2 to the power 32 plus 1. Cut to 32 bits it would be 1, the valid
// CanvasGroupAlpha, so finding Animator shows that the number was refused and not wrapped. 8e70
// and 1.5e300 fit a double but not a float.
TEST_F(TemplateReader, NumbersThatDoNotFitAFieldAreRefusedNotWrapped) {
    auto* go =
        ElementTemplateReader::BuildText(R"({"name": "N", "layer": 10000000000, "components": [
        {"type": "ViewSystem.ViewElement", "fields": {"transition": 4294967297, "canvasInTime": 8e70, "canvasOutTime": 1.5e300}},
        {"type": "ViewSystem.ViewMarginFixer", "fields": {"margin": {"top": 1e39}}}]})",
                                         engine::TypeRegistry::Global());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->layer(), 0);
    auto* ve = go->GetComponent<ViewElement>();
    EXPECT_EQ(ve->transition, ViewElement::TransitionType::Animator);
    EXPECT_FLOAT_EQ(ve->canvasInTime, 0.25f);
    EXPECT_FLOAT_EQ(ve->canvasOutTime, 0.25f);
    EXPECT_FLOAT_EQ(go->GetComponent<ViewMarginFixer>()->margin.top, 0.0f);
    // For the nested value the warning names the component's field, "margin", and not the member
    // "top" inside it.
    for (const char* field :
         {"\"transition\"", "\"canvasInTime\"", "\"canvasOutTime\"", "\"margin\""})
        EXPECT_EQ(CountLog(std::string("field ") + field, engine::LogLevel::Warning), 1u) << field;
}

}  // namespace
}  // namespace viewsystem_test

namespace viewsystem_test {
namespace {

// A template `levels` objects deep: each object's one child is the next level.
std::string NestedTemplate(int levels) {
    std::string text;
    // A level takes at most 34 characters for indexes of up to five digits, closing brackets
    // included, so 40 a level avoids growing the string.
    text.reserve(static_cast<size_t>(levels) * 40);
    // Written with loops and not recursion, so 20000 levels need no stack here. Two levels give
    // {"name": "L0", "children": [{"name": "L1"}]}.
    for (int i = 0; i < levels; ++i) {
        text += R"({"name": "L)" + std::to_string(i) + "\"";
        if (i + 1 < levels) text += R"(, "children": [)";
    }
    // Closes from the inside out. Each inner object also ends its parent's children array; the
    // outermost object has no array around it and gets just its brace.
    for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
    return text;
}

// Counts the root as 1 and follows the first child at each step, which is enough for trees where
// an object has at most one child.
size_t Depth(const engine::GameObject& go) {
    size_t depth = 1;
    for (const engine::GameObject* at = &go; at->transform()->childCount() > 0;) {
        at = at->transform()->GetChild(0)->gameObject();
        ++depth;
    }
    return depth;
}

using DeepTemplates = TemplateReader;

// The limit itself is allowed: a tree of exactly kMaxDepth objects is built, and Instantiate
// copies it to the same depth.
TEST_F(DeepTemplates, ATreeAtTheLimitIsBuiltAndCopied) {
    auto* go = ElementTemplateReader::BuildText(NestedTemplate(ElementTemplateReader::kMaxDepth),
                                                engine::TypeRegistry::Global());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Depth(*go), static_cast<size_t>(ElementTemplateReader::kMaxDepth));
    auto* copy = E().Instantiate(*go);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Depth(*copy), static_cast<size_t>(ElementTemplateReader::kMaxDepth));
    EXPECT_EQ(CountLog("[View System]", engine::LogLevel::Error), 0u);
}

TEST_F(DeepTemplates, DeeperTreesAreRefusedWholeWithAClearError) {
    // The cases meet two different limits. 200 objects make 399 nested brackets, or 402 inside the
    // templates list, which stays under the 512 of the text reader, so the builder's own limit of
    // 64 refuses them. 20000 objects go past 512 and fail while the text is read.
    const struct {
        int levels;
        const char* error;
    } cases[] = {
        {ElementTemplateReader::kMaxDepth + 1,
         "Template L0: its objects are nested deeper than 64 levels; nothing is built."},
        {200, "Template L0: its objects are nested deeper than 64 levels; nothing is built."},
        // Beyond what any reader walks: refused before the build begins.
        {20000,
         "Template content cannot be read (the text nests deeper than 512 levels); nothing is "
         "built."},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that the count of 2 below covers one error from BuildText and
        // one from BuildAllText.
        log.sink->Clear();
        EXPECT_EQ(ElementTemplateReader::BuildText(NestedTemplate(c.levels),
                                                   engine::TypeRegistry::Global()),
                  nullptr)
            << c.levels;
        const std::string all =
            R"({"templates": [{"id": "ui/deep", "template": )" + NestedTemplate(c.levels) + "}]}";
        EXPECT_EQ(ElementTemplateReader::BuildAllText(all, engine::TypeRegistry::Global()), 0)
            << c.levels;
        EXPECT_EQ(CountLog(c.error, engine::LogLevel::Error), 2u) << c.levels;
        // A refused tree must not be stored in part: its id stays unknown.
        EXPECT_EQ(engine::Resources::Load("ui/deep"), nullptr);
    }
}

TEST_F(DataReader, ViewDataNestedBeyondTheReaderIsRefusedWithoutCrashing) {
    const int deep = 20000;
    // The brackets are balanced and the text is well formed, so its depth is the sole reason to
    // refuse it.
    const std::string text = R"({"globalSetting": {"userBreakPoints": )" + std::string(deep, '[') +
                             std::string(deep, ']') + "}}";
    EXPECT_EQ(ViewSystemDataReader::ReadText(text), nullptr);
    EXPECT_EQ(CountLog("nests deeper than 512 levels", engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace viewsystem_test
