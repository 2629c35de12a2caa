/*
 * Merges two sources into one trace that tests can compare: the hooks that elements record in
 * Hooks() and the entries passed to Note. Hooks wait in their own list until FlushHooks moves them
 * over, so writing or taking the trace flushes first to keep the order. Start sets the controller
 * that RunUntilIdle reads and must therefore run before it.
 */
#include "PageFlowFixture.h"

namespace viewsystem_test {

using namespace ViewSystem;

namespace {
std::string PageName(const std::shared_ptr<ViewPage>& p) {
    return p ? p->name : "none";
}
std::string StateName(const std::shared_ptr<ViewState>& s) {
    return s ? s->name : "none";
}
}  // namespace

PageFlowTest::PageFlowTest() = default;

engine::GameObject* PageFlowTest::MakeScreen(const std::string& name, bool unique,
                                             ViewElement::TransitionType transition) {
    auto* t = MakeTemplate(name, transition, unique);
    t->AddComponent<HookRecorder>();
    return t;
}

void PageFlowTest::FlushHooks() {
    // The stamp is the frame number at the flush, which is why Frame flushes before it raises the
    // number and again after the step.
    for (auto& h : Hooks()) trace.push_back("f" + std::to_string(frame) + " " + h);
    Hooks().clear();
}

void PageFlowTest::Note(const std::string& entry) {
    // Hooks recorded so far come first: they happened before this entry.
    FlushHooks();
    trace.push_back("f" + std::to_string(frame) + " " + entry);
}

std::vector<std::string> PageFlowTest::TakeTrace() {
    FlushHooks();
    auto out = std::move(trace);
    // A moved-from vector has unspecified contents, so it is cleared before new entries go in.
    trace.clear();
    return out;
}

ViewController* PageFlowTest::Start(std::shared_ptr<ViewSystemSaveData> data) {
    controller = MakeController(std::move(data));
    // The controller wakes in this frame. Listeners added before that are never called, so the
    // subscriptions have to follow it.
    Frame();
    auto* c = controller;
    ViewControllerBase::OnViewPageChangeStart.AddListener(
        [this, c](ViewControllerBase* sender, const auto& a) {
            EXPECT_EQ(sender, c);
            Note("PageChangeStart " + PageName(a.viewPageWillLeave) + "->" +
                 PageName(a.viewPageWillShow));
        });
    ViewControllerBase::OnViewPageChange.AddListener([this](ViewControllerBase*, const auto& a) {
        Note("PageChange " + PageName(a.currentViewPage) + " last " + PageName(a.lastViewPage));
    });
    ViewControllerBase::OnViewStateChange.AddListener([this](ViewControllerBase*, const auto& a) {
        Note("StateChange " + StateName(a.currentViewState) + " last " +
             StateName(a.lastViewState));
    });
    ViewControllerBase::OnViewPageChangeEnd.AddListener([this](ViewControllerBase*, const auto& a) {
        Note("PageChangeEnd " + PageName(a.currentViewPage) + " last " + PageName(a.lastViewPage));
    });
    ViewControllerBase::OnOverlayPageShow.AddListener([this](ViewControllerBase*, const auto& a) {
        Note("OverlayShow " + PageName(a.currentViewPage));
    });
    ViewControllerBase::OnOverlayPageLeave.AddListener([this](ViewControllerBase*, const auto& a) {
        Note("OverlayLeave " + PageName(a.currentViewPage));
    });
    Hooks().clear();
    return controller;
}

void PageFlowTest::RunUntilIdle() {
    // After 100 frames, 10 s at the default step, the loop ends without a failure, so callers must
    // check the result themselves.
    for (int i = 0; i < 100 && controller->IsPageTransition(); ++i) Frame();
}

}  // namespace viewsystem_test
