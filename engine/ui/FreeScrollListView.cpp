/*
 * Shows the part of a long item list that is in view, using pooled cells. The scroller holds a
 * position counted in items; PlaceCells turns it into places from 0 to 1 across the view, claims a
 * cell for each index in that range, hands over new items and moves the cells. Relayout connects
 * to the scroller, passes it the item count and view size, and places the cells; after that the
 * scroller's value changes drive PlaceCells directly.
 */
#include "engine/ui/FreeScrollListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// Positions this close outside 0..1 still count as in view (float steps of the interval).
constexpr float kEdge = 1e-4f;
}  // namespace

void FreeScrollCellBase::UpdatePosition(float position) {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    // In a view 400 units long, position 0.25 lies 100 units before the centre, giving -100.
    const float along = (position - 0.5f) * m_axisLength;
    Vector2 at = rect->anchoredPosition();
    // The head end is the left of a horizontal view and the top of a vertical one.
    if (m_vertical) {
        // Local y points up, so moving on from the top means a falling y.
        at.y = -along;
    } else {
        at.x = along;
    }
    rect->SetAnchoredPosition(at);
}

Scroller* FreeScrollListView::scroller() {
    if (auto* s = m_Scroller.Get()) return s;
    GameObject* go = gameObject();
    if (!go) return nullptr;
    auto* s = go->GetComponent<Scroller>();
    if (!s) {
        s = go->AddComponent<Scroller>();
        // The direction is set just for a scroller added here; one already on the object keeps its
        // own.
        s->m_ScrollDirection = Scroller::ScrollDirection::Horizontal;
    }
    m_Scroller.Reset(s);
    return s;
}

float FreeScrollListView::ViewLength(bool vertical) const {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return 0;
    const Rect r = UILayout::LocalRectOf(*rect);
    return vertical ? r.height : r.width;
}

void FreeScrollListView::Start() {
    Relayout();
}

void FreeScrollListView::Relayout() {
    Scroller* sc = scroller();
    if (!sc) return;
    // Subscribes once per scroller, however often Relayout runs; a second subscription would place
    // the cells twice for one change. The callback holds a handle rather than a bare pointer, so
    // it does nothing once the view is gone.
    if (m_subscribed.Get() != sc) {
        Handle<FreeScrollListView> self(this);
        sc->OnValueChanged([self](float position) {
            if (auto* view = self.Get()) view->PlaceCells(position);
        });
        m_subscribed.Reset(sc);
    }
    if (!(m_CellInterval > 0) || !std::isfinite(m_CellInterval)) {
        if (!m_reportedInterval) {
            Log::Warning("Free-scroll view '" + gameObject()->GetName() +
                         "': the cell interval must be above 0; it shows no cells");
        }
        m_reportedInterval = true;
        // Claiming an empty set takes away the cells shown under an earlier, valid interval.
        m_pool.Claim({}, m_version, nullptr, gameObject(), gameObject()->GetName());
        return;
    }
    const bool vertical = sc->m_ScrollDirection == Scroller::ScrollDirection::Vertical;
    sc->SetTotalCount(itemCount());
    sc->SetViewportSize(ViewLength(vertical));
    // One view length holds 1 / interval cells: an interval of 0.2 gives 5.
    sc->SetScrollSensitivity(1.0f / m_CellInterval);
    const float p = sc->position();
    // The position can lie outside the limits after the list got shorter. It is left alone during
    // a drag and for an unrestricted scroller.
    if (sc->m_MovementType != Scroller::MovementType::Unrestricted && !sc->isDragging() &&
        (p < sc->minPosition() || p > sc->maxPosition()))
        sc->SetPosition(p);
    // Called even when the position stayed the same, since the view's length, the interval or the
    // item count may have changed.
    PlaceCells(sc->position());
}

float FreeScrollListView::PositionOf(int index) {
    Scroller* sc = scroller();
    const float at = sc ? sc->position() : 0;
    // With an offset of 0.5, an interval of 0.2 and the scroller at 3, index 4 lies at 0.7.
    return m_ScrollOffset + (static_cast<float>(index) - at) * m_CellInterval;
}

void FreeScrollListView::PlaceCells(float position) {
    if (!(m_CellInterval > 0) || !std::isfinite(position)) return;
    const int n = itemCount();
    std::vector<int> visible;
    // Solves the place formula for the first index at or after the head end. With position 10,
    // offset 0.5 and interval 0.2 the bound is just under 7.5, so the loop starts at 8, whose
    // place is 0.1.
    const float lowest = std::ceil(position - (m_ScrollOffset + kEdge) / m_CellInterval);
    // The limit to n is applied while the value is still a float, so a position far past the end
    // gives n and the loop does not run.
    for (int i = std::max(0, static_cast<int>(std::min<float>(lowest, n))); i < n; ++i) {
        const float p = m_ScrollOffset + (static_cast<float>(i) - position) * m_CellInterval;
        // Places grow with the index, so nothing after the first one past the far end can be in
        // view.
        if (p > 1 + kEdge) break;
        if (p >= -kEdge) visible.push_back(i);
    }
    GameObject* go = gameObject();
    // The loop below pairs claimed[k] with visible[k], so both must keep the same order.
    const auto claimed = m_pool.Claim(visible, m_version, m_CellTemplate.Get(), go,
                                      go ? go->GetName() : std::string());
    Scroller* sc = scroller();
    const bool vertical = sc && sc->m_ScrollDirection == Scroller::ScrollDirection::Vertical;
    const float length = ViewLength(vertical);
    for (size_t k = 0; k < claimed.size(); ++k) {
        auto* cell = dynamic_cast<FreeScrollCellBase*>(claimed[k].cell);
        if (!cell) continue;
        const int i = visible[k];
        if (claimed[k].fresh) HandItem(*cell, i);
        // Both fields must be set before UpdatePosition, whose default placement reads them.
        cell->m_axisLength = length;
        cell->m_vertical = vertical;
        cell->UpdatePosition(m_ScrollOffset + (static_cast<float>(i) - position) * m_CellInterval);
    }
}

void FreeScrollListView::Refresh() {
    ItemsChanged();
    if (auto* sc = scroller()) PlaceCells(sc->position());
}

bool FreeScrollListView::ScrollTo(int index, float duration, EaseFunction ease,
                                  std::function<void()> onComplete) {
    Scroller* sc = scroller();
    if (!sc) return false;
    if (index < 0 || index >= itemCount()) {
        Log::Warning("FreeScrollView.ScrollTo: index " + std::to_string(index) +
                     " is outside the " + std::to_string(itemCount()) + " items of '" +
                     gameObject()->GetName() + "'; nothing moves");
        return false;
    }
    // The items may have changed since the last layout, so the scroller gets the present count
    // before it is sent to an index checked against it.
    sc->SetTotalCount(itemCount());
    sc->ScrollTo(index, duration, std::move(ease), std::move(onComplete));
    return true;
}

bool FreeScrollListView::JumpTo(int index) {
    return ScrollTo(index, 0);
}

FreeScrollCellBase* FreeScrollListView::CellForIndex(int index) const {
    return dynamic_cast<FreeScrollCellBase*>(m_pool.Find(index));
}

std::vector<FreeScrollCellBase*> FreeScrollListView::visibleCells() const {
    std::vector<FreeScrollCellBase*> out;
    for (auto* c : m_pool.cells()) {
        auto* cell = dynamic_cast<FreeScrollCellBase*>(c);
        if (cell && cell->gameObject() && cell->gameObject()->activeSelf()) out.push_back(cell);
    }
    // The pool's order need not follow the items, so the cells are put in index order.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
    return out;
}

}  // namespace engine
