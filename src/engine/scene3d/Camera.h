#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/SceneFrame.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine
{

enum class CameraClearFlags
{
    Skybox,     ///< the sky of `RenderSettings`
    SolidColor, ///< `backgroundColor`
    Depth,      ///< draws over the cameras before it
    Nothing,
};

/// A perspective camera looking along its object's forward axis. Each frame every active camera
/// draws the objects on the layers of its culling mask, lowest `depth` first.
///
/// The enabled cameras are kept in a list as they are enabled and disabled, so finding the main
/// camera or all cameras costs nothing per scene object; the main camera is worked out again
/// only after a camera was enabled, disabled or destroyed or an object's tag changed.
class Camera : public Cloneable<Camera>
{
  public:
    Camera() = default;
    Camera(const Camera&) = default;
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;
    float depth = 0.0f;

    /// Width over height of the screen.
    [[nodiscard]] float Aspect() const;
    [[nodiscard]] Matrix4x4 WorldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 ProjectionMatrix() const;
    /// x and y 0..1 across the screen from the bottom-left, z the distance in front of the camera.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Screen pixels from the bottom-left; z the distance in front.
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// What the renderer needs of this camera.
    [[nodiscard]] CameraView View() const;

    /// The first enabled camera (in the order they were enabled) tagged "MainCamera", or null.
    [[nodiscard]] static Camera* Main();
    /// Enabled cameras of active objects, lowest depth first; equal depths in the order they were
    /// enabled.
    [[nodiscard]] static std::vector<Camera*> AllCameras();
    /// Times the main camera was worked out afresh (diagnostics and tests).
    [[nodiscard]] static std::uint64_t MainLookups();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static void Forget(Camera* camera);
};

} // namespace engine
