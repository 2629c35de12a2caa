#pragma once
#include <vector>

#include "engine/ui/UIDrawItem.h"

namespace engine {

// The graphics of the screen's canvases in the order they are drawn (later ones over earlier
// ones). Canvases: every active, enabled root canvas of the loaded scenes whose render mode is
// a screen one (world canvases are not drawn on the screen), and every nested canvas with
// overrideSorting, ordered by renderOrder() (a stable order: ties keep the scenes' object
// order); a nested canvas without overrideSorting draws in its parent canvas's place. Within a
// canvas, graphics follow the hierarchy depth first, an object before its children, children in
// sibling order, components in their order. Only active objects and enabled graphics count; a
// disabled nested canvas hides what is below it. Canvas groups multiply their alphas down the
// tree; a group with ignoreParentGroups starts afresh. Main thread only.
class UIDrawList {
  public:
    static std::vector<UIDrawItem> Build();
};

}  // namespace engine
