#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace Game {

class AudioController;
class CurrencySystem;
class RuntimePackData;
class SongSaveDataManager;
class UI_NotifyVisuals;

// One entry of the pack list: the pack's cover, name, tape in the list's difficulty, cleared
// mark (battle page only) and lock look with its message. Pressing it selects an unlocked pack
// (in the list's difficulty) and closes the list, or opens the unlock dialog of a locked one.
// Parts are found by name below its object when it wakes. Main thread only.
class UI_PackItem : public ViewSystem::ViewElementLifeCycle {
  public:
    // Injected (the application controller's systems when left empty).
    AudioController* audioController = nullptr;
    CurrencySystem* currencySystem = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    RuntimePackData* data = nullptr;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RawImage> cover;
    engine::Handle<engine::GameObject> loading, lockView, completeView;
    engine::Handle<engine::Text> titleText, lockMessageText;
    engine::Handle<engine::Image> tapeView;
    // The entry's dot, on the same object, looked up once.
    UI_NotifyVisuals* ui_notify();

    void SetPackData(RuntimePackData* pack) { data = pack; }
    void RefreshView() override;
    void RefreshCover();
    void SelectPack();
    void TryToUnlockPack();

    void Awake() override;
    void OnStartShow() override;

    // The injected library, else the application controller's.
    SongSaveDataManager* Library() const;

  private:
    void FindParts();

    bool m_inited = false;
    bool m_notifyLooked = false;
    engine::Handle<UI_NotifyVisuals> m_notify;
};

}  // namespace Game
