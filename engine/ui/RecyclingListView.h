#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/ScrollCellPool.h"
#include "engine/ui/ScrollRectCell.h"
#include "engine/ui/Scroller.h"

namespace engine {

// A list of equal cells along the scroller's axis over the view's own rectangle (the viewport),
// with only the cells in view existing: cells made from the template, placed by cell size,
// paddings and spacing, and re-used as they leave the view (ScrollCellPool). The item type is
// added by RecyclingScrollView; this part lays out indexes.
//
// Along the axis, from the head edge (the top of a vertical list, the left of a horizontal one):
// padding head, then the cells, `spacing` apart, then padding tail. Cell i starts at
// paddingHead + i × (cellSize + spacing). The scroller counts cell strides: position p shows the
// content from p × (cellSize + spacing) on, and its bounds run from 0 to where the tail meets
// the viewport's far edge. The view sets the scroller's viewport size (the viewport's length)
// and its sensitivity (strides per viewport length) at every layout.
// A vertical list's cells span the viewport's width, anchored to its top; a horizontal list's
// span its height, anchored to its left. Main thread only.
class RecyclingListView : public Behaviour {
  public:
    RecyclingListView() = default;

    float cellSize() const { return m_CellSize; }
    float paddingHead() const { return m_PaddingHead; }
    float paddingTail() const { return m_PaddingTail; }
    float spacing() const { return m_Spacing; }
    // Every set lays the list out again.
    void SetCellSize(float size);
    void SetPaddingHead(float padding);
    void SetPaddingTail(float padding);
    void SetSpacing(float spacing);
    GameObject* cellTemplate() const { return m_CellTemplate.Get(); }
    void SetCellTemplate(GameObject* cellTemplate) { m_CellTemplate.Reset(cellTemplate); }

    // The scroller set on the view, else the one on its object (added when there is none).
    Scroller* scroller();
    virtual int itemCount() const = 0;

    // Reads the viewport, sets the scroller's size, sensitivity and bounds (pulling the position
    // inside them) and places the cells.
    void Relayout();
    // Hands every cell in view its item again (after a change the items do not show, such as
    // the selection).
    void Refresh();
    // Puts cell `index` at `alignment` of the viewport (0: its head edge at the viewport's head
    // edge, 1: its tail edge at the far edge, 0.5 centred), within the scroller's bounds.
    // An index outside the items is logged as a warning and nothing moves (false).
    bool JumpTo(int index, float alignment);
    // The same over `duration` seconds along `ease`; `onComplete` runs on arrival.
    bool ScrollTo(int index, float duration, EaseFunction ease, float alignment,
                  std::function<void()> onComplete = {});

    float viewportLength() const;
    float contentLength() const;
    // The cell showing `index`, or nullptr when it is not in view.
    ScrollRectCellBase* CellForIndex(int index) const;
    // The cells in view, in index order.
    std::vector<ScrollRectCellBase*> visibleCells() const;
    // Cells made so far (in view or parked).
    int cellCount() const { return m_pool.size(); }

    void Start() override;

    Handle<GameObject> m_CellTemplate;
    Handle<Scroller> m_Scroller;
    float m_CellSize = 100.0f;
    float m_PaddingHead = 0.0f;
    float m_PaddingTail = 0.0f;
    float m_Spacing = 0.0f;

  protected:
    // Gives the cell the item at `index` (the item layer's UpdateContent).
    virtual void HandItem(ScrollRectCellBase& cell, int index) = 0;
    // The items changed: every cell is handed its item at the next layout.
    void ItemsChanged() { ++m_version; }

  private:
    void PlaceCells(float position);
    float Stride() const { return m_CellSize + m_Spacing; }
    bool Vertical();
    std::optional<float> TargetOf(int index, float alignment, const char* operation);

    ScrollCellPool m_pool;
    int m_version = 0;
    int m_subscribedTo = -1;  // listener id on the scroller
    Handle<Scroller> m_subscribed;
    bool m_reportedStride = false;
};

}  // namespace engine
