/*
 * Computes where rectangles land on the screen. A placement pairs a rectangle in its own space,
 * with the pivot at the origin, with the affine map from that space to pixels. The root canvas
 * gets its placement from the screen, and each level below derives its own from its parent's. The
 * corner, bounds and hit queries all start from the placement that this chain yields, so they
 * agree with one another.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// The whole screen in canvas units of `scale` pixels each, about `pivot`.
RectPlacement ScreenPlacement(const Vector2& pivot, float scale) {
    const Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Vector2 size = pixels / scale;
    // Puts the pivot at local (0, 0). On a 1920 x 1080 screen with scale 2 and a centred pivot,
    // the size is 960 x 540, the corner (-480, -270) and the origin (960, 540), so the corner maps
    // to pixel (0, 0).
    const Vector2 corner = -Vector2::Scale(size, pivot);
    RectPlacement p;
    p.local = Rect(corner.x, corner.y, size.x, size.y);
    p.toScreen.origin = -corner * scale;
    p.toScreen.xAxis = {scale, 0.0f};
    p.toScreen.yAxis = {0.0f, scale};
    return p;
}

}  // namespace

RectPlacement UILayout::RootPlacement(const RectTransform* canvasRect) {
    const GameObject* go = canvasRect ? canvasRect->gameObject() : nullptr;
    const Canvas* canvas = go ? go->GetComponent<Canvas>() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return ScreenPlacement(canvasRect ? canvasRect->pivot() : Vector2{0.5f, 0.5f}, scale);
}

RectPlacement UILayout::ChildPlacement(const RectPlacement& parent, const RectTransform& child) {
    const Rect& pr = parent.local;
    const Vector2 lo = pr.position() + Vector2::Scale(pr.size(), child.anchorMin());
    const Vector2 hi = pr.position() + Vector2::Scale(pr.size(), child.anchorMax());
    // The size delta adds to the anchor span. With a parent from x = -50 to 50, anchors 0.25 and
    // 0.75 and a delta of -10, the span runs from -25 to 25 and the width is 40. A centred pivot
    // with an anchored x of 5 then sits at 5, and the edges at -15 and 25 in the parent's space.
    const Vector2 size = (hi - lo) + child.sizeDelta();
    const Vector2 pivotAt = lo + Vector2::Scale(hi - lo, child.pivot()) + child.anchoredPosition();
    const Vector2 corner = -Vector2::Scale(size, child.pivot());

    UIAffine inner;
    inner.origin = pivotAt;
    if (const Transform* t = child.transform()) {
        const Vector3 s = t->localScale();
        const Quaternion& q = t->localRotation();
        // The axes are scaled first and rotated after. Dropping z projects them onto the screen
        // plane, so a tilt about x or y shortens them.
        const Vector3 x = q * Vector3{s.x, 0.0f, 0.0f};
        const Vector3 y = q * Vector3{0.0f, s.y, 0.0f};
        inner.xAxis = {x.x, x.y};
        inner.yAxis = {y.x, y.y};
    }
    RectPlacement p;
    p.local = Rect(corner.x, corner.y, size.x, size.y);
    // The child's map runs first and its parent's after it, so scales and rotations accumulate
    // down the levels.
    p.toScreen = parent.toScreen.Compose(inner);
    return p;
}

std::optional<RectPlacement> UILayout::PlacementOf(const RectTransform& rect) {
    const GameObject* go = rect.gameObject();
    if (!go) return std::nullopt;
    const Canvas* nearest = go->GetComponentInParent<Canvas>();
    if (!nearest) return std::nullopt;
    const Canvas* root = nearest->rootCanvas();
    if (root->renderMode() == Canvas::RenderMode::WorldSpace) return std::nullopt;
    const GameObject* rootObject = root->gameObject();

    // The rectangles from the one below the root canvas down to `rect`.
    std::vector<const RectTransform*> chain;
    // Stops short of the root canvas, whose rectangle is placed from the screen and not from
    // anchors.
    for (const GameObject* o = go; o && o != rootObject; o = o->parent()) {
        if (auto* r = o->GetComponent<RectTransform>()) chain.push_back(r);
    }
    const RectTransform* rootRect = RectTransform::Of(rootObject);
    RectPlacement p = RootPlacement(rootRect);
    // The chain was gathered from the bottom up, but each placement needs its parent's, hence the
    // reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = ChildPlacement(p, **it);
    return p;
}

Rect UILayout::LocalRectOf(const RectTransform& rect) {
    auto p = PlacementOf(rect);
    return p ? p->local : rect.rect();
}

std::array<Vector2, 4> UILayout::ScreenCornersOf(const RectTransform& rect) {
    auto p = PlacementOf(rect);
    if (!p) return {};
    const Rect& r = p->local;
    return {p->toScreen.Apply({r.x, r.y}), p->toScreen.Apply({r.x, r.yMax()}),
            p->toScreen.Apply({r.xMax(), r.yMax()}), p->toScreen.Apply({r.xMax(), r.y})};
}

Rect UILayout::ScreenRectOf(const RectTransform& rect) {
    auto c = ScreenCornersOf(rect);
    // Rotation or a negative scale can make any corner the leftmost or lowest, so all four are
    // compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> UILayout::ScreenToLocal(const RectTransform& rect,
                                               const Vector2& screenPoint) {
    auto p = PlacementOf(rect);
    if (!p) return std::nullopt;
    return p->toScreen.Inverse(screenPoint);
}

bool UILayout::ContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
    auto p = PlacementOf(rect);
    if (!p) return false;
    // Testing in local space keeps the hit exact for rotated rectangles, where screen bounds would
    // also accept points beside them. A map that cannot be inverted counts as a miss.
    auto local = p->toScreen.Inverse(screenPoint);
    const Rect& r = p->local;
    return local && local->x >= r.x && local->x <= r.xMax() && local->y >= r.y &&
           local->y <= r.yMax();
}

}  // namespace engine
