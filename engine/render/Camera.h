#pragma once
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector.h"
#include "engine/ui/Rect.h"

namespace engine {

class RenderTexture;

// What a camera does with its target before it draws.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A base camera draws on its own, in depth order; an overlay camera draws only from a base
// camera's stack.
enum class CameraRenderType { Base = 0, Overlay = 1 };

// A camera at its object's position looking along its object's forward (+z), up along its up
// (+y). Orthographic by default (orthographicSize is half the view's height in world units), or
// perspective (fieldOfView is the vertical angle in degrees). It draws the renderers on the
// layers of its culling mask into its target (the screen, or targetTexture), within the viewport
// `rect` (fractions of the target), after the cameras of a lower depth.
class Camera : public Behaviour {
  public:
    bool UsesFrameLoop() const override { return false; }
    Camera() = default;
    ~Camera() override;

    // The first active and enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = true;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;  // every layer
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Skybox clears draw this colour too (there is no sky).
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> targetTexture;
    CameraRenderType renderType = CameraRenderType::Base;
    // Overlay cameras drawn right after this base camera, in list order, into its target: each
    // clears only depth (and the mask stencil) and keeps the picture below, whatever its own clear
    // flags and target say. Cameras that are not enabled, or not overlays, are skipped. Not
    // owned: a camera that goes away is skipped too.
    std::vector<Camera*> cameraStack;
    // Drawn only when someone asks for this camera's picture (RenderPipeline::RenderCamera, a
    // recorder), never by the frame loop: enabled, it makes no frame wanted.
    bool drawOnRequest = false;

    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    // The viewport in the target's pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Width and height of the target (the screen's or the texture's).
    int targetWidth() const;
    int targetHeight() const;

    // World to the camera's right-handed view space (the engine's z flipped), and the OpenGL
    // projection.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen pixels of the target (origin bottom left) and back. The Vector3 forms carry the
    // distance in front of the camera in z; the Vector2 forms use the camera's own plane
    // (orthographic) or the near plane (perspective).
    Vector3 WorldToScreenPoint3(const Vector3& world) const;
    Vector3 ScreenToWorldPoint3(const Vector3& screen) const;
    Vector3 ScreenToWorldPoint(const Vector2& screen) const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;

    float m_orthographicSize = 5.0f;
};

}  // namespace engine
