#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace QuillbeamGames {
class WaitForStandardInstruction;
}

namespace ViewSystem {

class ViewControllerBase;

// A page request: target page, callbacks and flags, started once. Requests are pooled by the
// controller and go back to their pool through the default completion callback.
class PageChanger : public std::enable_shared_from_this<PageChanger> {
  public:
    using Callback = std::function<void()>;
    enum class Kind { Full, Overlay };

    explicit PageChanger(ViewControllerBase* controller);
    // A request as a plain value: the description of one change that the controller's flows read,
    // bound to no pool and leaving the shared controller as it is.
    PageChanger() = default;
    PageChanger(const PageChanger&) = default;
    PageChanger& operator=(const PageChanger&) = default;
    virtual ~PageChanger() = default;

    virtual Kind kind() const = 0;
    virtual PageChanger& Reset();
    virtual std::shared_ptr<engine::Routine> _Show() { return nullptr; }
    // Reset, then back to the controller's pool of this kind.
    void RecoveryToPool();

    Callback OnStart;
    Callback OnChanged;
    Callback OnComplete;
    std::string targetPage;
    bool ignoreTimeScale = true;
    bool waitPreviousPageFinish = false;
    bool ignoreClickProtection = false;
    std::vector<std::shared_ptr<engine::Object>> models;

    // The controller shared by all requests (set by every constructor that takes one).
    static engine::Handle<ViewControllerBase> viewController;

  protected:
    // OnComplete, holding this request until it has run.
    Callback KeepAliveUntilComplete();

  private:
    // Counts the resets; the default completion callback hands the request back only while the
    // count is still the one it was made with.
    uint64_t m_use = 0;
};

class FullPageChanger : public PageChanger {
  public:
    using PageChanger::PageChanger;
    Kind kind() const override { return Kind::Full; }
    std::shared_ptr<engine::Routine> _Show() override;
};

class OverlayPageChanger : public PageChanger {
  public:
    using PageChanger::PageChanger;
    Kind kind() const override { return Kind::Overlay; }
    PageChanger& Reset() override;
    std::shared_ptr<engine::Routine> _Show() override;
    std::shared_ptr<engine::Routine> _Leave();

    bool replayWhileSamePage = false;
    bool ignoreTransition = false;
    float tweenTime = 0.4f;  // seconds
};

// Chained setters of any request; each returns the same request.
struct PageChangerExtension {
    template <class T>
    static std::shared_ptr<T> SetPage(std::shared_ptr<T> r, const std::string& page) {
        r->targetPage = page;
        return r;
    }
    template <class T>
    static std::shared_ptr<T> OnStart(std::shared_ptr<T> r, PageChanger::Callback c) {
        r->OnStart = std::move(c);
        return r;
    }
    template <class T>
    static std::shared_ptr<T> OnChanged(std::shared_ptr<T> r, PageChanger::Callback c) {
        r->OnChanged = std::move(c);
        return r;
    }
    template <class T>
    static std::shared_ptr<T> OnComplete(std::shared_ptr<T> r, PageChanger::Callback c) {
        r->OnComplete = std::move(c);
        return r;
    }
    template <class T>
    static std::shared_ptr<T> SetWaitPreviousPageFinish(std::shared_ptr<T> r, bool v) {
        r->waitPreviousPageFinish = v;
        return r;
    }
    template <class T>
    static std::shared_ptr<T> SetIgnoreTimeScale(std::shared_ptr<T> r, bool v) {
        r->ignoreTimeScale = v;
        return r;
    }
    template <class T>
    static std::shared_ptr<T> SetIgnoreClickProtection(std::shared_ptr<T> r, bool v) {
        r->ignoreClickProtection = v;
        return r;
    }
    template <class T>
    static std::shared_ptr<T> SetPageModel(std::shared_ptr<T> r,
                                           std::vector<std::shared_ptr<engine::Object>> m) {
        r->models = std::move(m);
        return r;
    }
    static std::shared_ptr<engine::Routine> Show(const std::shared_ptr<PageChanger>& r) {
        return r->_Show();
    }
    // The same change, as a wait that a routine can yield (hosted by the controller).
    static std::shared_ptr<QuillbeamGames::WaitForStandardInstruction> Show(
        const std::shared_ptr<PageChanger>& r, bool);
};

struct FullPageChangerExtension {
    using R = std::shared_ptr<FullPageChanger>;
    static R SetPage(R r, const std::string& page) {
        return PageChangerExtension::SetPage(std::move(r), page);
    }
    static R OnStart(R r, PageChanger::Callback c) {
        return PageChangerExtension::OnStart(std::move(r), std::move(c));
    }
    static R OnChanged(R r, PageChanger::Callback c) {
        return PageChangerExtension::OnChanged(std::move(r), std::move(c));
    }
    static R OnComplete(R r, PageChanger::Callback c) {
        return PageChangerExtension::OnComplete(std::move(r), std::move(c));
    }
    static std::shared_ptr<engine::Routine> Show(const R& r) { return r->_Show(); }
};

struct OverlayPageChangerExtension {
    using R = std::shared_ptr<OverlayPageChanger>;
    static R SetPage(R r, const std::string& page) {
        return PageChangerExtension::SetPage(std::move(r), page);
    }
    static R OnStart(R r, PageChanger::Callback c) {
        return PageChangerExtension::OnStart(std::move(r), std::move(c));
    }
    static R OnComplete(R r, PageChanger::Callback c) {
        return PageChangerExtension::OnComplete(std::move(r), std::move(c));
    }
    static R SetWaitPreviousPageFinish(R r, bool v) {
        return PageChangerExtension::SetWaitPreviousPageFinish(std::move(r), v);
    }
    static R SetIgnoreTimeScale(R r, bool v) {
        return PageChangerExtension::SetIgnoreTimeScale(std::move(r), v);
    }
    static R SetReplayWhileSamePage(R r, bool v) {
        r->replayWhileSamePage = v;
        return r;
    }
    static R SetIgnoreTransition(R r, bool v) {
        r->ignoreTransition = v;
        return r;
    }
    static R SetTweenTime(R r, float v) {
        r->tweenTime = v;
        return r;
    }
    static std::shared_ptr<engine::Routine> Leave(const R& r) { return r->_Leave(); }
    static std::shared_ptr<QuillbeamGames::WaitForStandardInstruction> Leave(const R& r, bool);
    // Overlay requests have no changed callback of their own: always throws.
    [[noreturn]] static R _OnChanged(R r, PageChanger::Callback c);
};

}  // namespace ViewSystem
