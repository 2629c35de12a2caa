#pragma once
#include "engine/ui/RectPlacement.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic in the UI's draw order, with what the hierarchy above it says about it.
struct UIDrawItem {
    Graphic* graphic = nullptr;
    RectPlacement placement;         // its rectangle on the screen
    float groupAlpha = 1.0f;         // product of the canvas-group alphas that reach it
    bool blocksRaycasts = true;      // no canvas group that reaches it turns hits off
    bool interactable = true;        // no canvas group that reaches it turns interaction off
    bool hasRaycaster = false;       // a canvas at or above it has an enabled GraphicRaycaster
    const Canvas* canvas = nullptr;  // the canvas whose sorting it is drawn with
};

}  // namespace engine
