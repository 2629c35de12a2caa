#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/Transform.h"
#include "viewsystem/UIRectFlag.h"
#include "viewsystem/ViewSystemUIRectData.h"

namespace ViewSystem {

// One placement of an element: under which object (a path below the controller's object; empty
// places it directly under the page root), with which stored values, and which of them apply.
struct ViewElementTransform {
    engine::Handle<engine::Transform> parent;  // not read at run time
    std::string parentPath;
    ViewSystemUIRectData uiRectData;
    ViewElementUIRectFlag uiRectFlag = ViewElementUIRectFlag::All;
};

// An alternative placement used while the named layout breakpoint is on.
struct BreakPointViewElementTransform {
    std::string breakPointName;
    ViewElementTransform transformData;
};

}  // namespace ViewSystem
