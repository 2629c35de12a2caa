/*
 * Turns a scroll position into the cells that overlap the viewport and lays them out along the
 * scroll axis. The setters and Start lead to Relayout, which measures the viewport, configures the
 * scroller and calls PlaceCells; later position changes reach PlaceCells directly through the
 * subscription made in Relayout. PlaceCells works out the visible indexes, claims pool cells for
 * them and positions them. JumpTo and ScrollTo take their goal from TargetOf, which runs Relayout
 * first so that the bounds it clamps to are current.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void ScrollRectCellBase::UpdatePosition(float, const Vector2& localPosition) {
    if (auto* rect = RectTransform::Of(gameObject())) rect->SetAnchoredPosition(localPosition);
}

void RecyclingListView::SetCellSize(float size) {
    m_CellSize = size;
    Relayout();
}

void RecyclingListView::SetPaddingHead(float padding) {
    m_PaddingHead = padding;
    Relayout();
}

void RecyclingListView::SetPaddingTail(float padding) {
    m_PaddingTail = padding;
    Relayout();
}

void RecyclingListView::SetSpacing(float spacing) {
    m_Spacing = spacing;
    Relayout();
}

// Caches what it finds, so later calls skip the lookup. It may add a component, which is why the
// const methods read m_Scroller directly.
Scroller* RecyclingListView::scroller() {
    if (auto* s = m_Scroller.Get()) return s;
    GameObject* go = gameObject();
    if (!go) return nullptr;
    auto* s = go->GetComponent<Scroller>();
    if (!s) s = go->AddComponent<Scroller>();
    m_Scroller.Reset(s);
    return s;
}

bool RecyclingListView::Vertical() {
    auto* s = scroller();
    return !s || s->m_ScrollDirection == Scroller::ScrollDirection::Vertical;
}

float RecyclingListView::viewportLength() const {
    auto* rect = RectTransform::Of(gameObject());
    if (!rect) return 0;
    const Rect r = UILayout::LocalRectOf(*rect);
    auto* s = m_Scroller.Get();
    const bool vertical = !s || s->m_ScrollDirection == Scroller::ScrollDirection::Vertical;
    return vertical ? r.height : r.width;
}

float RecyclingListView::contentLength() const {
    const int n = itemCount();
    // There is one gap fewer than cells: 3 cells of 100 with spacing 10 give 320 plus the
    // paddings. The max keeps an empty list from subtracting a gap.
    return m_PaddingHead + m_PaddingTail + n * m_CellSize + std::max(0, n - 1) * m_Spacing;
}

void RecyclingListView::Start() {
    Relayout();
}

void RecyclingListView::Relayout() {
    Scroller* sc = scroller();
    if (!sc) return;
    // Subscribes once per scroller, however often the layout runs. The callback holds a Handle
    // instead of `this`, since the scroller may call it after the view is gone.
    if (m_subscribed.Get() != sc) {
        Handle<RecyclingListView> self(this);
        m_subscribedTo = sc->OnValueChanged([self](float position) {
            if (auto* view = self.Get()) view->PlaceCells(position);
        });
        m_subscribed.Reset(sc);
    }
    const float stride = Stride();
    // Written as a negated test so that a NaN stride is caught too. PlaceCells then finds no
    // visible index and claims an empty set; the warning is logged once per view.
    if (!(stride > 0) || !std::isfinite(stride)) {
        if (!m_reportedStride) {
            Log::Warning("Recycling list '" + gameObject()->GetName() +
                         "': cell size plus spacing must be above 0; it shows no cells");
        }
        m_reportedStride = true;
        PlaceCells(0);
        return;
    }
    const float length = viewportLength();
    sc->SetViewportSize(length);
    sc->SetScrollSensitivity(length > 0 ? length / stride : 0);
    // Bounds are in strides: 20 cells of 100 with spacing 10 are 2190 long, so a viewport of 500
    // gives 1690 / 110 = 15.36. Content shorter than the viewport gives 0.
    const float maxPosition = std::max(0.0f, contentLength() - length) / stride;
    sc->SetBounds(0, maxPosition);
    const float p = sc->position();
    // Sets the same value again so that the scroller applies the new bounds to it. A drag in
    // progress is left alone.
    if (sc->m_MovementType != Scroller::MovementType::Unrestricted && !sc->isDragging() &&
        (p < 0 || p > maxPosition))
        sc->SetPosition(p);
    PlaceCells(sc->position());
}

void RecyclingListView::PlaceCells(float position) {
    const float stride = Stride();
    const float length = viewportLength();
    const int n = itemCount();
    std::vector<int> visible;
    const float scrolled = position * stride;
    if (stride > 0 && std::isfinite(stride) && length > 0 && std::isfinite(scrolled)) {
        // Estimates the first index that can reach into view. With stride 110, cell size 100, no
        // padding and scrolled 250 it gives 1; cell 1 ends at 210 and is skipped below, so a
        // viewport of 500 shows cells 2 to 6.
        const float first = std::floor((scrolled - m_PaddingHead - m_CellSize) / stride);
        // Limiting to n before the cast keeps a far position within int range; a position before
        // the head starts at 0.
        for (int i = std::max(0, static_cast<int>(std::min<float>(first, n))); i < n; ++i) {
            const float start = m_PaddingHead + i * stride;
            if (start >= scrolled + length) break;
            if (start + m_CellSize <= scrolled) continue;
            visible.push_back(i);
        }
    }
    GameObject* go = gameObject();
    // The result runs parallel to `visible`: claimed[k] is the cell for visible[k].
    const auto claimed =
        m_pool.Claim(visible, m_version, m_CellTemplate.Get(), go, go ? go->GetName() : "");
    const bool vertical = Vertical();
    for (size_t k = 0; k < claimed.size(); ++k) {
        auto* cell = dynamic_cast<ScrollRectCellBase*>(claimed[k].cell);
        if (!cell) continue;
        const int i = visible[k];
        if (auto* rect = RectTransform::Of(cell->gameObject())) {
            // The pivot sits on the head edge, so the anchored position set below is the cell's
            // start. The zero size delta across the axis stretches the cell to its parent.
            if (vertical) {
                rect->SetAnchorMin({0, 1});
                rect->SetAnchorMax({1, 1});
                rect->SetPivot({0.5f, 1});
                rect->SetSizeDelta({0, m_CellSize});
            } else {
                rect->SetAnchorMin({0, 0});
                rect->SetAnchorMax({0, 1});
                rect->SetPivot({0, 0.5f});
                rect->SetSizeDelta({m_CellSize, 0});
            }
        }
        if (claimed[k].fresh) HandItem(*cell, i);
        const float offset = m_PaddingHead + i * stride - scrolled;
        // The cell's centre as a fraction of the viewport: offset 200, size 100 and length 500
        // give 0.5. Length is above 0 here, as otherwise nothing is visible.
        const float normalized = (offset + m_CellSize * 0.5f) / length;
        cell->UpdatePosition(normalized, vertical ? Vector2{0, -offset} : Vector2{offset, 0});
    }
}

void RecyclingListView::Refresh() {
    ItemsChanged();
    if (auto* sc = scroller()) PlaceCells(sc->position());
}

std::optional<float> RecyclingListView::TargetOf(int index, float alignment,
                                                 const char* operation) {
    const int n = itemCount();
    if (index < 0 || index >= n) {
        Log::Warning(std::string("RecyclingScrollView.") + operation + ": index " +
                     std::to_string(index) + " is outside the " + std::to_string(n) +
                     " items of '" + (gameObject() ? gameObject()->GetName() : "") +
                     "'; nothing moves");
        return std::nullopt;
    }
    Relayout();
    const float stride = Stride();
    Scroller* sc = scroller();
    if (!sc || !(stride > 0)) return std::nullopt;
    // std::clamp would let a NaN through, so it becomes centred.
    if (!std::isfinite(alignment)) alignment = 0.5f;
    alignment = std::clamp(alignment, 0.0f, 1.0f);
    // Alignment shares out the room left beside the cell. Index 10 at 0.5 with stride 110, size
    // 100 and viewport 500 gives 1100 - 200 = 900, or position 8.18.
    const float offset =
        m_PaddingHead + index * stride - alignment * (viewportLength() - m_CellSize);
    return std::clamp(offset / stride, sc->minPosition(), sc->maxPosition());
}

bool RecyclingListView::JumpTo(int index, float alignment) {
    auto target = TargetOf(index, alignment, "JumpTo");
    if (!target) return false;
    scroller()->SetPosition(*target);
    return true;
}

bool RecyclingListView::ScrollTo(int index, float duration, EaseFunction ease, float alignment,
                                 std::function<void()> onComplete) {
    auto target = TargetOf(index, alignment, "ScrollTo");
    if (!target) return false;
    scroller()->ScrollToPosition(*target, duration, std::move(ease), std::move(onComplete));
    return true;
}

ScrollRectCellBase* RecyclingListView::CellForIndex(int index) const {
    return dynamic_cast<ScrollRectCellBase*>(m_pool.Find(index));
}

std::vector<ScrollRectCellBase*> RecyclingListView::visibleCells() const {
    std::vector<ScrollRectCellBase*> out;
    for (auto* c : m_pool.cells()) {
        auto* cell = dynamic_cast<ScrollRectCellBase*>(c);
        // Inactive cells are parked in the pool and still counted by cellCount().
        if (cell && cell->gameObject() && cell->gameObject()->activeSelf()) out.push_back(cell);
    }
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
    return out;
}

}  // namespace engine
