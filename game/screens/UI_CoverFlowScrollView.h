#pragma once
#include <vector>

#include "engine/ui/FreeScrollListView.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/CoverFlowContext.h"

namespace Game {

class AudioController;
class RuntimeSongData;
class SongSaveDataManager;

// The unlock dialog's cover flow: the pack's songs past the centre of the view on the engine's
// free-scroll view. Pressing a cover selects it (scrolling it to the centre over 0.35 s) and
// previews its song once it arrives; pressing the selected cover previews it again at once.
// The cells come from the element template "Views/CoverFlowItem" unless a template is set.
// Main thread only.
class UI_CoverFlowScrollView : public engine::FreeScrollView<RuntimeSongData*, CoverFlow::Context> {
  public:
    static constexpr const char* kCellTemplate = "Views/CoverFlowItem";
    // Seconds a pressed cover takes to reach the centre.
    static constexpr float kSelectDuration = 0.35f;

    // Handed to every cell that has none with its item (the dialog's).
    AudioController* audioController = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    void Awake() override;
    void Start() override;

    void UpdateData(std::vector<RuntimeSongData*> songs);
    void SelectCell(int index);
    void UpdateSelection(int index);
    // Previews the song of the cell that shows `index`; without one (no cells, an index outside
    // the songs, a cell not in view) the failure is logged and nothing plays.
    void TryPreview(int index);

  protected:
    void HandItem(engine::FreeScrollCellBase& cell, int index) override;

  private:
    void InitCells();

    bool m_cellsInited = false;
};

}  // namespace Game
