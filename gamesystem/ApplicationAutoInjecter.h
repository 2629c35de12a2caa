#pragma once
#include "engine/Behaviour.h"

namespace QuillbeamGames::GameSystem {

// Fills the marked members of every component on its own object (itself included) when the
// object first wakes. The application controller must have started before.
class ApplicationAutoInjecter : public engine::Behaviour {
  public:
    bool injectFinish = false;

  protected:
    void Awake() override;
};

}  // namespace QuillbeamGames::GameSystem
