#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector.h"
#include "engine/tween/Sequence.h"
#include "game/PageNames.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Game {

class AudioController;
class UI_NavBtn;

// The row of five buttons at the bottom of the lobby pages. It switches between the five main
// full pages, always in index order (Store, Skin, home, Battle, Workshop): the selected button
// lifts its icon over its circle, tints it and hides its caption, and the highlighted centre
// piece of the background glides under it while the side pieces stretch to meet it. Away from
// home the music runs through the low-pass. It is a unique element: other screens find it with
// GetInjectionInstance. Its parts are found by name when it wakes ("BgL", "BgCenter", "BgR",
// "Buttons" holding "Btn0" to "Btn4"). Main thread only.
class UI_NavigationBar : public ViewSystem::ViewElementLifeCycle,
                         public ViewSystem::IViewElementInjectable {
  public:
    static constexpr int kPageCount = 5;
    static constexpr int kHomeIndex = 2;
    // Seconds of the selection animation.
    static constexpr float kMoveTime = 0.4f;

    engine::Handle<engine::RectTransform> navBgLRect, navBgCenterRect, navBgRRect;
    engine::Handle<engine::GameObject> NavBtnRoot;
    // List position = page index.
    std::vector<engine::Handle<UI_NavBtn>> NavBtns;
    // 52, 98, 110 in 8-bit channels.
    engine::Color IconColorSelected{0.20392157f, 0.38431373f, 0.43137255f, 1.0f};
    // Anchored y of the icon and circle, selected and not.
    float NavIconYSelected = 2.0f;
    float NavIconYNormal = -42.0f;
    int currentIndex = 1;
    // Width of the buttons' rectangle, 0 until measured.
    float navWidth = 0.0f;
    // Anchored x the centre piece aims at without the swipe's preview.
    float navTargetPosition = 0.0f;
    float leftTargetWidth = 0.0f, rightTargetWidth = 0.0f;
    engine::Sequence moveSequence;
    // Horizontal offset of the centre piece set by the page swipe (units of the bar).
    float previewAmount = 0.0f;
    // The audio controller (the application controller's when not set).
    AudioController* audioController = nullptr;

    // The page names in index order (a new array on every call).
    static std::array<std::string, kPageCount> navPageNames();
    // The index of the name; a name not in the list logs "Page Name Not Found!" and gives 0.
    static int GetIndexWithPageName(const std::string& pageName);

    void Awake() override;
    void Update() override;
    void OnStartShow() override;
    void OnChangedPage() override;

    bool GoToPage(const std::string& pageName);
    bool GoToPage(int index);
    // True when a switch to another page was started.
    bool GoToPage(int index, const std::string& pageName);
    // A button's click: nothing while any overlay page is live.
    void OnNavBtnClick(int index);

    // The transform of button `index`'s button, or nullptr past the list.
    engine::Transform* GetItemTransformByIndex(int index) const;
    void PlayVfxOnIndex(int index);
    // True when the current full page is not one of the five navigation pages.
    static bool CheckIsInAvaliablePage();
    bool MoveToNext();
    bool MoveToPerious();
    int FindNextAvaliablePageIndex() const;
    int FindPeriousAvaliablePageIndex() const;
    // Every navigation page can be reached by swiping.
    static std::array<bool, kPageCount> GetPageAvaliable();
    // The swipe hint's state for a drag of sign `direction` (below 0: to the left).
    void RefreshSlideState(float direction);

  private:
    void FindParts();
    void MoveBackground(int index, float time);
    // Circle scale, icon and circle height, icon tint and caption fade for `index`, joined into
    // `moveSequence` over `time`.
    void JoinSelectionTweens(int index, float time);
    void MoveCentrePiece();
    static void TweenHintBack();
    AudioController* Audio() const;

    bool m_inited = false;
};

}  // namespace Game
