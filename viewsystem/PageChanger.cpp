#include "viewsystem/PageChanger.h"

#include "utility/singletons/WaitForStandardInstruction.h"
#include "utility/utilitys/InvalidOperationException.h"
#include "viewsystem/ViewControllerBase.h"

namespace ViewSystem {

engine::Handle<ViewControllerBase> PageChanger::viewController;

PageChanger::PageChanger(ViewControllerBase* controller) {
    viewController.Reset(controller);
}

PageChanger& PageChanger::Reset() {
    OnStart = nullptr;
    OnChanged = nullptr;
    // A weak reference: the pool owns idle requests, the callback must not keep its own one alive.
    // The callback belongs to this use of the request only: a request shown twice completes twice,
    // and only the first completion hands it back; one taken again since is left to its new user.
    std::weak_ptr<PageChanger> self = weak_from_this();
    const uint64_t use = ++m_use;
    OnComplete = [self, use]() {
        if (auto me = self.lock(); me && me->m_use == use) me->RecoveryToPool();
    };
    targetPage.clear();
    ignoreTimeScale = true;
    waitPreviousPageFinish = false;
    ignoreClickProtection = false;
    models.clear();
    return *this;
}

void PageChanger::RecoveryToPool() {
    Reset();
    ViewControllerBase::RecoveryToPool(shared_from_this());
}

PageChanger& OverlayPageChanger::Reset() {
    replayWhileSamePage = false;
    ignoreTransition = false;
    tweenTime = 0.4f;
    return PageChanger::Reset();
}

PageChanger::Callback PageChanger::KeepAliveUntilComplete() {
    if (!OnComplete) return nullptr;
    // The running change holds the request through its callback, so a request nobody else keeps
    // still reaches its completion (and its pool); the hold ends with the change.
    return [keep = shared_from_this(), complete = OnComplete]() { complete(); };
}

// Each change reads a copy of the request whose completion holds the request until it has run.
std::shared_ptr<engine::Routine> FullPageChanger::_Show() {
    auto* c = viewController.Get();
    if (!c) return nullptr;
    FullPageChanger running(*this);
    running.OnComplete = KeepAliveUntilComplete();
    return c->ChangePage(running);
}

std::shared_ptr<engine::Routine> OverlayPageChanger::_Show() {
    auto* c = viewController.Get();
    if (!c) return nullptr;
    OverlayPageChanger running(*this);
    running.OnComplete = KeepAliveUntilComplete();
    return c->ShowOverlayViewPage(running);
}

std::shared_ptr<engine::Routine> OverlayPageChanger::_Leave() {
    auto* c = viewController.Get();
    if (!c) return nullptr;
    OverlayPageChanger running(*this);
    running.OnComplete = KeepAliveUntilComplete();
    return c->LeaveOverlayViewPage(running);
}

namespace {
std::shared_ptr<QuillbeamGames::WaitForStandardInstruction> Wrap(
    const std::shared_ptr<engine::Routine>& routine) {
    auto* c = PageChanger::viewController.Get();
    if (!c || !routine) return nullptr;
    return std::make_shared<QuillbeamGames::WaitForStandardInstruction>(c, routine);
}
}  // namespace

std::shared_ptr<QuillbeamGames::WaitForStandardInstruction> PageChangerExtension::Show(
    const std::shared_ptr<PageChanger>& r, bool) {
    return Wrap(r->_Show());
}

std::shared_ptr<QuillbeamGames::WaitForStandardInstruction> OverlayPageChangerExtension::Leave(
    const R& r, bool) {
    return Wrap(r->_Leave());
}

OverlayPageChangerExtension::R OverlayPageChangerExtension::_OnChanged(R, PageChanger::Callback) {
    throw QuillbeamGames::InvalidOperationException("Overpage doesn't have callback of OnChanged.");
}

}  // namespace ViewSystem
