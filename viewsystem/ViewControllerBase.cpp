/*
 * Sets up and drives the state that page flows rely on. Waking registers the controller with the
 * view elements, empties the request pools and page events, and builds the runner; LateUpdate then
 * steps that runner, so micro routines need OnWakeUp to have run. The events and pools are static,
 * so a waking controller empties them for every other controller too. The item queries at the end
 * share one platform filter.
 */
#include "viewsystem/ViewControllerBase.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RuntimePlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "viewsystem/ViewElement.h"
#include "viewsystem/ViewSystemLog.h"
#include "viewsystem/ViewSystemUtilitys.h"

namespace ViewSystem {

// ResetStatics repeats this default and the next one; change them in both places.
float ViewControllerBase::minimumTimeInterval = 0.2f;
bool ViewControllerBase::builtInClickProtection = true;
engine::Handle<ViewControllerBase> ViewControllerBase::_incance;
ViewControllerBase::PageEvent<ViewControllerBase::ViewStateEventArgs>
    ViewControllerBase::OnViewStateChange;
ViewControllerBase::PageEvent<ViewControllerBase::ViewPageEventArgs>
    ViewControllerBase::OnViewPageChange;
ViewControllerBase::PageEvent<ViewControllerBase::ViewPageTrisitionEventArgs>
    ViewControllerBase::OnViewPageChangeStart;
ViewControllerBase::PageEvent<ViewControllerBase::ViewPageEventArgs>
    ViewControllerBase::OnViewPageChangeEnd;
ViewControllerBase::PageEvent<ViewControllerBase::ViewPageEventArgs>
    ViewControllerBase::OnOverlayPageShow;
ViewControllerBase::PageEvent<ViewControllerBase::ViewPageEventArgs>
    ViewControllerBase::OnOverlayPageLeave;

ViewControllerBase::ViewControllerBase()
    : unhandledExceptionCallback([](std::exception_ptr e) { engine::Log::Exception(e); }) {}

ViewControllerBase::~ViewControllerBase() = default;

void ViewControllerBase::ClearPageEvents() {
    OnViewStateChange.RemoveAllListeners();
    OnViewPageChange.RemoveAllListeners();
    OnViewPageChangeStart.RemoveAllListeners();
    OnViewPageChangeEnd.RemoveAllListeners();
    OnOverlayPageShow.RemoveAllListeners();
    OnOverlayPageLeave.RemoveAllListeners();
}

// Returns the name stored in each state, not its table key. Null states are skipped and without a
// live controller the list is empty.
std::vector<std::string> ViewControllerBase::viewStatesNames() {
    std::vector<std::string> names;
    if (auto* c = _incance.Get()) {
        for (auto& [name, state] : c->viewStates) {
            if (state) names.push_back(state->name);
        }
    }
    return names;
}

void ViewControllerBase::ResetStatics() {
    minimumTimeInterval = 0.2f;
    builtInClickProtection = true;
    _incance.Reset();
    ClearPageEvents();
    ClearRequestPools();
}

void ViewControllerBase::OnWakeUp() {
    ViewElement::viewController.Reset(this);
    // A pooled request keeps the controller it was built with, so requests left from an earlier
    // controller must not be handed out again.
    ClearRequestPools();
    // The runner's callback holds a handle instead of this and looks the controller up for each
    // exception. A handler assigned to unhandledExceptionCallback later therefore still takes
    // effect, and a vanished controller or an empty handler drops the exception.
    engine::Handle<ViewControllerBase> self(this);
    m_microRoutineRunner = std::make_unique<MicroRoutineRunner>([self](std::exception_ptr e) {
        auto* controller = self.Get();
        if (controller && controller->unhandledExceptionCallback)
            controller->unhandledExceptionCallback(e);
    });
    // Listeners added before this point are lost, so subscribe after the controller has woken.
    ClearPageEvents();
}

void ViewControllerBase::OnFirstFrame() {
    auto& engine = engine::Engine::Current();
    if (engine.FindObjectOfType<engine::EventSystem>(true)) return;
    ViewSystemLog::Log("No EventSystem found in the scene, create one.");
    auto* go = engine::GameObject::Create("EventSystem");
    go->AddComponent<engine::EventSystem>();
    go->AddComponent<engine::StandaloneInputModule>();
}

void ViewControllerBase::LateUpdate() {
    if (m_microRoutineRunner) m_microRoutineRunner->Step();
}

MicroRoutineHandle ViewControllerBase::StartMicroRoutine(engine::Block routine) {
    // Before OnWakeUp there is no runner: the routine is dropped and the caller gets a null
    // handle.
    if (!m_microRoutineRunner) return nullptr;
    return m_microRoutineRunner->AddRoutine(std::move(routine));
}

void ViewControllerBase::StopMicroRoutine(const MicroRoutineHandle& routine) {
    if (m_microRoutineRunner) m_microRoutineRunner->RemoveRoutine(routine);
}

engine::Canvas* ViewControllerBase::GetCanvas() {
    if (auto* c = GetComponent<engine::Canvas>()) return c;
    return gameObject() ? gameObject()->GetComponentInChildren<engine::Canvas>(true) : nullptr;
}

ViewPageItem::PlatformOption ViewControllerBase::platform() {
    return ViewSystemUtilitys::SetupPlatformDefine();
}

namespace {
std::vector<std::shared_ptr<ViewPageItem>> Filter(const View& view) {
    const auto running = ViewControllerBase::platform();
    std::vector<std::shared_ptr<ViewPageItem>> out;
    for (auto& item : view.viewPageItems) {
        // Null items are dropped along with the excluded ones. The result shares its items with
        // the view, so changing one changes the view's data.
        if (item && !IsSet(item->excludePlatform, running)) out.push_back(item);
    }
    return out;
}
}  // namespace

std::vector<std::shared_ptr<ViewPageItem>> ViewControllerBase::GetAllViewPageItemInViewPage(
    const ViewPage& vp) {
    return Filter(vp);
}

std::vector<std::shared_ptr<ViewPageItem>> ViewControllerBase::GetAllViewPageItemInViewState(
    const ViewState& vs) {
    return Filter(vs);
}

}  // namespace ViewSystem
