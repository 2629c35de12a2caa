#pragma once
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace ViewSystem {

class ViewElement;

// Component base of screen parts that take part in an element's life: each hook runs its
// handler event. A component on the element's own object is collected by the element's set-up;
// one on a descendant registers itself with the nearest element above it when it wakes.
class ViewElementBehaviour : public engine::Behaviour, public IViewElementLifeCycle {
  public:
    using BoolEvent = engine::UIEvent<bool>;

    ViewElementBehaviour() = default;

    void OnBeforeLeave() override { OnBeforeLeaveHandler.Invoke(); }
    void OnBeforeShow() override { OnBeforeShowHandler.Invoke(); }
    void OnChangePage(bool show) override { OnChangePageHandler.Invoke(show); }
    void OnStartLeave() override { OnStartLeaveHandler.Invoke(); }
    void OnStartShow() override { OnStartShowHandler.Invoke(); }
    void OnChangedPage() override { OnChangedPageHandler.Invoke(); }
    void RefreshView() override {}
    virtual void AttachToElement();

    void Awake() override { AttachToElement(); }
    void OnDestroy() override;

    ViewElement* viewElement() const;

    engine::UIEvent<> OnBeforeLeaveHandler;
    engine::UIEvent<> OnBeforeShowHandler;
    engine::UIEvent<> OnStartLeaveHandler;
    engine::UIEvent<> OnStartShowHandler;
    engine::UIEvent<> OnChangedPageHandler;
    BoolEvent OnChangePageHandler;

  protected:
    engine::Handle<ViewElement> m_viewElement;
};

// The base of screen components.
class ViewElementLifeCycle : public ViewElementBehaviour {
  public:
    ViewElementLifeCycle() = default;
};

// Marks an element nested inside another element's template.
class NestedViewElement : public engine::Behaviour {
  public:
    NestedViewElement() = default;
};

}  // namespace ViewSystem
