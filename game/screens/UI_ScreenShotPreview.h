#pragma once
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace Game {

class GifManager;

// The result page's GIF preview: loops the run's recorded frames on `target` while the page
// shows, with the spinner `loading` up until the frames are ready, and opens the overlay
// "Share" when pressed. Without frames the element leaves at once. The panel is big while the
// share overlay is up and small otherwise. Parts are found by name when it wakes ("Panel",
// "Panel/Target", "Panel/Loading", "Panel/Button"). Main thread only.
class UI_ScreenShotPreview : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr engine::Vector2 kSizeBig{550, 550};
    static constexpr engine::Vector2 kSizeSmall{300, 300};

    engine::Handle<engine::RawImage> target;
    engine::Handle<engine::GameObject> loading;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RectTransform> panelTransform;
    // The run's GIF (the application controller's when not set).
    GifManager* gifManager = nullptr;
    engine::Vector2 sizeBig = kSizeBig;
    engine::Vector2 sizeSmall = kSizeSmall;

    void Awake() override;
    void OnStartShow() override;
    void OnStartLeave() override;
    void OnChangedPage() override;
    // The share overlay comes and goes without a full page change: the panel follows it.
    void Update() override { FitPanel(); }

  private:
    GifManager* Gif() const;
    void FitPanel();
};

}  // namespace Game
