/*
 * Joins clicks, scrolling and previews of the cover flow. A click on a cell travels through the
 * shared context to SelectCell, which selects the song, scrolls to it and previews it on arrival.
 * A selection reported by the scroller only updates the context and refreshes the cells, without a
 * preview.
 */
#include "game/screens/UI_CoverFlowScrollView.h"

#include <string>

#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "game/screens/UI_CoverFlowItem.h"

namespace Game {

void UI_CoverFlowScrollView::Awake() {
    // The template has to be in place before the base class wakes; one that is already set is
    // kept.
    if (!cellTemplate()) {
        auto templ = engine::Resources::Load<engine::GameObject>(kCellTemplate);
        SetCellTemplate(templ.get());
    }
    FreeScrollView::Awake();
}

void UI_CoverFlowScrollView::Start() {
    InitCells();
    FreeScrollView::Start();
}

// Reached from Start or from the first UpdateData, whichever comes earlier; the flag keeps the
// selection listener from being added twice.
void UI_CoverFlowScrollView::InitCells() {
    if (m_cellsInited) return;
    m_cellsInited = true;
    engine::Handle<UI_CoverFlowScrollView> self(this);
    context().OnCellClicked = [self](int index) {
        if (auto* live = self.Get()) live->SelectCell(index);
    };
    // The base view already moves its cells with every position change.
    if (auto* s = scroller()) {
        s->OnSelectionChanged([self](int index) {
            if (auto* live = self.Get()) live->UpdateSelection(index);
        });
    }
}

void UI_CoverFlowScrollView::HandItem(engine::FreeScrollCellBase& cell, int index) {
    if (auto* cover = dynamic_cast<UI_CoverFlowItem*>(&cell)) {
        // Handed over before the base call, so the cell has them for whatever the base does with
        // it; services a cell already has are kept.
        if (!cover->audioController) cover->audioController = audioController;
        if (!cover->songSaveDataManager) cover->songSaveDataManager = songSaveDataManager;
    }
    FreeScrollView::HandItem(cell, index);
}

void UI_CoverFlowScrollView::UpdateData(std::vector<RuntimeSongData*> songs) {
    InitCells();
    UpdateContents(std::move(songs));
}

void UI_CoverFlowScrollView::UpdateSelection(int index) {
    // SelectCell records the index before it scrolls, so the same index reported again by the
    // scroller ends here instead of refreshing every cell once more.
    if (index == context().SelectedIndex) return;
    context().SelectedIndex = index;
    Refresh();
}

void UI_CoverFlowScrollView::SelectCell(int index) {
    if (index >= 0 && index < itemCount() && index != context().SelectedIndex) {
        UpdateSelection(index);
        engine::Handle<UI_CoverFlowScrollView> self(this);
        // The preview waits for the scroll to finish. Clicking the song already selected skips the
        // scroll and previews at once; an index out of range, such as 5 of 5 songs, also goes
        // straight to TryPreview and ends in its warning.
        ScrollTo(index, kSelectDuration, {}, [self, index] {
            if (auto* live = self.Get()) live->TryPreview(index);
        });
        return;
    }
    TryPreview(index);
}

void UI_CoverFlowScrollView::TryPreview(int index) {
    // Range and cell count are tested first, so CellForIndex is asked only for an existing song
    // and when there are cells.
    auto* cell = index >= 0 && index < itemCount() && cellCount() > 0
                     ? dynamic_cast<UI_CoverFlowItem*>(CellForIndex(index))
                     : nullptr;
    if (!cell) {
        engine::Log::Warning("CoverFlow: no cover cell shows song " + std::to_string(index) +
                             " of " + std::to_string(itemCount()) + "; nothing is previewed");
        return;
    }
    cell->PreviewSong();
}

}  // namespace Game
