#pragma once
#include "engine/Handle.h"
#include "game/GameTerms.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"
#include "viewsystem/ViewElementOverride.h"

namespace engine {
class Button;
class Image;
class Localize;
class RawImage;
class Slider;
}  // namespace engine

namespace Game {

class AudioController;
class RuntimePackData;
class SongSaveDataManager;
class UI_CoverFlowScrollView;

// The overlay "PackUnlock": one pack's cover, name and tape (the pack list's difficulty in front
// of the two others), all its songs in a cover flow that previews the chosen one, its lock
// message and the two ways to unlock it (coins, and ads for a Coin pack). An unlocked pack takes
// the unlocked look and the dialog is a listening preview. One instance, the page's unique
// element, serves every pack. Parts are found by name below its object when it wakes (see
// FindParts). Main thread only.
class UI_PackUnlockDialog : public ViewSystem::ViewElementLifeCycle,
                            public ViewSystem::IViewElementInjectable {
  public:
    static constexpr const char* kPage = PageNames::kPackUnlock;
    static constexpr const char* kTitleUnlocked = GameTerms::kTryListen;
    static constexpr const char* kTitleLocked = GameTerms::kUnlockPackTitle;

    // Injected (the application controller's systems when left empty).
    AudioController* audioController = nullptr;
    SongSaveDataManager* songSaveDataManager = nullptr;

    // The unlocked look: the confirm button, the lock message and the ad button hidden.
    ViewSystem::ViewElementOverride unlockesOverride;
    engine::Handle<engine::Localize> title, describe, comfirm, ad;
    engine::Handle<engine::RawImage> packCover;
    engine::Handle<engine::Image> tapeView, tapeViewBehind, tapeViewBehind2;
    engine::Handle<engine::Button> closeBtn, confirmBtn, adBtn;
    engine::Handle<engine::Slider> adSlider;
    engine::Handle<UI_CoverFlowScrollView> scrollView;
    RuntimePackData* packData = nullptr;

    // Opens the dialog for `pack` and selects cover `index` once it is shown; nothing while the
    // dialog is live already.
    static void Show(RuntimePackData* pack, int index);
    // Leaves the overlay and stops the song preview.
    static void Close();

    void Awake() override;
    void OnStartShow() override;

    void RefreshView() override;
    void RefreshCover();
    void TryToUnlock();
    void WatchAd();

  private:
    void FindParts();
    SongSaveDataManager* Library() const;
    AudioController* Audio() const;
    // The selected difficulty becomes the pack list's, then the selected pack this one.
    void SelectThisPack();

    bool m_inited = false;
};

}  // namespace Game
