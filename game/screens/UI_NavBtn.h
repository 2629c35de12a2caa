#pragma once
#include "engine/Handle.h"
#include "engine/Vector.h"
#include "viewsystem/ViewElementBehaviour.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace Game {

class UI_NavigationBar;

// One button of the navigation bar: its icon, the circle shown behind the selected icon, its
// caption and the button that asks the bar for its page. Its parts are found by name when it
// wakes ("Icon", "Circle", "Text"; the button and rectangle on its own object). Main thread only.
class UI_NavBtn : public ViewSystem::ViewElementLifeCycle {
  public:
    // The page index this button opens; set by Init.
    int Index = 0;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Image> Image;
    engine::Handle<engine::Image> ImageCircle;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::Button> Button;
    // Colour of the icon and caption while not selected; the icon's own colour after Init.
    engine::Color activeColor = engine::Color::White();

    void Awake() override;
    // Takes its index, hooks its click to the bar, reads the icon's colour and gives the caption
    // its page's localised term.
    void Init(int index, UI_NavigationBar* bar);
    // Icon and caption back to `activeColor`.
    void RefreshView() override;
    // Plays the button's particle effect, when it has one.
    void PlayVfx();

  private:
    void FindParts();
};

}  // namespace Game
