/*
 * Flattens the hierarchies of the screen canvases into one back-to-front list of graphics. Each
 * root canvas is walked depth first, carrying the placement and the inherited group state
 * downwards, and its graphics are collected in a unit. A nested canvas that overrides sorting
 * opens a unit of its own. The units are then sorted by order and joined, so graphics move between
 * canvases only as whole units.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Passed by value down the walk, so what one child's groups change never reaches its siblings.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool hasRaycaster = false;
};

// The graphics of one sorting canvas, in hierarchy order.
struct SortUnit {
    const Canvas* canvas = nullptr;
    int order = 0;
    std::vector<UIDrawItem> items;
};

class Walker {
  public:
    std::vector<SortUnit> units;

    void WalkRoot(const Canvas& root) {
        const GameObject* go = root.gameObject();
        const RectPlacement placement = UILayout::RootPlacement(RectTransform::Of(go));
        units.push_back({&root, root.renderOrder(), {}});
        Visit(*go, placement, Inherited{}, units.size() - 1);
    }

  private:
    // The unit is an index, not a reference, because a nested canvas may grow the vector during
    // the recursion and move its elements.
    void Visit(const GameObject& o, const RectPlacement& placement, Inherited state, size_t unit) {
        for (auto* g : o.GetComponents<CanvasGroup>()) {
            // Replaces everything gathered so far, including earlier groups on this same object.
            // Below a parent alpha of 0.5, a group of 0.5 gives 0.25 normally but 0.5 when it
            // ignores its parents.
            if (g->m_ignoreParentGroups) {
                state.alpha = g->alpha();
                state.blocksRaycasts = g->blocksRaycasts();
                state.interactable = g->interactable();
            } else {
                state.alpha *= g->alpha();
                state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts();
                state.interactable = state.interactable && g->interactable();
            }
        }
        for (auto* r : o.GetComponents<GraphicRaycaster>()) {
            if (r->enabled()) state.hasRaycaster = true;
        }
        for (auto* g : o.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            UIDrawItem item;
            item.graphic = g;
            item.placement = placement;
            item.groupAlpha = state.alpha;
            item.blocksRaycasts = state.blocksRaycasts;
            item.interactable = state.interactable;
            item.hasRaycaster = state.hasRaycaster;
            item.canvas = units[unit].canvas;
            units[unit].items.push_back(item);
        }
        for (const auto& child : o.children()) {
            // The object's own flag is enough here: the walk starts at an active root and has
            // passed only active objects on its way down.
            if (!child || child->IsDestroyed() || !child->activeSelf()) continue;
            size_t childUnit = unit;
            if (auto* c = child->GetComponent<Canvas>()) {
                if (!c->enabled()) continue;
                if (c->overrideSorting()) {
                    units.push_back({c, c->renderOrder(), {}});
                    childUnit = units.size() - 1;
                }
            }
            const RectTransform* rect = RectTransform::Of(child.get());
            // The inherited state carries on into a canvas with its own sorting; only the unit its
            // graphics go to changes.
            Visit(*child, rect ? UILayout::ChildPlacement(placement, *rect) : placement, state,
                  childUnit);
        }
    }
};

}  // namespace

std::vector<UIDrawItem> UIDrawList::Build() {
    Walker walker;
    if (auto* engine = Engine::TryCurrent()) {
        for (auto* canvas : engine->FindObjectsOfType<Canvas>()) {
            if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
            if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) continue;
            walker.WalkRoot(*canvas);
        }
    }
    // Units are opened parent first, so on equal orders a nested canvas lands after its parent's
    // entire unit, even over graphics that follow it in the hierarchy.
    std::stable_sort(walker.units.begin(), walker.units.end(),
                     [](const SortUnit& a, const SortUnit& b) { return a.order < b.order; });
    std::vector<UIDrawItem> out;
    for (auto& u : walker.units) out.insert(out.end(), u.items.begin(), u.items.end());
    return out;
}

}  // namespace engine
