#pragma once
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "game/PageNames.h"
#include "game/songs/SongPackType.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine
namespace ViewSystem {
class ViewElementRequestedPool;
}

namespace Game {

class RuntimePackData;
class SongSaveDataManager;
class UI_TabControl;

// The pack list, the unique element of the overlay "PackList": one entry per unlocked,
// licence-valid pack under `root`, its own difficulty tabs (separate from the selection until an
// entry is chosen), a "coming soon" tip after the entries and the two link buttons. Parts are
// found by name below its object when it wakes (see FindParts); the entry template is the
// element template "Views/PackItem". Main thread only.
class UI_PackSelectList : public ViewSystem::ViewElementLifeCycle,
                          public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kPackList;
    static constexpr const char* kItemTemplate = "Views/PackItem";

    // Injected (the application controller's library when left empty).
    SongSaveDataManager* songSaveDataManager = nullptr;

    engine::Handle<engine::GameObject> songPackItem;
    std::shared_ptr<ViewSystem::ViewElementRequestedPool> pool;
    engine::Handle<engine::Transform> root;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<UI_TabControl> tabControl;
    SongPackType packListCurrentSongPackType = SongPackType::A;
    engine::Handle<engine::GameObject> tipComingSoon;
    engine::Handle<engine::Button> btnDiscord, btnMail;

    // The list's difficulty as the entries, the pack folders and the unlock dialog read it: that
    // of the live list, else A.
    static SongPackType CurrentListType();
    // The unique list (made when it does not exist yet), or none without a page controller.
    static UI_PackSelectList* Instance();

    void Awake() override;
    void OnStartShow() override;

    void RefreshView() override;
    void OnTabChange();
    void SwitchPackListSongPackType(SongPackType type);
    void OnSongPackTypeChanged() { RefreshView(); }
    void CheckNeedShowPack(std::vector<RuntimePackData*> packs);
    static void ClosePage();

    SongSaveDataManager* Library() const;

  private:
    void FindParts();

    bool m_inited = false;
};

}  // namespace Game
