#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "viewsystem/IViewElementLifeCycle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace ViewSystem {
class ViewElement;
class ViewElementRequestedPool;
}  // namespace ViewSystem

namespace Game {

class AudioController;
class RuntimePackData;
class SongSaveDataManager;
class UI_PackInfo;
class UI_SongItem;

// The pack song list: the songs of the selected pack and difficulty, one pooled row each, with
// a staggered entrance on the page "SongList". A unique element; it rebuilds its rows on every
// show and on every change of the selected pack or difficulty. Main thread only.
class UI_SongList : public ViewSystem::ViewElementLifeCycle,
                    public ViewSystem::IViewElementInjectable {
  public:
    // Seconds between the entrances of consecutive rows.
    static constexpr float kRowEntranceStep = 0.05f;
    static constexpr const char* kAnimatedPage = "SongList";
    // The row template's resource id.
    static constexpr const char* kRowTemplate = "Views/SongItem";

    // Injected.
    SongSaveDataManager* songDataManager = nullptr;
    AudioController* audioController = nullptr;

    engine::Handle<ViewSystem::ViewElement> SongItem;  // the row template
    std::shared_ptr<ViewSystem::ViewElementRequestedPool> pool;
    engine::Handle<engine::Transform> songItemRoot;
    std::vector<engine::Handle<UI_SongItem>> currentItems;
    RuntimePackData* packData = nullptr;
    // The pack panel of the list's page (its item "PackInfo"), found at the first show.
    engine::Handle<UI_PackInfo> packInfo;
    // The list's scrolling content; ScrollToTop puts it back at its top.
    engine::Handle<engine::Transform> scrollRect;
    // A trailing element kept after the rows, and its buttons.
    engine::Handle<engine::GameObject> recomandSongItem;
    // Lead to the feedback form and the chat server (ScreenLinks).
    engine::Handle<engine::Button> recomandSongItemButton, btnDiscord;

    void Awake() override;
    void OnDestroy() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;

    void RefreshSongPack();
    // The scroll position back to the top (vertical position 1).
    void ScrollToTop();

  private:
    void Subscribe();
    // Fills the parts not set in the editor: the row template from the resources, the rows'
    // parent and the trailing element from the page's child names.
    void FindParts();
    SongSaveDataManager* Library();
    bool m_subscribed = false;
};

}  // namespace Game
