#pragma once
#include "engine/ui/Rect.h"
#include "engine/ui/UIAffine.h"

namespace engine {

// Where a rectangle lies on the screen: its rectangle in its own space (pivot at the origin,
// canvas units, the same space as RectTransform::rect()) and the map from that space to screen
// pixels.
struct RectPlacement {
    Rect local;
    UIAffine toScreen;
};

}  // namespace engine
