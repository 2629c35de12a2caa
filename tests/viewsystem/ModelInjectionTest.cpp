/*
 * Checks how models passed with a page change or set as shared reach the marked members of an
 * element's components, and how unique components are fetched. Most injection tests fill the
 * static pageModelsCache or call SetSharedModels, then call InjectModels or GetModelInstance
 * directly; two send the models through ChangePage. The fetch tests set up a unique TopBar on a
 * page, in the data's table or nowhere, and compare the instance and the log lines. The static
 * caches outlive a controller, so leftover entries would affect later lookups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "PageFlowFixture.h"
#include "viewsystem/ViewInjection.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;

class ScoreModel : public engine::Object {
  public:
    explicit ScoreModel(int v = 0) : value(v) {}
    int value;
};
// Derived from ScoreModel so that a test can show that an instance of a subclass is not taken for
// its base type.
class BonusScore : public ScoreModel {
  public:
    using ScoreModel::ScoreModel;
};

// Two marked members of one type: told apart by a dictionary keyed by member name.
class ResultScreen : public ViewElementLifeCycle {
  public:
    ResultScreen() = default;
    ScoreModel* best = nullptr;
    ScoreModel* last = nullptr;
};
// One marked member with the default scope, one with SharedFirst.
class ScoreScreen : public ViewElementLifeCycle {
  public:
    ScoreScreen() = default;
    ScoreModel* score = nullptr;
    ScoreModel* unmarked = nullptr;
};
class SharedScoreScreen : public ViewElementLifeCycle {
  public:
    SharedScoreScreen() = default;
    ScoreModel* score = nullptr;
};

std::shared_ptr<engine::Attribute> Inject(InjectScope scope = InjectScope::PageFirst) {
    return std::make_shared<ViewElementInjectAttribute>(scope);
}

// Registers the models and screens with their fields, since injection works by the registered
// member names and attributes. Two fields are registered as private, so marked members must be
// filled whatever their access.
class ModelInjection : public PageFlowTest {
  protected:
    ModelInjection() {
        auto& r = engine::TypeRegistry::Global();
        r.Class<ScoreModel>("Tests.ScoreModel").NoFactory();
        r.Class<BonusScore>("Tests.BonusScore").Base<ScoreModel>().NoFactory();
        r.Class<ResultScreen>("Tests.ResultScreen")
            .Base<ViewElementLifeCycle>()
            .Field("best", &ResultScreen::best, engine::Access::Private, {Inject()})
            .Field("last", &ResultScreen::last, engine::Access::Private, {Inject()});
        r.Class<ScoreScreen>("Tests.ScoreScreen")
            .Base<ViewElementLifeCycle>()
            .Field("score", &ScoreScreen::score, engine::Access::Public, {Inject()})
            .Field("unmarked", &ScoreScreen::unmarked);
        r.Class<SharedScoreScreen>("Tests.SharedScoreScreen")
            .Base<ViewElementLifeCycle>()
            .Field("score", &SharedScoreScreen::score, engine::Access::Public,
                   {Inject(InjectScope::SharedFirst)});
    }
    // The page model cache is static; without this the next test would find the models of this
    // one.
    void TearDown() override { ViewController::pageModelsCache.clear(); }

    // The fixture shares ownership of both models, so the raw pointers held by the screens stay
    // valid while a test runs.
    std::shared_ptr<ScoreModel> seven = std::make_shared<ScoreModel>(7);
    std::shared_ptr<ScoreModel> nine = std::make_shared<ScoreModel>(9);
};

TEST_F(ModelInjection, TwoMembersOfOneTypeTakeTheirOwnValuesFromAKeyedDictionary) {
    auto data = MakeData();
    AddState(*data, "Main");
    auto page = AddPage(*data, "Result", "Main");
    auto* t = MakeTemplate("Result");
    t->AddComponent<ResultScreen>();
    AddItem(*page, t);
    Start(data);

    // The keys are member names: the type alone cannot tell best from last, as both are ScoreModel
    // pointers.
    auto dict = std::make_shared<ViewInjectDictionaryOf<ScoreModel>>();
    dict->TryAdd("best", seven);
    dict->TryAdd("last", nine);
    dict->TryAdd("best", nine);  // the first value stays
    controller->ChangePage("Result", nullptr, nullptr, nullptr, false, false, false, {dict});
    RunUntilIdle();

    auto* screen = controller->GetViewPageElementComponentByName<ResultScreen>("Result", "Result");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->best, seven.get());
    EXPECT_EQ(screen->last, nine.get());
}

TEST_F(ModelInjection, ASingleMemberTakesThePageModelElseTheSharedModelElseKeepsItsValue) {
    auto data = MakeData();
    Start(data);
    struct Case {
        const char* name;
        bool pageModel;
        bool sharedModel;
        int expected;  // 0: untouched
    };
    const Case cases[] = {{"page and shared", true, true, 7},
                          {"shared only", false, true, 9},
                          {"none", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The map is static and outlives each case. Without the clear, the last case would still
        // find the 9 set by the case before it.
        ViewController::sharedViewElementModel.clear();
        ScoreScreen screen;
        // The dictionary is not consulted for a single member.
        auto dict = std::make_shared<ViewInjectDictionaryOf<ScoreModel>>();
        // The value 1 differs from each expected result, so a lookup in the dictionary would show
        // up as a failure.
        dict->TryAdd("score", std::make_shared<ScoreModel>(1));
        ViewController::pageModelsCache = {dict};
        if (c.pageModel) ViewController::pageModelsCache.push_back(seven);
        if (c.sharedModel) controller->SetSharedModels({nine});
        ViewController::InjectModels(&screen);
        EXPECT_EQ(screen.score ? screen.score->value : 0, c.expected);
        EXPECT_EQ(screen.unmarked, nullptr);
    }
}

TEST_F(ModelInjection, SharedFirstPrefersTheSharedModel) {
    Start(MakeData());
    controller->SetSharedModels({nine});
    ViewController::pageModelsCache = {seven};
    SharedScoreScreen screen;
    ViewController::InjectModels(&screen);
    EXPECT_EQ(screen.score, nine.get());
}

TEST_F(ModelInjection, TypeMatchesAreExact) {
    Start(MakeData());
    // A BonusScore is a ScoreModel in C++, but the lookup compares the exact type, so the member
    // stays null.
    ViewController::pageModelsCache = {std::make_shared<BonusScore>(3)};
    ScoreScreen screen;
    ViewController::InjectModels(&screen);
    EXPECT_EQ(screen.score, nullptr);
}

TEST_F(ModelInjection, TheScopesSearchTheirSourcesInOrder) {
    Start(MakeData());
    controller->SetSharedModels({nine});
    ViewController::pageModelsCache = {seven};
    // Unwraps the std::any of the lookup. The cast must name engine::Object*, the type that is
    // stored, before going down to ScoreModel. An empty result becomes 0, which cannot be confused
    // with 7 or 9.
    auto value = [](InjectScope scope) {
        auto v = ViewController::GetModelInstance(typeid(ScoreModel), "score", scope);
        return v.has_value() ? static_cast<ScoreModel*>(std::any_cast<engine::Object*>(v))->value
                             : 0;
    };
    EXPECT_EQ(value(InjectScope::PageFirst), 7);
    EXPECT_EQ(value(InjectScope::SharedFirst), 9);
    EXPECT_EQ(value(InjectScope::PageOnly), 7);
    EXPECT_EQ(value(InjectScope::SharedOnly), 9);
    ViewController::pageModelsCache.clear();
    EXPECT_EQ(value(InjectScope::PageOnly), 0);
    // With the page models gone, PageOnly finds nothing, while PageFirst falls back on the shared
    // model.
    EXPECT_EQ(value(InjectScope::PageFirst), 9);
    // EXPECT_THROW would check the type alone; the catch also checks the message. FAIL returns
    // from the test, so a call that does not throw cannot pass.
    try {
        ViewController::GetModelInstance(typeid(ScoreModel), "score", static_cast<InjectScope>(7));
        FAIL() << "an invalid scope must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid scope");
    }
}

TEST_F(ModelInjection, AmbiguousPageModelsAndAKeylessDictionarySearchFail) {
    Start(MakeData());
    // Two page models of one type leave no single answer, and the lookup throws instead of taking
    // the first.
    ViewController::pageModelsCache = {seven, nine};
    EXPECT_THROW(
        ViewController::GetModelInstance(typeid(ScoreModel), "score", InjectScope::PageOnly),
        std::runtime_error);
    try {
        ViewController::GetModelInstance(typeid(ScoreModel), "", InjectScope::PageOnly, true);
        FAIL() << "a dictionary search needs a key";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "If try search ViewInjectDictionary, the memberNameKey is required");
    }
}

TEST_F(ModelInjection, AFailedInjectionIsReportedAndTheElementIsStillPlaced) {
    auto data = MakeData();
    AddState(*data, "Main");
    auto page = AddPage(*data, "Score", "Main");
    auto* t = MakeScreen("Score");
    t->AddComponent<ScoreScreen>();
    AddItem(*page, t);
    Start(data);
    // Both models have the type of the marked member, so the injection fails as ambiguous. The
    // page flow turns that into a log entry and goes on to show the element.
    controller->ChangePage("Score", nullptr, nullptr, nullptr, false, false, false, {seven, nine});
    RunUntilIdle();
    EXPECT_EQ(
        CountLog("When using ViewSystem model biding, each Type only available for one instance",
                 engine::LogLevel::Error),
        1u);
    EXPECT_TRUE(ui.StateOf("Score", "Score").showed);
}

TEST_F(ModelInjection, SharedModelsSkipUniqueComponentTypesAndReplaceEarlierOnes) {
    auto data = MakeData();
    AddState(*data, "Main");
    auto page = AddPage(*data, "Home", "Main");
    auto* bar = MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true);
    bar->AddComponent<TopBar>();
    AddItem(*page, bar);
    Start(data);
    auto other = std::make_shared<TopBar>();
    // The order matters: the TopBar is skipped with a warning, seven is stored, and nine then
    // replaces it with a second warning.
    controller->SetSharedModels({other, seven, nine});
    EXPECT_EQ(CountLog("Tests.TopBar is SingletonViewElement no require to set from this API",
                       engine::LogLevel::Warning),
              1u);
    EXPECT_EQ(CountLog("Tests.ScoreModel is already in set before, will replace to new value",
                       engine::LogLevel::Warning),
              1u);
    EXPECT_EQ(ViewController::sharedViewElementModel.count(typeid(TopBar)), 0u);
    EXPECT_EQ(ViewController::sharedViewElementModel[typeid(ScoreModel)], nine);
}

TEST_F(ModelInjection, APrewarmedUniqueComponentIsAnsweredFromTheTableWithoutLog) {
    auto data = MakeData();
    AddState(*data, "Main");
    auto page = AddPage(*data, "Home", "Main");
    auto* bar = MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true);
    bar->AddComponent<TopBar>();
    AddItem(*page, bar);
    Start(data);
    auto* fetched = controller->GetInjectionInstance<TopBar>();
    ASSERT_NE(fetched, nullptr);
    // Both calls must answer with the one instance, whichever way a caller asks for it.
    EXPECT_EQ(fetched, controller->GetSingletonViewElement<TopBar>());
    EXPECT_EQ(CountLog("Cannot found matched type in the uniqueViewElementTable"), 0u);
    EXPECT_EQ(CountLog("Target type cannot been found"), 0u);
}

TEST_F(ModelInjection, AUniqueElementListedOnlyInTheTableIsMadeHiddenOnFirstFetch) {
    auto data = MakeData();
    auto* bar = MakeTemplate("TopBar", ViewElement::TransitionType::ActiveSwitch, true);
    bar->AddComponent<TopBar>();
    // The element is listed in the table but placed on no page, so Start makes no instance of it.
    // The table has to be filled before Start.
    data->uniqueViewElementTable.push_back(
        {engine::Handle<engine::GameObject>(bar), "Tests.TopBar"});
    Start(data);
    ASSERT_EQ(ViewController::SingletonViewElementDictionary.count(typeid(TopBar)), 0u);
    auto* fetched = controller->GetSingletonViewElement<TopBar>();
    ASSERT_NE(fetched, nullptr);
    EXPECT_FALSE(fetched->gameObject()->activeSelf());
    EXPECT_EQ(controller->GetSingletonViewElement<TopBar>(), fetched);
    // The argument true includes inactive objects, which is needed as the fetched element is
    // hidden. A count of 1 shows that the second fetch made no further copy.
    EXPECT_EQ(E().FindObjectsOfType<TopBar>(true).size(), 1u);
}

TEST_F(ModelInjection, AFetchOfAnUnlistedTypeLogsAndAnswersNone) {
    Start(MakeData());
    EXPECT_EQ(controller->GetSingletonViewElement<TopBar>(), nullptr);
    // The miss is logged twice, first as information about the table and then as an error for the
    // whole fetch.
    EXPECT_EQ(
        CountLog("Cannot found matched type in the uniqueViewElementTable", engine::LogLevel::Info),
        1u);
    EXPECT_EQ(CountLog("Target type cannot been found, are you sure your ViewElement which attach "
                       "target Component is "
                       "unique?",
                       engine::LogLevel::Error),
              1u);
}

}  // namespace
}  // namespace viewsystem_test
