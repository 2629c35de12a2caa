#pragma once
#include "engine/Handle.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Scroller;
class Transform;
}  // namespace engine

namespace Game {

class UI_SongListFull;

// The home page's top area, which scrolls away with the list, and its tab bar, which docks at
// the top of the screen once its place in the top area has passed above the docked place and
// comes back when it is below again. Parts are found by name on the page when it wakes ("List"
// holding "Top" with "TabLocation" (holding "Tabs") and "BtnSkin"; "TabLocationFloat"). Main
// thread only.
class UI_HomeScrollView : public ViewSystem::ViewElementLifeCycle {
  public:
    engine::Handle<UI_SongListFull> ui_SongListFull;
    engine::Handle<engine::RectTransform> topRect;
    engine::Handle<engine::Scroller> songScroll;
    engine::Handle<engine::RectTransform> tabs;
    engine::Handle<engine::Transform> tabLocation, tabLocationFloat;
    engine::Handle<engine::Button> btnSkin;
    float lastValue = 0.0f;

    void Awake() override;
    void Start() override;
    void OnStartShow() override;
    // Moves the top area with the list and docks or undocks the tab bar.
    void SongScrollOnValueChanged(float value);

  private:
    void FindParts();
    void Dock(engine::Transform* place);
};

// The column of buttons beside the home list: it leaves on the store page, and the lucky-draw
// button's element shows in the view state "Welcome". The lucky-draw element is its child
// kLuckyDrawPath unless set before it wakes; until the lucky draw exists, a press on that button
// goes to ScreenLinks::OpenLuckyDraw.
class UI_HomeSideBtns : public ViewSystem::ViewElementLifeCycle {
  public:
    static constexpr const char* kWelcomeState = "Welcome";
    static constexpr const char* kLuckyDrawPath = "LuckyDraw";

    engine::Handle<ViewSystem::ViewElement> ve;
    engine::Handle<ViewSystem::ViewElement> luckyDrawViewElement;

    void Awake() override;
    void OnChangedPage() override;
};

// The feedback look of a home list cell: its buttons open the chat server and the feedback form
// (ScreenLinks).
class UI_SongItemFeedback : public engine::Behaviour {
  public:
    engine::Handle<engine::Button> discordBtn, mailBtn;

    void Awake() override;
};

}  // namespace Game
