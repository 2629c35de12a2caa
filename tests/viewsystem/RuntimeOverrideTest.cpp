/*
 * Checks how stored data changes a shown element: property overrides, button bindings and
 * navigation settings. The records are added to a page item before the controller starts, applied
 * to the element when its page is shown, and undone for properties when the element goes back to
 * the pool. Values are kept as text plus a kind and converted on use, and handlers are found by
 * class and method name in the type registry. Clicks are observed through a shared call log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

#include "PageFlowFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewRuntimeOverride.h"

namespace viewsystem_test {
namespace {

using namespace ViewSystem;
using S = PropertyOverride::S_Type;

// One log for all handler instances, needed because the runtime may create the handler object
// itself and the test then holds no pointer to it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Handler methods that view data may name; only registered methods can be bound.
class ShopHandlers : public engine::Behaviour {
  public:
    ShopHandlers() = default;
    void OnBuy(engine::Component* c) { Calls().push_back("OnBuy " + Name(c)); }
    void OnInfo(engine::Component* c) { Calls().push_back("OnInfo " + Name(c)); }
    void OnSell(engine::Component* c) { Calls().push_back("OnSell " + Name(c)); }  // not registered

  private:
    static std::string Name(engine::Component* c) {
        return c && c->gameObject() ? c->gameObject()->GetName() : "none";
    }
};

// Builds an override record: which child, which component, which member, and the new value as text
// with the kind that says how to read it.
ViewElementPropertyOverrideData Override(const std::string& path, const std::string& type,
                                         const std::string& member, S kind,
                                         const std::string& text) {
    ViewElementPropertyOverrideData d;
    d.targetTransformPath = path;
    d.targetComponentType = type;
    d.targetPropertyName = member;
    d.Value.s_Type = kind;
    d.Value.StringValue = text;
    return d;
}

// Builds a click binding. The component and event are fixed to a button's click, so tests vary
// only the child, the handler class and the method name.
ViewElementEventData Binding(const std::string& path, const std::string& script,
                             const std::string& method) {
    ViewElementEventData d;
    d.targetTransformPath = path;
    d.targetComponentType = "Engine.UI.Button";
    d.targetPropertyName = "onClick";
    d.scriptName = script;
    d.methodName = method;
    return d;
}

// Card is the screen under test, with a label, a plain child and two buttons. Other exists so that
// a test can leave Shop and send the card back to the pool.
class RuntimeOverrides : public PageFlowTest {
  protected:
    RuntimeOverrides() {
        engine::TypeRegistry::Global()
            .Class<ShopHandlers>("Tests.ShopHandlers")
            .Base<engine::Behaviour>()
            .Method("OnBuy", &ShopHandlers::OnBuy)
            .Method("OnInfo", &ShopHandlers::OnInfo);
        // The log is static and outlives a test, so entries from an earlier one must be dropped.
        Calls().clear();
        data = MakeData();
        AddState(*data, "Main");
        shop = AddPage(*data, "Shop", "Main");
        other = AddPage(*data, "Other", "Main");
        card = MakeScreen("Card");
        auto* title = engine::GameObject::CreateChild("Title", card);
        title->AddComponent<engine::RectTransform>();
        title->AddComponent<engine::Text>()->SetText("Template title");
        auto* badge = engine::GameObject::CreateChild("Badge", card);
        badge->AddComponent<engine::RectTransform>();
        for (const char* name : {"Buy", "Info"}) {
            auto* b = engine::GameObject::CreateChild(name, card);
            b->AddComponent<engine::RectTransform>();
            b->AddComponent<engine::Button>();
        }
        // Kept so that each test can append its own overrides and bindings before Start.
        item = AddItem(*shop, card);
        AddItem(*other, MakeScreen("Filler"));
    }

    // Runs the change to its end. Going to the other page this way also gives time for overrides
    // on the left element to be undone.
    void Show(const std::string& page) {
        controller->ChangePage(page);
        RunUntilIdle();
        for (int i = 0; i < 5; ++i) Frame();  // let the pool take left elements back
    }

    std::shared_ptr<ViewSystemSaveData> data;
    std::shared_ptr<ViewPage> shop, other;
    std::shared_ptr<ViewPageItem> item;
    engine::GameObject* card = nullptr;
};

TEST_F(RuntimeOverrides, TheActiveFlagOfASceneObjectIsOverriddenAndRestoredWhenTheElementIsPooled) {
    item->overrideDatas.push_back(Override("Badge", "GameObject", "m_IsActive", S::_bool, "False"));
    Start(data);
    Show("Shop");
    // The pointer is fetched while Shop is live. It can still be used after the change because the
    // element is pooled, not destroyed.
    auto* badge = ui.Find("Shop", "Card", "Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf());
    Show("Other");
    EXPECT_TRUE(badge->activeSelf());
}

// The label goes from "Template title" to "First" to "Second". Only the value from before the
// first write may be remembered; saving again at the second would bring back "First" and leave the
// pooled element altered.
TEST_F(RuntimeOverrides, TwoOverridesOfOneMemberRestoreTheValueFromBeforeTheFirst) {
    item->overrideDatas.push_back(
        Override("Title", "Engine.UI.Text", "m_Text", S::_string, "First"));
    item->overrideDatas.push_back(
        Override("Title", "Engine.UI.Text", "m_Text", S::_string, "Second"));
    Start(data);
    Show("Shop");
    EXPECT_EQ(ui.LabelText("Shop", "Card", "Title"), "Second");
    auto* element = ui.FindElement("Shop", "Card");
    auto* text = element->gameObject()->Find("Title")->GetComponent<engine::Text>();
    Show("Other");
    EXPECT_EQ(text->text(), "Template title");
    // The record of changed members is emptied after the restore, so the next use of the element
    // starts from its template values.
    EXPECT_TRUE(element->runtimeOverride()->currentModifiedField.empty());
}

// The title has no image component, so the first record fails. The one after it must still be
// applied: a bad record costs only itself.
TEST_F(RuntimeOverrides, AMissingTargetIsReportedOnceAndSkipped) {
    item->overrideDatas.push_back(
        Override("Title", "Engine.UI.Image", "m_Sprite", S::_string, "x"));
    item->overrideDatas.push_back(
        Override("Title", "Engine.UI.Text", "m_Text", S::_string, "Still applied"));
    Start(data);
    Show("Shop");
    EXPECT_EQ(ui.LabelText("Shop", "Card", "Title"), "Still applied");
    EXPECT_EQ(
        CountLog("Target Component cannot be found [Engine.UI.Image]", engine::LogLevel::Error),
        1u);
    // Applies the same records a second time. The error about the missing component type still
    // stands at one, so repeated applies do not flood the log.
    ui.FindElement("Shop", "Card")->ApplyOverrides(item->overrideDatas);
    EXPECT_EQ(
        CountLog("Cannot find the component of type Engine.UI.Image", engine::LogLevel::Error), 1u);
}

TEST_F(RuntimeOverrides, StoredTextsConvertByTheirKind) {
    // A locale whose decimal mark is a comma must not change how numbers are read.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_FLOAT_EQ(
        std::any_cast<float>(PropertyOverride::ConvertFromStringValue(S::_float, "1.5")), 1.5f);
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Text that is not a number gives 0 instead of an error, for floats and for ints.
    EXPECT_FLOAT_EQ(
        std::any_cast<float>(PropertyOverride::ConvertFromStringValue(S::_float, "one")), 0.0f);
    EXPECT_EQ(std::any_cast<int>(PropertyOverride::ConvertFromStringValue(S::_int, "12")), 12);
    EXPECT_EQ(std::any_cast<int>(PropertyOverride::ConvertFromStringValue(S::_int, "x")), 0);
    // Case does not matter for "true", and a word such as "yes" counts as false.
    EXPECT_TRUE(std::any_cast<bool>(PropertyOverride::ConvertFromStringValue(S::_bool, "TRUE")));
    EXPECT_FALSE(std::any_cast<bool>(PropertyOverride::ConvertFromStringValue(S::_bool, "yes")));
    // Eight hex digits in the order red, green, blue, alpha: FF is 255/255 = 1, and 80 is 128/255,
    // about 0.502.
    auto red = std::any_cast<engine::Color>(
        PropertyOverride::ConvertFromStringValue(S::_color, "FF000080"));
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_NEAR(red.a, 128.0f / 255.0f, 1e-6);
    // Text that is no colour becomes opaque black: the three colour channels are 0 and alpha is 1.
    auto bad = std::any_cast<engine::Color>(
        PropertyOverride::ConvertFromStringValue(S::_color, "nocolor"));
    EXPECT_EQ(bad.r + bad.g + bad.b, 0.0f);
    EXPECT_EQ(bad.a, 1.0f);
    auto v = std::any_cast<engine::Vector3>(
        PropertyOverride::ConvertFromStringValue(S::_vector3, "(1.000, -2.500, 0.000)"));
    EXPECT_FLOAT_EQ(v.y, -2.5f);
}

TEST_F(RuntimeOverrides, StoringAValuePicksItsKindAndText) {
    PropertyOverride p;
    p.SetValue(std::any(engine::Color(1.0f, 0.0f, 0.0f, 0.5f)));
    EXPECT_EQ(p.s_Type, S::_color);
    EXPECT_EQ(p.StringValue, "FF000080");
    p.SetValue(std::any(3));
    EXPECT_EQ(p.s_Type, S::_int);
    EXPECT_EQ(p.StringValue, "3");
    p.SetValue(std::any(std::string("hello")));
    EXPECT_EQ(p.s_Type, S::_string);
    // An empty value is stored as an object reference with empty text, replacing the kind and text
    // left by the string before it.
    p.SetValue(std::any());
    EXPECT_EQ(p.s_Type, S::_objcetReferenct);
    EXPECT_EQ(p.StringValue, "");
}

// The word before the first dot picks where to look first, page or shared models. The rest is a
// type name that itself contains dots, and a quoted key in brackets is optional; having one marks
// the binding as multiple.
TEST_F(RuntimeOverrides, ModelBindingPatternsNameScopeTypeAndKey) {
    auto page = PropertyOverride::ParseString("{model.Engine.UI.Text}");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->injectScope, static_cast<int>(InjectScope::PageFirst));
    ASSERT_NE(page->type, nullptr);
    EXPECT_EQ(page->type->FullName(), "Engine.UI.Text");
    EXPECT_FALSE(page->isMultiple());
    auto shared = PropertyOverride::ParseString("{SharedModel.Engine.UI.Text[\"best\"]}");
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->injectScope, static_cast<int>(InjectScope::SharedFirst));
    EXPECT_EQ(shared->key, "best");
    EXPECT_TRUE(shared->isMultiple());
    // Ordinary text gives no result, which is how a plain value is told apart from a binding.
    EXPECT_FALSE(PropertyOverride::ParseString("no pattern").has_value());
}

// The text has the form of a binding, but the test supplies no model for it. The lookup logs an
// error and the caller gets the stored text itself, pattern included, instead of an empty value.
TEST_F(RuntimeOverrides, AFailedModelBindingFallsBackToTheStoredValue) {
    PropertyOverride p;
    p.s_Type = S::_string;
    p.StringValue = "{model.Engine.UI.Text}";
    auto v = p.GetValue();
    EXPECT_EQ(std::any_cast<std::string>(v), "{model.Engine.UI.Text}");
    EXPECT_EQ(
        CountLog("Try to get value from ViewSystem Model Binding faild, fallback to default value",
                 engine::LogLevel::Error),
        1u);
}

TEST_F(RuntimeOverrides, AClickCallsTheRegisteredHandlerByClassAndMethodName) {
    // The method name is written in lower case on purpose: the lookup ignores case and still finds
    // OnBuy.
    item->eventDatas.push_back(Binding("Buy", "Tests.ShopHandlers", "onbuy"));
    Start(data);
    Show("Shop");
    EXPECT_TRUE(ui.Click("Shop", "Card", "Buy"));
    EXPECT_THAT(Calls(), testing::ElementsAre("OnBuy Buy"));
    // No live handler object existed: one was generated.
    auto* holder = E().FindGameObject(ViewRuntimeOverride::GeneratedScriptInstanceObjectName);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<ShopHandlers>(), nullptr);
}

// OnSell exists in the class but not in the registry, so it cannot be bound. The click itself
// still succeeds because the button can be pressed; there is just no handler behind it.
TEST_F(RuntimeOverrides, AMethodThatIsNotRegisteredIsRefusedOnceAndClicksDoNothing) {
    item->eventDatas.push_back(Binding("Buy", "Tests.ShopHandlers", "OnSell"));
    Start(data);
    Show("Shop");
    EXPECT_TRUE(ui.Click("Shop", "Card", "Buy"));
    Show("Other");
    // Shows the element again so that the binding is met a second time. The error count must
    // remain 1.
    Show("Shop");
    EXPECT_TRUE(ui.Click("Shop", "Card", "Buy"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(CountLog("Create event delegate faild, make sure the method or the instance is "
                       "exinst. Exception:",
                       engine::LogLevel::Error),
              1u);
}

// With an unknown class there is nothing to create, so not even the object that holds generated
// handlers appears.
TEST_F(RuntimeOverrides, AnUnknownScriptLeavesTheBindingWithoutHandler) {
    item->eventDatas.push_back(Binding("Buy", "Game.Unregistered", "OnBuy"));
    Start(data);
    Show("Shop");
    EXPECT_TRUE(ui.Click("Shop", "Card", "Buy"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(E().FindGameObject(ViewRuntimeOverride::GeneratedScriptInstanceObjectName), nullptr);
}

// The bindings of one element share the component they pass on, and the last one set wins.
// Clicking Buy therefore runs OnBuy but hands it the Info button; a handler must not rely on the
// argument to tell which button was pressed.
TEST_F(RuntimeOverrides, TwoBindingsOnOneElementBothReceiveTheComponentOfTheSecond) {
    item->eventDatas.push_back(Binding("Buy", "Tests.ShopHandlers", "OnBuy"));
    item->eventDatas.push_back(Binding("Info", "Tests.ShopHandlers", "OnInfo"));
    Start(data);
    Show("Shop");
    ui.Click("Shop", "Card", "Buy");
    ui.Click("Shop", "Card", "Info");
    EXPECT_THAT(Calls(), testing::ElementsAre("OnBuy Info", "OnInfo Info"));
}

// The press reaches the button, but the event is stopped before the handler and a warning is
// logged. The protection thus lies in the event dispatch and not in the button.
TEST_F(RuntimeOverrides, AClickDuringAPageChangeWithClickProtectionCallsNothing) {
    item->eventDatas.push_back(Binding("Buy", "Tests.ShopHandlers", "OnBuy"));
    // The one-second wait and the one-second fade keep the change running and the card on screen,
    // so there is still a button to click.
    other->viewPageTransitionTimingType = ViewPage::ViewPageTransitionTimingType::Custom;
    other->customPageTransitionWaitTime = 1.0f;
    auto* t = item->viewElement();
    t->transition = ViewElement::TransitionType::CanvasGroupAlpha;
    t->canvasOutTime = 1.0f;
    Start(data);
    Show("Shop");
    ASSERT_TRUE(ViewControllerBase::builtInClickProtection);
    controller->ChangePage("Other");
    ASSERT_TRUE(controller->IsPageTransition());
    EXPECT_TRUE(ui.Click("Shop", "Card", "Buy"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(CountLog("The page is in transition, event will not fire! or disable the click "
                       "protection in the global "
                       "setting",
                       engine::LogLevel::Warning),
              1u);
}

// Disabling changes only the mode, to None; the wrap setting stays true. Reverting brings back
// Vertical, the mode in force just before the switch and not the button's initial one.
TEST_F(RuntimeOverrides, NavigationIsSwitchedOffAndBackKeepingTheOtherSettings) {
    Start(data);
    Show("Shop");
    auto* element = ui.FindElement("Shop", "Card");
    auto* buy = element->gameObject()->Find("Buy")->GetComponent<engine::Button>();
    // A changed copy has no effect on the button until it is set back.
    auto n = buy->navigation();
    n.mode = engine::Navigation::Mode::Vertical;
    n.wrapAround = true;
    buy->SetNavigation(n);
    controller->DisableCurrentPageNavigation();
    EXPECT_EQ(buy->navigation().mode, engine::Navigation::Mode::None);
    EXPECT_TRUE(buy->navigation().wrapAround);
    element->runtimeOverride()->RevertToLastNavigation();
    EXPECT_EQ(buy->navigation().mode, engine::Navigation::Mode::Vertical);

    ViewElementNavigationData horizontal;
    horizontal.targetTransformPath = "Info";
    horizontal.targetComponentType = "Engine.UI.Button";
    horizontal.mode = engine::Navigation::Mode::Horizontal;
    // A navigation record picks its control by child path and component type, as overrides do, and
    // here gives the Info button its own mode.
    element->ApplyNavigation({horizontal});
    EXPECT_EQ(
        element->gameObject()->Find("Info")->GetComponent<engine::Button>()->navigation().mode,
        engine::Navigation::Mode::Horizontal);
}

// The page names its first control in data, and showing the page selects it in the event system.
TEST_F(RuntimeOverrides, TheFirstSelectedControlIsFoundThroughTheOverrideLookup) {
    shop->IsNavigation = true;
    ViewElementNavigationTarget target;
    // The item ID says which element of the page to search; the child path is then resolved inside
    // that element.
    target.viewPageItemId = item->Id;
    target.targetTransformPath = "Info";
    target.targetComponentType = "Engine.UI.Button";
    shop->_firstSelectSetting = target;
    Start(data);
    Show("Shop");
    auto* info = ui.Find("Shop", "Card", "Info");
    ASSERT_NE(engine::EventSystem::current(), nullptr);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), info);
}

}  // namespace
}  // namespace viewsystem_test
