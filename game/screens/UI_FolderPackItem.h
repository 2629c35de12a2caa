#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "game/GameTerms.h"
#include "game/songs/SongPackType.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Transform;
}  // namespace engine

namespace ViewSystem {
class ViewElement;
class ViewElementRequestedPool;
}  // namespace ViewSystem

namespace Game {

class AudioController;
class CurrencySystem;
class RuntimePackData;
class SongSaveDataManager;
class UI_NotifyVisuals;

// A collapsible pack entry holding the rows of every song of one pack. It is filled only
// through SetPackData; a locked pack's button opens the pack unlock dialog instead of the
// folder. Main thread only.
class UI_FolderPackItem : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kRankDefault = "# --";
    static constexpr const char* kScoreFormat = "Pack Score :   <size=115%><i>{0}</i>";

    // Injected.
    AudioController* audioController = nullptr;
    CurrencySystem* currencySystem = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    RuntimePackData* data = nullptr;
    std::function<void(UI_FolderPackItem*)> OnFolderPackSwitchOn;
    bool isOn = false;

    engine::Handle<engine::Button> button;
    engine::Handle<engine::RawImage> cover;
    engine::Handle<engine::GameObject> loading, lockView, completeView, songItems;
    engine::Handle<engine::Text> titleText, lockMessageText, leaderBoardRankText,
        leaderBoardScoreText;
    engine::Handle<engine::Image> tapeView;
    engine::Handle<ViewSystem::ViewElement> SongItem;  // the row template
    std::shared_ptr<ViewSystem::ViewElementRequestedPool> songItemPool;
    engine::Handle<engine::Transform> songItemRoot;

    // The difficulty the pack list shows, and the pack unlock dialog (pack, starting cell):
    // both belong to the pack list's screens. Without them the library's current difficulty
    // is used and a locked pack's button does nothing.
    static std::function<SongPackType()> PackListDifficulty;
    static std::function<void(RuntimePackData*, int)> ShowPackUnlockDialog;
    static void ResetStatics() {
        PackListDifficulty = nullptr;
        ShowPackUnlockDialog = nullptr;
    }

    void Awake() override;
    void OnStartShow() override;

    void SetPackData(RuntimePackData* pack);
    void SetFolder(bool on);
    void RefreshView() override;
    void RefreshCover();
    void RefreshLeaderBoard();
    void TryToUnlockPack();

    // The folder's dot, looked up on its object once.
    UI_NotifyVisuals* ui_notify();

  private:
    SongPackType ListDifficulty() const;
    engine::Handle<UI_NotifyVisuals> m_notify;
    bool m_notifyLooked = false;
};

}  // namespace Game
