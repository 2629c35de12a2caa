#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

// A UI canvas. A nested canvas with overrideSorting sorts itself with its own sortingOrder
// instead of inheriting its parent canvas's place.
class Canvas : public Behaviour {
  public:
    // Where the canvas is drawn: over the screen, in front of a camera, or in the world.
    enum class RenderMode : int32_t {
        ScreenSpaceOverlay = 0,
        ScreenSpaceCamera = 1,
        WorldSpace = 2
    };

    Canvas() = default;

    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int value) { m_sortingOrder = value; }

    // No canvas above this one.
    bool isRootCanvas() const;
    // The top-level canvas above this one (this one when it is a root).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // Screen pixels per canvas unit: a root canvas's enabled CanvasScaler decides it, else 1
    // (a nested canvas is placed in its root's units and answers 1).
    float scaleFactor() const;
    // The sorting order that counts for drawing: its own when it is a root or overrides, else
    // that of the canvas above.
    int renderOrder() const;

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    // The camera of a camera or world canvas, or nullptr.
    Camera* worldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_worldCamera.Reset(camera); }

    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_worldCamera;
};

// Lets the graphics below a canvas receive pointer hits.
class GraphicRaycaster : public Behaviour {
  public:
    GraphicRaycaster() = default;
};

}  // namespace engine
