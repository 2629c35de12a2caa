#pragma once
#include <string>

#include "engine/Handle.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Animation;
}

namespace Game {

// The store's background shape: after every page change it plays "ShapeOff" on arriving at the
// page "Store" and "ShapeOn" on leaving it (the first change to another page plays "ShapeOn",
// since the shape starts on).
class UI_WelcomeBG : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kStorePage = PageNames::kStore;

    UI_WelcomeBG() = default;

    // The page change to `currentPage` (the full page shown now).
    void OnPageChanged(const std::string& currentPage);

    void OnChangedPage() override;

    engine::Handle<engine::Animation> _animation;
    bool isShapeOn = true;
    bool isShapeOnLast = true;
};

}  // namespace Game
