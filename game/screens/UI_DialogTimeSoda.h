#pragma once
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game {

// The overlay "TimeSoda": the coin-double offer. OK claims the free double (the entitled player
// always has it) and closes; NO logs the decline and closes. Rebuilt on every show: its OK button
// carries exactly the claim and the close of the last show. Parts are found by name when it
// wakes ("Panel/Desc", "Panel/Time", "Panel/OK" with "Label" and "Shine", "Panel/NO" with its own
// element). The shine is a colour put on the skewed shine image (none: transparent). Main thread
// only.
class UI_DialogTimeSoda : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kPage = PageNames::kTimeSoda;
    static constexpr float kLeaveTime = 0.4f;

    engine::Handle<engine::Button> btnOK, btnNO;
    engine::Handle<engine::Text> desText, timeText, btnOKText;
    engine::Handle<engine::Image> shineTargetRenderer;
    engine::Color shineMaterial{1.0f, 1.0f, 1.0f, 0.45f};

    void Awake() override;
    void OnStartShow() override;

    // The claim: starts the free double at the dialog's position.
    void OnAdClick();
    void SetShine(bool isShine);

  private:
    void FindParts();
    static void Leave();
};

}  // namespace Game
