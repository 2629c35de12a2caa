#pragma once
#include <array>
#include <optional>

#include "engine/Vector.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

class RectTransform;

// Screen layout of the UI model. A root canvas (screen overlay; a camera canvas is placed the
// same way) covers the whole screen: Screen::width() x height() pixels, Canvas::scaleFactor()
// pixels per canvas unit (1 unless a CanvasScaler on the canvas says otherwise). Below it each
// rectangle takes its anchor area from its parent's laid-out rectangle, adds its size delta, and
// puts its pivot at the anchors' reference point plus its anchored position; its Transform's local
// scale and rotation (projected onto the screen plane, exact for z rotations) turn it about the
// pivot. The Transform's position plays no part: rectangles are placed by their anchored positions.
// Objects without a rectangle between two rectangles pass their parent's placement on unchanged.
//
// Nothing is cached: each call walks up to the root canvas. Main thread only.
class UILayout {
  public:
    // The placement of a root canvas's rectangle: the whole screen in the canvas's units, about
    // the rectangle's pivot (the screen's centre for a canvas without a rectangle, nullptr).
    static RectPlacement RootPlacement(const RectTransform* canvasRect);
    // The placement of `child` below a parent placed at `parent`.
    static RectPlacement ChildPlacement(const RectPlacement& parent, const RectTransform& child);
    // The placement of any rectangle: none when no canvas sits at the top of its chain of
    // rectangles (such a rectangle is not on the screen).
    static std::optional<RectPlacement> PlacementOf(const RectTransform& rect);

    // The laid-out rectangle in its own space (RectTransform::rect() with the root canvas
    // covering the screen); rect() when it is not on a canvas.
    static Rect LocalRectOf(const RectTransform& rect);
    // The corners in screen pixels: bottom-left, top-left, top-right, bottom-right. All at the
    // origin when it is not on a canvas.
    static std::array<Vector2, 4> ScreenCornersOf(const RectTransform& rect);
    // The smallest screen rectangle (pixels, lower-left corner and size) holding the corners.
    static Rect ScreenRectOf(const RectTransform& rect);
    // The local point (the space of LocalRectOf) under a screen point; none when the rectangle
    // is not on a canvas or is scaled to nothing.
    static std::optional<Vector2> ScreenToLocal(const RectTransform& rect,
                                                const Vector2& screenPoint);
    // Whether the screen point falls on the laid-out rectangle (edges included).
    static bool ContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
};

}  // namespace engine
