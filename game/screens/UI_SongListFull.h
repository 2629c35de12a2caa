#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/RecyclingScrollView.h"
#include "game/screens/SongItemFullItem.h"
#include "viewsystem/IViewElementLifeCycle.h"

namespace Game {

class AudioController;
class RuntimeSongData;
class SongSaveDataManager;
class UI_TabControl;

// The home page's long list of songs, on the recycling list: a mixed default order that
// alternates difficulties and packs (built once), six tabs that filter and sort it, and a special
// cell (feedback and the like) every nine entries of a list longer than 41. Main thread only.
class UI_SongListFull : public engine::RecyclingScrollView<SongItemFullItem, SongScrollContext>,
                        public ViewSystem::IViewElementLifeCycle {
  public:
    enum class Alignment { Upper = 0, Middle = 1, Lower = 2 };
    // A special cell every this many entries.
    static constexpr int sp_item_interval = 9;
    // Lists up to this long get no special cells.
    static constexpr size_t kMostWithoutSpecialCells = 41;
    // The platform preference (written by the remote configuration) that picks the special
    // cells' order.
    static constexpr const char* kNativeAdOrTVPackKey = "PP_NativeAdOrTVPack";
    // The child that is the cell template when none is set.
    static constexpr const char* kCellTemplateName = "Cell";

    // The library and the audio (the application controller's when not set).
    SongSaveDataManager* songDataManager = nullptr;
    AudioController* audioController = nullptr;
    // The tab bar (the page's "Tabs" found when the list wakes, unless set).
    engine::Handle<UI_TabControl> tabControl;
    bool isFirstTime = false;
    // The special cells' kinds, taken in turn (neither may be empty).
    std::vector<SongItemType> SongItemTypeSettingTVFirst{
        SongItemType::Feedback, SongItemType::TVMan, SongItemType::Feedback, SongItemType::TVMan,
        SongItemType::Feedback};
    std::vector<SongItemType> SongItemTypeSettingAdFirst{
        SongItemType::Feedback, SongItemType::TVMan, SongItemType::Feedback, SongItemType::TVMan,
        SongItemType::Feedback};

    // The scroll view's settings; every set lays the list out again.
    int DataCount() const { return itemCount(); }
    float CellSize() const { return cellSize(); }
    void CellSize(float size) { SetCellSize(size); }
    float PaddingTop() const { return paddingHead(); }
    void PaddingTop(float padding) { SetPaddingHead(padding); }
    float PaddingBottom() const { return paddingTail(); }
    void PaddingBottom(float padding) { SetPaddingTail(padding); }
    float Spacing() const { return spacing(); }
    void Spacing(float value) { SetSpacing(value); }

    // Hands the entries to the scroll view as they are.
    void UpdateData(std::vector<SongItemFullItem> items);
    // Puts in the special cells, then hands the entries to the scroll view.
    void DoUpdateData(std::vector<SongItemFullItem> items);
    void UpdateSelection(int index);
    void ScrollTo(int index, float duration, engine::EaseFunction easing, Alignment alignment);
    void JumpTo(int index, Alignment alignment);
    static float GetAlignment(Alignment alignment);
    void OnCellClicked(std::function<void(int)> callback);

    // The mixed default order (built once, when the library is ready; empty before).
    const std::vector<RuntimeSongData*>& GetMixedDefaultList();
    // The default tab: licence-valid songs of the mixed order, available ones first.
    void GenerateDefaultItems();
    void InitializeFirstTime() { GenerateDefaultItems(); }
    // Rebuilds the list for tab `tab` (0 to 5); any other tab changes nothing.
    void ShowTab(int tab);
    const std::vector<SongItemType>& SongItemTypeSetting() const;

    void Awake() override;
    void OnDestroy() override;
    void OnBeforeShow() override {}
    void OnBeforeLeave() override;
    void OnStartShow() override;
    void OnStartLeave() override {}
    void OnChangePage(bool) override {}
    void OnChangedPage() override {}
    void RefreshView() override {}

  private:
    SongSaveDataManager* Library();
    AudioController* Audio();
    // The songs of `songs` turned into Song entries.
    static std::vector<SongItemFullItem> Entries(const std::vector<RuntimeSongData*>& songs);

    std::vector<RuntimeSongData*> _mixedDefaultList;
    bool m_mixedBuilt = false;
    int m_tabListener = 0;
};

}  // namespace Game
