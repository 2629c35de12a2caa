#pragma once

namespace ViewSystem {

// The hooks of a screen component on a view element. When each runs: OnChangePage at the start
// of every change-page run; OnBeforeShow and OnStartShow around the show transition's start;
// OnBeforeLeave at the start of a leave and OnStartLeave at its end, just before the element is
// finished; OnChangedPage and RefreshView when the element is asked to.
class IViewElementLifeCycle {
  public:
    virtual ~IViewElementLifeCycle() = default;
    virtual void OnBeforeShow() = 0;
    virtual void OnBeforeLeave() = 0;
    virtual void OnStartShow() = 0;
    virtual void OnStartLeave() = 0;
    virtual void OnChangePage(bool show) = 0;
    virtual void OnChangedPage() = 0;
    virtual void RefreshView() = 0;
};

// Marker of components on unique elements that can be fetched or injected by type.
class IViewElementSingleton {
  public:
    virtual ~IViewElementSingleton() = default;
};

// Marker of the game's screen components on unique elements.
class IViewElementInjectable : public IViewElementSingleton {};

}  // namespace ViewSystem
