#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/RuntimePlatform.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "viewsystem/ViewController.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewSystemSaveData.h"
#include "viewsystem/ViewSystemTypes.h"

namespace viewsystem_test {

// Every hook call of every recorder, as "<object>:<hook>", in call order.
std::vector<std::string>& Hooks();

// A screen component that records its hooks.
class HookRecorder : public ViewSystem::ViewElementLifeCycle {
  public:
    HookRecorder() = default;
    void OnBeforeShow() override { Record("OnBeforeShow"); }
    void OnBeforeLeave() override { Record("OnBeforeLeave"); }
    void OnStartShow() override { Record("OnStartShow"); }
    void OnStartLeave() override { Record("OnStartLeave"); }
    void OnChangePage(bool show) override {
        Record(show ? "OnChangePage(true)" : "OnChangePage(false)");
    }
    void OnChangedPage() override { Record("OnChangedPage"); }
    void RefreshView() override { Record("RefreshView"); }

  private:
    void Record(const std::string& hook) {
        Hooks().push_back(gameObject()->GetName() + ":" + hook);
    }
};

// A singleton screen component of a unique element.
class TopBar : public engine::Behaviour, public ViewSystem::IViewElementInjectable {
  public:
    TopBar() = default;
};

// Fresh engine and registry with the view system's types, every framework static reset, a
// loaded scene, and helpers to make templates and a controller.
class ViewSystemTest : public testing_support::EngineTest {
  protected:
    ViewSystemTest();
    ~ViewSystemTest() override;

    // An element template with a rectangle; named `name`.
    engine::GameObject* MakeTemplate(const std::string& name,
                                     ViewSystem::ViewElement::TransitionType transition =
                                         ViewSystem::ViewElement::TransitionType::ActiveSwitch,
                                     bool unique = false);
    static ViewSystem::ViewElement* ElementOf(engine::GameObject* go) {
        return go->GetComponent<ViewSystem::ViewElement>();
    }
    // A UI root template with a 1080 x 1920 canvas.
    engine::GameObject* MakeUIRoot();
    // A view data asset with the base setting (UI root included) and no pages.
    std::shared_ptr<ViewSystem::ViewSystemSaveData> MakeData();
    static std::shared_ptr<ViewSystem::ViewPage> AddPage(ViewSystem::ViewSystemSaveData& data,
                                                         const std::string& name,
                                                         const std::string& state = "");
    static std::shared_ptr<ViewSystem::ViewState> AddState(ViewSystem::ViewSystemSaveData& data,
                                                           const std::string& name);
    static std::shared_ptr<ViewSystem::ViewPageItem> AddItem(ViewSystem::View& view,
                                                             engine::GameObject* templ);
    // A woken controller (initialised when its initOnAwake is on) on an object named
    // "ViewController".
    ViewSystem::ViewController* MakeController(std::shared_ptr<ViewSystem::ViewSystemSaveData> data,
                                               bool initOnAwake = true);
    // A controller that is awake but not initialised: runner and shared references only.
    ViewSystem::ViewController* MakeBareController();
    // A live parent under which elements are placed.
    engine::Transform* MakeParent(const std::string& name);

    void Frame(float delta = 0.1f) { E().Step(delta); }
    size_t CountLog(const std::string& fragment,
                    engine::LogLevel level = engine::LogLevel::Debug) const {
        return log.sink->Count(fragment, level);
    }
};

}  // namespace viewsystem_test
