#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/SafePadding.h"
#include "viewsystem/ViewPageItem.h"

namespace ViewSystem {

// A named set of page items.
class View {
  public:
    virtual ~View() = default;
    std::string name;
    std::vector<std::shared_ptr<ViewPageItem>> viewPageItems;
};

// Items shared by several pages.
class ViewState : public View {
  public:
    int targetFrameRate = -1;  // not read
};

// A full page or an overlay page.
class ViewPage : public View {
  public:
    enum class ViewPageType : int32_t { FullPage = 0, Overlay = 1 };
    enum class ViewPageTransitionTimingType : int32_t {
        WithPervious = 0,
        AfterPervious = 1,
        Custom = 2
    };

    engine::Handle<engine::RectTransform> runtimePageRoot;  // run time
    float customPageTransitionWaitTime = 0.5f;
    std::string viewState;
    ViewPageType viewPageType = ViewPageType::FullPage;
    ViewPageTransitionTimingType viewPageTransitionTimingType =
        ViewPageTransitionTimingType::WithPervious;
    int canvasSortOrder = 0;
    bool ignoreAutoSorting = false;  // not read
    SafePadding::PerEdgeValues edgeValues;
    bool flipPadding = false;  // not read
    bool useGlobalSafePadding = true;
    bool IsNavigation = false;
    std::optional<ViewElementNavigationTarget> _firstSelectSetting;
    std::vector<ViewElementNavigationDataViewState> navigationDatasForViewState;

    // The control that gets the first focus, or nullptr.
    engine::Selectable* firstSelected() const;
    // Navigation records grouped by item id, built on first use and cached.
    const std::map<std::string, std::vector<ViewElementNavigationData>>& stateNavDict();
    // Item ids of stateNavDict in first-appearance order.
    const std::vector<std::string>& stateNavOrder();

  private:
    std::optional<std::map<std::string, std::vector<ViewElementNavigationData>>>
        _navigationDatasForViewStateDict;
    std::vector<std::string> m_stateNavOrder;
};

// A node of the editor's page graph holding one state or page.
struct ViewStateSaveData {
    ViewStateSaveData() = default;
    ViewStateSaveData(engine::Vector2 position, std::shared_ptr<ViewState> state)
        : nodePosition(position), viewState(std::move(state)) {}
    engine::Vector2 nodePosition;  // not read
    std::shared_ptr<ViewState> viewState;
};

struct ViewPageSaveData {
    ViewPageSaveData() = default;
    ViewPageSaveData(engine::Vector2 position, std::shared_ptr<ViewPage> page)
        : nodePosition(position), viewPage(std::move(page)) {}
    engine::Vector2 nodePosition;  // not read
    std::shared_ptr<ViewPage> viewPage;
};

}  // namespace ViewSystem
