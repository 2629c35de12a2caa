#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Button;
}

namespace ViewSystem {

// Base of the ready-made buttons: the button on the same object, looked up once, calls the
// action on every click. They address the controller through ViewController::Instance.
class SimplePageButton : public engine::Behaviour {
  public:
    SimplePageButton() = default;

    engine::Button* button();
    void Awake() override;

    std::string pageName;

  protected:
    virtual void OnClick() = 0;

  private:
    engine::Handle<engine::Button> m_button;
};

// Starts a full page change to pageName (scaled time, no callbacks).
class SimpleChangePageButton : public SimplePageButton {
  public:
    using SimplePageButton::SimplePageButton;
    void ChangePage();

  protected:
    void OnClick() override { ChangePage(); }
};

// Shows the overlay pageName (no replay, scaled time).
class SimpleShowOverlayPageButton : public SimplePageButton {
  public:
    using SimplePageButton::SimplePageButton;
    void OpenOverlayPage();

  protected:
    void OnClick() override { OpenOverlayPage(); }
};

// Leaves the overlay pageName with a 0.4 s tween.
class SimpleLeaveOverlayPageButton : public SimplePageButton {
  public:
    using SimplePageButton::SimplePageButton;
    void LeaveOverlayPage();

  protected:
    void OnClick() override { LeaveOverlayPage(); }
};

}  // namespace ViewSystem
