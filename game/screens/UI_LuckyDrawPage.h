#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Block.h"
#include "engine/Handle.h"
#include "engine/tween/Tween.h"
#include "game/PageNames.h"
#include "game/services/LuckyDrawSystem.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Routine;
class Text;
class TweenAnimation;
}  // namespace engine

namespace Game {

class AudioController;
class UI_DrawItem;

// The overlay "LuckyDraw": the ten prizes of the daily draw as a ring of cells, the draws left
// and the draw button. While idle the cells bounce in a slow wave; a draw (after its ad) runs a
// spin that bounces the cells one after another, slowing along `spinDrawingInterval`, and stops
// on the drawn prize; the lucky draw then grants it and shows it in the reward overlay. Leaving
// during a spin stops it and every bounce, and the drawn prize is granted without the spin.
//
// Parts are found by name when it wakes: "DrawingBG", "Items" (the ring; its UI_DrawItem
// children in ring order), "BtnDraw" with "BtnDraw/Label", "Times/Count" (its parent is the
// badge), "BtnBack", "BtnInfo". Waits are game time. Main thread only.
class UI_LuckyDrawPage : public ViewSystem::ViewElementLifeCycle {
  public:
    using Prize = LuckyDrawSystem::LuckyDrawPrize;
    static constexpr const char* kPage = PageNames::kLuckyDraw;
    static constexpr int kCells = LuckyDrawSystem::kPrizeCount;
    static constexpr float kDrawingBGAlpha = 0.8f;
    static constexpr float kItemsRootScale = 1.2f;

    LuckyDrawSystem* luckyDrawSystem = nullptr;
    AudioController* audioController = nullptr;
    engine::Handle<engine::Image> drawingBG;
    engine::Handle<engine::Text> todayTimesText, btnDrawText;
    engine::Handle<engine::Button> btnDraw, btnBack, btnInfo;
    engine::Handle<engine::TweenAnimation> btnDrawTween;
    engine::Handle<engine::RectTransform> drawItemsRoot;
    std::vector<engine::Handle<UI_DrawItem>> drawItems;

    // The full page to go back to.
    static inline std::string lastPage = PageNames::kSongListFull;
    std::shared_ptr<engine::Routine> animRoutine;

    int spinDrawingPassCount = 30;
    // Seconds between two steps of the spin against its progress (0 to 1).
    engine::AnimationCurve spinDrawingInterval = DefaultSpinInterval();
    float spinDrawingItemAnimPower = 0.3f;
    float spinDrawingItemAnimTime = 0.75f;
    float spinDrawingItemRootAnimTime = 4.5f;
    float idleItemAnimPower = 0.1f;
    float idleItemAnimTime = 1.5f;
    float idleItemAnimInterval = 0.35f;

    void Awake() override;
    void OnBeforeShow() override;
    void OnStartShow() override;
    void OnBeforeLeave() override;
    void OnStartLeave() override;
    void OnDestroy() override;

    void DoDraw();
    void PlaySpinIdleAnim();
    void PlaySpinDrawingAnim(Prize prize);
    void StopItemsAnim();
    void RefreshAllItems();
    void DrawingHideObj(bool hide);
    void RefreshView();

    // The number of steps of a spin from cell `start` that ends on cell `target`, with
    // `passes` passes over a ring of `cells`.
    static int SpinSteps(int start, int target, int passes, int cells = kCells);
    // A uniformly random start cell (engine::Random).
    static int PickStartCell(int cells = kCells);
    static engine::AnimationCurve DefaultSpinInterval();

    // The spin's prize while it has not been granted.
    std::optional<Prize> pendingPrize() const { return m_pendingPrize; }
    bool spinning() const { return m_spinning; }

    // Opens the page from a full page: remembers it, shows the overlay, hides the full page
    // behind a plain background. The home page's lucky-draw button leads here.
    static void Open();

  private:
    void FindParts();
    LuckyDrawSystem* System();
    void SetBadge(bool shown);
    // A prize left without its spin: granted (with its reward overlay) on the routine host.
    void GrantPending();
    static engine::Block SpinIdleAnimRoutine(engine::Handle<UI_LuckyDrawPage> self);
    static engine::Block SpinDrawingAnimRoutine(engine::Handle<UI_LuckyDrawPage> self, Prize prize);

    std::optional<Prize> m_pendingPrize;
    bool m_spinning = false;
    engine::Tween m_bgTween, m_rootTween;
};

}  // namespace Game
