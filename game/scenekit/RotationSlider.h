#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector.h"

namespace engine {
class Camera;
}

namespace Game {

// One frame of pointer input as the sliders see it: the pointer in viewport units (0..1 over the
// camera's pixel box) and its button state.
struct SliderPointer {
    engine::Vector2 viewport;
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released this frame
};

// The pointer of this frame through the camera's pixel box (viewport (0, 0) without a camera).
SliderPointer ReadSliderPointer(engine::Camera* camera);

// Spins a showcase model about its y axis: it turns by itself at autoRotateSpeed, a horizontal
// drag inside the inputRangeY band flings it, friction brings it back to the automatic speed.
class RotationSlider : public engine::Behaviour {
  public:
    float slideFriction = 0.05f;  // 0..1: share of the gap to the aimed speed closed per 60th s
    float slideStrengh = 100.0f;
    float autoRotateSpeed = 45.0f;            // degrees per second
    engine::Vector2 inputRangeY{0.0f, 1.0f};  // viewport heights where a drag counts
    float lastMousePosX = 0.0f;
    float v = 0.0f;  // spin speed, degrees per second
    // Width / height of the screen; drags are measured in viewport heights.
    float screenRatio = 16.0f / 9.0f;

    void Update() override;
    // One frame with delta dt (seconds). A frame with dt <= 0 leaves the spin and the angle as
    // they are: a drag seen in it is counted in the next frame that has time.
    void Tick(float dt, const SliderPointer& pointer);
};

// Spins a model about any axis by dragging; eases back to its rest pose once let go.
class RotationSlider3D : public engine::Behaviour {
  public:
    float slideFriction = 0.2f;
    float slideStrengh = 10.0f;
    float resetSmoothFrictionMax = 0.2f;
    float resetSmoothFadeInDuration = 2.0f;  // seconds
    float resetSmoothFriction = 0.0f;
    engine::Vector2 inputRangeY{0.0f, 1.0f};
    bool invertX = false;
    bool invertY = false;
    bool useWhitelisting = false;
    std::vector<std::string> viewPageWhitelisting;
    engine::Vector2 lastMousePos;
    engine::Vector2 v;
    float screenRatio = 16.0f / 9.0f;

    // The name of the live full page; wired by the screen coordinator. Empty without one.
    static std::function<std::string()> currentFullPage;

    // Whether the whitelist lets the slider act on the page: every entry must name it, so an
    // empty list never acts and a list of two different names never acts either.
    static bool WhitelistAdmits(const std::vector<std::string>& list, const std::string& page);

    void Update() override;
    // One frame; false when the whitelist held it back. dt <= 0 keeps the spin as it is.
    bool Tick(float dt, const SliderPointer& pointer);
};

}  // namespace Game
