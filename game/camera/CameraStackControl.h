#pragma once
#include "engine/Behaviour.h"
#include "engine/render/Camera.h"

namespace Game {

// On the game camera's object: stacks the camera that draws the page framework's root canvas
// onto this camera's overlay stack, so the pages draw over the 3D view. It tries when it wakes
// and once more on its first frame (the page controller may wake after this object). With no
// page controller, canvas or canvas camera it does nothing. Main thread only.
class CameraStackControl : public engine::Behaviour {
  public:
    // The camera of the page framework's root canvas, or nullptr.
    static engine::Camera* PageCamera();
    // Makes `page` an overlay camera at the end of `base`'s stack unless it is there already.
    // False (and nothing changes) when either is missing or they are the same camera.
    static bool StackOnto(engine::Camera* base, engine::Camera* page);
    // Stacks PageCamera() onto the camera of this object; true once it is on the stack.
    bool StackPageCamera();
    bool stacked() const { return m_stacked; }

  protected:
    void Awake() override { StackPageCamera(); }
    void Start() override {
        if (!m_stacked) StackPageCamera();
    }

  private:
    bool m_stacked = false;
};

}  // namespace Game
