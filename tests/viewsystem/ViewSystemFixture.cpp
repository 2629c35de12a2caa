/*
 * Builds and tears down the surroundings of the view system tests and makes the small pieces of
 * view data they need. The constructor resets shared state, registers types and opens a scene, and
 * the destructor undoes this with the engine going first. A test then usually calls MakeData, adds
 * pages, states and items to it, and passes it to MakeController, which wakes the controller once
 * its fields are set.
 */
#include "ViewSystemFixture.h"

#include "engine/ManualClock.h"
#include "engine/WallClock.h"
#include "engine/ui/UITypes.h"
#include "utility/UtilityTypes.h"
#include "utility/components/globaltimer/GlobalTimer.h"

namespace viewsystem_test {

using namespace ViewSystem;

// One list for the whole process, created on first use. It outlives each test, so the fixture's
// constructor empties it.
std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

ViewSystemTest::ViewSystemTest() {
    QuillbeamGames::GlobalTimer::ResetForTests();
    // A manual clock with a fixed start takes the place of the real one, so each test begins at
    // the same time.
    engine::WallClock::Set(std::make_shared<engine::ManualClock>(int64_t{1704067200} * 1000));
    QuillbeamGames::RegisterUtilityTypes(engine::TypeRegistry::Global());
    RegisterViewSystemTypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global()
        .Class<HookRecorder>("Tests.HookRecorder")
        .Base<ViewElementLifeCycle>();
    engine::TypeRegistry::Global().Class<TopBar>("Tests.TopBar").Base<engine::Behaviour>();
    // Done before the scene is created, so that nothing in it meets state left over from an
    // earlier test.
    ResetViewSystemStatics();
    engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Resources::Clear();
    Hooks().clear();
    E().CreateScene("Main");
    // The timer service whose frame delta the runs and tweens count; made before the first
    // frame so that it has the delta of every frame.
    QuillbeamGames::GlobalTimer::Instance();
}

ViewSystemTest::~ViewSystemTest() {
    // The engine goes first, while the statics, the timer and the clock are still in place for
    // whatever its objects do as they are destroyed.
    eng.reset();
    ResetViewSystemStatics();
    QuillbeamGames::GlobalTimer::ResetForTests();
    engine::WallClock::Set(nullptr);
    engine::Resources::Clear();
    engine::SetRuntimePlatform(engine::RuntimePlatform::LinuxPlayer);
}

// Transition and uniqueness are set on the template's element, so a test must choose them before
// it requests copies.
engine::GameObject* ViewSystemTest::MakeTemplate(const std::string& name,
                                                 ViewElement::TransitionType transition,
                                                 bool unique) {
    auto* t = E().CreateTemplate(name);
    t->AddComponent<engine::RectTransform>();
    auto* ve = t->AddComponent<ViewElement>();
    ve->transition = transition;
    ve->IsUnique = unique;
    return t;
}

engine::GameObject* ViewSystemTest::MakeUIRoot() {
    auto* root = E().CreateTemplate("UIRoot");
    root->AddComponent<engine::RectTransform>();
    auto* canvasObject = engine::GameObject::CreateChild("Canvas", root);
    auto* rect = canvasObject->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1080.0f, 1920.0f});
    canvasObject->AddComponent<engine::Canvas>();
    return root;
}

// Makes a new UI root template on each call, so two data assets do not share one. The template
// comes from the running engine and is of no use after it is gone.
std::shared_ptr<ViewSystemSaveData> ViewSystemTest::MakeData() {
    auto data = std::make_shared<ViewSystemSaveData>();
    data->globalSetting = std::make_shared<ViewSystemSaveData::ViewSystemBaseSetting>();
    data->globalSetting->ViewControllerObjectPath = "ViewController";
    data->globalSetting->UIRoot.Reset(MakeUIRoot());
    return data;
}

// Returns the page so that the test can go on filling it. An empty state, the default, leaves the
// page without a view state.
std::shared_ptr<ViewPage> ViewSystemTest::AddPage(ViewSystemSaveData& data, const std::string& name,
                                                  const std::string& state) {
    auto node = std::make_shared<ViewPageNodeSaveData>();
    auto page = std::make_shared<ViewPage>();
    page->name = name;
    page->viewState = state;
    node->data = ViewPageSaveData({0.0f, 0.0f}, page);
    data.viewPagesNodeSaveDatas.push_back(node);
    return page;
}

std::shared_ptr<ViewState> ViewSystemTest::AddState(ViewSystemSaveData& data,
                                                    const std::string& name) {
    auto node = std::make_shared<ViewStateNodeSaveData>();
    auto state = std::make_shared<ViewState>();
    state->name = name;
    node->data = ViewStateSaveData({0.0f, 0.0f}, state);
    data.viewStateNodeSaveDatas.push_back(node);
    return state;
}

// A null template is allowed and gives an item without an element. The view holds the same item
// that is returned, so later changes by the test show up there.
std::shared_ptr<ViewPageItem> ViewSystemTest::AddItem(View& view, engine::GameObject* templ) {
    auto item = std::make_shared<ViewPageItem>(templ ? ElementOf(templ) : nullptr);
    view.viewPageItems.push_back(item);
    return item;
}

ViewController* ViewSystemTest::MakeController(std::shared_ptr<ViewSystemSaveData> data,
                                               bool initOnAwake) {
    auto* go = engine::GameObject::Create("ViewController");
    // The object is switched off before the component is added, so the controller does not wake
    // yet. Otherwise it would run its awake step before the data and initOnAwake are set.
    go->SetActive(false);
    auto* controller = go->AddComponent<ViewController>();
    controller->viewSystemSaveData = std::move(data);
    controller->initOnAwake = initOnAwake;
    go->SetActive(true);
    return controller;
}

ViewController* ViewSystemTest::MakeBareController() {
    // No data is passed, which fits only because initialising on awake is turned off with it.
    return MakeController(nullptr, false);
}

// The object has no parent of its own, so it stands for a page root in the placement tests.
engine::Transform* ViewSystemTest::MakeParent(const std::string& name) {
    return engine::RectTransform::CreateUIObject(name, nullptr)->transform();
}

}  // namespace viewsystem_test
