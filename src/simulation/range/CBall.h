#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "engine/scene/Component.h"
#include "simulation/camera/CGolfCamera.h"
#include "simulation/flight/BallTrajectory.h"
#include "simulation/flight/Color32.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Material;
class SceneObject;
class TrailRenderer;
} // namespace engine

namespace app
{
class BallMarker;
}

namespace simulation
{

class TracerMaterial;

/// The component of every ball on the range: plays a simulated trajectory back frame by frame,
/// carries the tracer trail and a shadow trail on the ground, and offers the styling through which
/// the tracer manager colours, hides, selects and sizes tracers.
///
/// The ball's object carries the tracer's `TrailRenderer`; the shadow is a copy of the shadow
/// template placed beside the ball when the ball wakes. Main thread only.
class CBall : public engine::Cloneable<CBall>
{
  public:
    enum class MotionType : std::int32_t
    {
        Fixed = 0,
        Trajectory = 1,
        Dynamic = 2,
    };

    using RemoveTracerCallback = std::function<void(CBall&)>;

    CBall() = default;
    CBall(const CBall& other);

    /// Seconds the ball waits after getting its trajectory before it starts to fly.
    static constexpr float kLaunchDelaySeconds = 0.1f;

    Color32 tracerColor{255, 255, 255, 255};
    /// The points of the played trajectory, kept after the playback ended.
    std::vector<BallTrajectory::Point> SavedTrajectoryPoints;
    /// The template of the shadow trail; set by the scene. Not owned.
    engine::SceneObject* _tracerShadowPrefab = nullptr;
    /// The player label's template and the object all labels sit under; set by the scene.
    engine::Ref<engine::SceneObject> _ballMarkerPrefab;
    engine::Ref<engine::SceneObject> _ballMarkersParent;
    float _moveSmoothSpeed = 25.0f;
    float _tracerShadowY = 0.02f;

    [[nodiscard]] bool isInMotion() const { return m_motionType != MotionType::Fixed; }
    /// A trajectory is set and its cursor has reached the first bounce.
    [[nodiscard]] bool hasBallLanded() const;
    /// A trajectory is set and its cursor has reached its last point.
    [[nodiscard]] bool isFlightComplete() const;
    [[nodiscard]] MotionType GetMotionType() const { return m_motionType; }

    /// Starts the playback: the ball steps back half a metre, then after `kLaunchDelaySeconds`
    /// goes to the start of the trajectory and flies it. The ball keeps the trajectory.
    void SetTrajectory(std::shared_ptr<BallTrajectory> trajectory);
    [[nodiscard]] BallTrajectory* GetTrajectory() const { return m_trajectory.get(); }
    /// Stops the playback, keeps the trajectory's points in `SavedTrajectoryPoints` and clears it.
    void PurgeTrajectoryBuffer();

    void SetTracerInvis(bool invis);
    void SetShadowTracerInvis(bool invis);
    /// Both trails drawn when `active`, hidden otherwise; nothing once the trails are destroyed.
    void SetTrailActive(bool active);
    /// Full tracer colour when selected; dimmed (colour × 0.2, alpha × 0.4) otherwise.
    void SetTracerSelected(bool selected);
    /// Takes the palette entry's material and colour; nothing for a null entry.
    void SetNewTracerMaterial(const TracerMaterial* newMat);
    void SetTrailScales(float newSizeStart, float newSizeEnd);
    void SetTrailWidthCurve(const engine::FloatCurve& curve);
    void SetTracerShadowVisible(bool isActive);
    void CacheWidthCurve(CGolfCamera::CAMERA_BEHAVIOR cameraBehavior, engine::FloatCurve curve);
    /// Applies the curve cached for the behaviour; nothing when none is cached.
    void SetCachedWidthCurve(CGolfCamera::CAMERA_BEHAVIOR cameraBehavior);
    void RegisterRemoveTracerCallback(RemoveTracerCallback callback) { _removeTracerCallback = std::move(callback); }

    /// Tells the tracer owner, destroys the trails and switches the ball off.
    void HideSelf();
    void DestroyTracerFromBall();
    /// Tells the tracer owner, then destroys the ball object.
    void DestroySelf();

    /// Makes the player label (once; later calls keep the first), following this ball, hidden.
    void SetupMarker(const std::string& playerName, const std::string& playerNumber, engine::Color playerColor,
                     bool isGuest);
    void ShowMarker();
    void HideMarker();
    /// The player label, or null before `SetupMarker`.
    [[nodiscard]] app::BallMarker* Marker() const { return _ballMarker.Get(); }

    [[nodiscard]] engine::TrailRenderer* BallTrail() const;
    [[nodiscard]] engine::TrailRenderer* ShadowTrail() const;
    [[nodiscard]] engine::SceneObject* TracerShadow() const;
    [[nodiscard]] const std::shared_ptr<engine::Material>& Mat() const { return mat; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine StartFlightAfterDelay();
    void PlaceShadowUnderBall();

    engine::Ref<engine::SceneObject> _tracerShadow;
    engine::Ref<app::BallMarker> _ballMarker;
    engine::Color _tracerShadowEnableColor = engine::Color::White();
    engine::Color _tracerShadowDisableColor{0.0f, 0.0f, 0.0f, 0.0f};
    /// The tint last given to the shadow (visible or not); none until the first.
    std::optional<bool> _tracerShadowTinted;
    RemoveTracerCallback _removeTracerCallback;
    MotionType m_motionType = MotionType::Fixed;
    std::shared_ptr<BallTrajectory> m_trajectory;
    engine::Ref<engine::TrailRenderer> ballTrail;
    engine::Ref<engine::TrailRenderer> tracerShadowTrail;
    std::shared_ptr<engine::Material> mat;
    std::map<CGolfCamera::CAMERA_BEHAVIOR, engine::FloatCurve> _trailWidthCurves;
};

} // namespace simulation
