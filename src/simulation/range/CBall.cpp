/*
 * Plays a ball's trajectory back and keeps its trails, ground shadow and player label in step with
 * it. Awake finds the trail and builds the shadow; SetTrajectory then starts a delayed routine
 * that puts the ball at the start and wakes Update, which moves ball and shadow each frame.
 * PurgeTrajectoryBuffer ends the playback. The styling methods work on the trails found in Awake
 * and do nothing once these are gone. Shadow and label are objects of their own, so the ball
 * switches or destroys them itself.
 */
#include "simulation/range/CBall.h"

#include "app/widgets/layout/BallMarker.h"
#include "engine/assets/Gradient.h"
#include "engine/assets/Material.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/TrailRenderer.h"
#include "simulation/range/TracerMaterial.h"

#include <array>

namespace simulation
{

namespace
{

constexpr const char* kTintColor = "_TintColor";

void SetTrailEnabled(engine::TrailRenderer* trail, bool enabled)
{
    if (trail != nullptr)
        trail->SetEnabled(enabled);
}

} // namespace

// Copies only the styling, saved points and scene templates. The trajectory, trails, shadow, label
// and remove callback stay empty, so a clone never shares them with its source and gets its own
// trails and shadow in Awake.
CBall::CBall(const CBall& other)
    : Cloneable(other), tracerColor(other.tracerColor), SavedTrajectoryPoints(other.SavedTrajectoryPoints),
      _tracerShadowPrefab(other._tracerShadowPrefab), _ballMarkerPrefab(other._ballMarkerPrefab),
      _ballMarkersParent(other._ballMarkersParent), _moveSmoothSpeed(other._moveSmoothSpeed),
      _tracerShadowY(other._tracerShadowY), _trailWidthCurves(other._trailWidthCurves)
{
}

void CBall::Awake()
{
    m_motionType = MotionType::Fixed;
    m_trajectory.reset();
    ballTrail = GetComponent<engine::TrailRenderer>();
    if (engine::TrailRenderer* trail = ballTrail.Get())
    {
        mat = trail->sharedMaterial;
        // Both trails start switched off, and starting a flight does not switch them on:
        // SetTrailActive or the two invisibility setters must do that.
        trail->SetEnabled(false);
    }
    // The ball keeps its lateral place and height but starts at z = 0, and the shadow is created
    // at the same spot.
    engine::Vector3 position = GetTransform().Position();
    position.z = 0.0f;
    GetTransform().SetPosition(position);
    // A ball without a shadow template is valid; this is why the other methods check the shadow
    // and its trail for null.
    if (_tracerShadowPrefab == nullptr)
        return;
    engine::SceneObject* shadow = engine::Instantiate(*_tracerShadowPrefab);
    shadow->SetName(Owner().Name() + "::Shadow");
    shadow->SetActive(true);
    shadow->GetTransform().SetPosition(position);
    _tracerShadow = shadow;
    tracerShadowTrail = shadow->GetComponent<engine::TrailRenderer>();
    if (engine::TrailRenderer* trail = tracerShadowTrail.Get())
    {
        // The shadow tints its own copy: hiding one shadow must not hide the others.
        if (trail->sharedMaterial)
        {
            trail->sharedMaterial = std::make_shared<engine::Material>(*trail->sharedMaterial);
            // Remembers the template's own tint, which SetTracerShadowVisible puts back when the
            // shadow is shown again.
            _tracerShadowEnableColor = trail->sharedMaterial->GetColor(kTintColor);
        }
        trail->SetEnabled(false);
    }
}

void CBall::OnEnable()
{
    if (engine::SceneObject* shadow = _tracerShadow.Get())
        shadow->SetActive(true);
}

void CBall::OnDisable()
{
    if (engine::SceneObject* shadow = _tracerShadow.Get())
        shadow->SetActive(false);
}

void CBall::OnDestroy()
{
    // The shadow was instantiated without a parent and the label under another object, so neither
    // goes away with the ball unless destroyed here.
    if (engine::SceneObject* shadow = _tracerShadow.Get())
        engine::Destroy(shadow);
    if (app::BallMarker* marker = _ballMarker.Get())
        engine::Destroy(&marker->Owner());
}

void CBall::SetupMarker(const std::string& playerName, const std::string& playerNumber, engine::Color playerColor,
                        bool isGuest)
{
    if (_ballMarker.Get() != nullptr)
        return;
    engine::SceneObject* prefab = _ballMarkerPrefab.Get();
    engine::SceneObject* parent = _ballMarkersParent.Get();
    if (prefab == nullptr || parent == nullptr)
        return;
    engine::SceneObject* label = engine::Instantiate(*prefab, parent);
    label->SetName(Owner().Name() + "::Marker");
    auto* marker = label->GetComponent<app::BallMarker>();
    // A template without the label component is of no use: the copy is destroyed and `_ballMarker`
    // stays empty, so a later call tries again.
    if (marker == nullptr)
    {
        engine::Destroy(label);
        return;
    }
    marker->SetUp(GetTransform(), playerName, playerNumber, playerColor, isGuest);
    _ballMarker = marker;
    label->SetActive(false);
}

void CBall::ShowMarker()
{
    if (app::BallMarker* marker = _ballMarker.Get())
        marker->Owner().SetActive(true);
}

void CBall::HideMarker()
{
    if (app::BallMarker* marker = _ballMarker.Get())
        marker->Owner().SetActive(false);
}

bool CBall::hasBallLanded() const
{
    // With the first bounce at frame 120, cursor 119 is still in the air and 120 has landed.
    // Without a trajectory the answer is false.
    return m_trajectory && m_trajectory->IndexHint() >= m_trajectory->FirstBounceFrame;
}

bool CBall::isFlightComplete() const
{
    // The last index is one less than the count: 300 points are complete at cursor 299.
    return m_trajectory && m_trajectory->IndexHint() >= m_trajectory->PointsCount() - 1;
}

// Until the delay has passed the motion type is left as it was, so `isInMotion` does not report a
// resting ball as moving right after this call.
void CBall::SetTrajectory(std::shared_ptr<BallTrajectory> trajectory)
{
    m_trajectory = std::move(trajectory);
    GetTransform().Translate({0.0f, 0.0f, -0.5f});
    if (engine::SceneObject* shadow = _tracerShadow.Get())
        shadow->GetTransform().Translate({0.0f, _tracerShadowY, -0.5f});
    StartRoutine(StartFlightAfterDelay());
}

engine::Routine CBall::StartFlightAfterDelay()
{
    co_await engine::WaitForSeconds(kLaunchDelaySeconds);
    // Checked only after the wait, so a null trajectory ends the routine here and the ball stays
    // where it stepped back to.
    if (!m_trajectory)
        co_return;
    // The clock goes back to zero before the position is read, so a trajectory that was played
    // before starts again from its beginning.
    m_trajectory->CurrentTime(0.0f);
    GetTransform().SetPosition(m_trajectory->CurrentPosition());
    PlaceShadowUnderBall();
    // The ribbons draw this flight from its start, not the steps back to the tee before it.
    for (engine::TrailRenderer* trail : {ballTrail.Get(), tracerShadowTrail.Get()})
    {
        if (trail != nullptr)
        {
            trail->Clear();
            // Seeds each cleared ribbon with its starting point, which is why ball and shadow must
            // already be in place.
            trail->AddPosition(trail->GetTransform().Position());
        }
    }
    m_motionType = MotionType::Trajectory;
    // Update put itself to sleep while the ball rested; without this the flight would never
    // advance.
    SetAsleepIn(engine::LifecycleHook::Update, false);
}

void CBall::PlaceShadowUnderBall()
{
    engine::SceneObject* shadow = _tracerShadow.Get();
    if (shadow == nullptr)
        return;
    const engine::Vector3 ball = GetTransform().Position();
    // Follows the ball in x and z only and sets the fixed ground height outright, which also
    // replaces the offset added in SetTrajectory.
    shadow->GetTransform().SetPosition({ball.x, _tracerShadowY, ball.z});
}

void CBall::Update()
{
    if (m_motionType != MotionType::Trajectory)
    {
        // Nothing moves a ball that does not fly: it sleeps until its next flight starts, so the
        // balls resting on the range cost a frame nothing.
        SetAsleepIn(engine::LifecycleHook::Update, true);
        return;
    }
    // At the last point the ball stops moving but its motion type stays Trajectory, so
    // `isInMotion` remains true until PurgeTrajectoryBuffer is called.
    if (!m_trajectory || m_trajectory->IndexHint() >= m_trajectory->LastPointIndex())
        return;
    // Advances by elapsed time rather than by one point per frame, so the flight's speed does not
    // depend on the frame rate.
    m_trajectory->CurrentTime(m_trajectory->CurrentTime() + engine::Time::DeltaTime());
    GetTransform().SetPosition(m_trajectory->CurrentPosition());
    PlaceShadowUnderBall();
}

void CBall::PurgeTrajectoryBuffer()
{
    m_motionType = MotionType::Fixed;
    if (!m_trajectory)
        return;
    const auto& points = m_trajectory->Points();
    // Points are appended, so those of earlier flights stay in front. They must be copied before
    // the clear, which empties the shared trajectory for every holder.
    SavedTrajectoryPoints.insert(SavedTrajectoryPoints.end(), points.begin(), points.end());
    m_trajectory->Clear();
}

void CBall::SetTracerInvis(bool invis) { SetTrailEnabled(ballTrail.Get(), !invis); }

void CBall::SetShadowTracerInvis(bool invis) { SetTrailEnabled(tracerShadowTrail.Get(), !invis); }

void CBall::SetTrailActive(bool active)
{
    if (!ballTrail)
        return;
    SetTrailEnabled(ballTrail.Get(), active);
    SetTrailEnabled(tracerShadowTrail.Get(), active);
}

void CBall::SetTracerSelected(bool selected)
{
    engine::TrailRenderer* trail = ballTrail.Get();
    if (trail == nullptr)
        return;
    // Starts from the stored colour each time, so repeated deselecting does not darken further. An
    // opaque white tracer becomes 51, 51, 51 with alpha 102.
    Color32 color = tracerColor;
    if (!selected)
    {
        color.r = static_cast<std::uint8_t>(static_cast<float>(color.r) * 0.2f);
        color.g = static_cast<std::uint8_t>(static_cast<float>(color.g) * 0.2f);
        color.b = static_cast<std::uint8_t>(static_cast<float>(color.b) * 0.2f);
        color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * 0.4f);
    }
    const engine::Color rgba{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    // The same colour and alpha at both ends give the ribbon one even tint over its whole length.
    const std::array colorKeys{engine::GradientColorKey{rgba, 0.0f}, engine::GradientColorKey{rgba, 1.0f}};
    const std::array alphaKeys{engine::GradientAlphaKey{rgba.a, 0.0f}, engine::GradientAlphaKey{rgba.a, 1.0f}};
    engine::Gradient gradient;
    gradient.SetKeys(colorKeys, alphaKeys);
    trail->colorGradient = gradient;
}

void CBall::SetNewTracerMaterial(const TracerMaterial* newMat)
{
    if (newMat == nullptr)
        return;
    mat = newMat->material();
    if (engine::TrailRenderer* trail = ballTrail.Get())
        trail->sharedMaterial = mat;
    // Only the stored colour changes here; the trail's gradient takes it at the next
    // SetTracerSelected.
    tracerColor = newMat->color();
}

void CBall::SetTrailScales(float newSizeStart, float newSizeEnd)
{
    if (!ballTrail)
        return;
    // The width runs from the start size at 0 to the end size at 1, and the shadow gets the same
    // curve.
    SetTrailWidthCurve(engine::FloatCurve{{0.0f, newSizeStart, 0.0f, 0.0f}, {1.0f, newSizeEnd, 0.0f, 0.0f}});
}

void CBall::SetTrailWidthCurve(const engine::FloatCurve& curve)
{
    engine::TrailRenderer* trail = ballTrail.Get();
    if (trail == nullptr)
        return;
    trail->widthCurve = curve;
    if (engine::TrailRenderer* shadow = tracerShadowTrail.Get())
        shadow->widthCurve = curve;
}

void CBall::SetTracerShadowVisible(bool isActive)
{
    engine::TrailRenderer* shadow = tracerShadowTrail.Get();
    if (shadow == nullptr || !shadow->sharedMaterial)
        return;
    // The shadow's material is its own copy, so the tint set last is the tint it has.
    if (_tracerShadowTinted == isActive)
        return;
    shadow->sharedMaterial->SetColor(kTintColor, isActive ? _tracerShadowEnableColor : _tracerShadowDisableColor);
    _tracerShadowTinted = isActive;
}

void CBall::CacheWidthCurve(CGolfCamera::CAMERA_BEHAVIOR cameraBehavior, engine::FloatCurve curve)
{
    _trailWidthCurves.insert_or_assign(cameraBehavior, std::move(curve));
}

void CBall::SetCachedWidthCurve(CGolfCamera::CAMERA_BEHAVIOR cameraBehavior)
{
    if (!ballTrail)
        return;
    const auto found = _trailWidthCurves.find(cameraBehavior);
    if (found != _trailWidthCurves.end())
        SetTrailWidthCurve(found->second);
}

void CBall::HideSelf()
{
    // The callback runs first, while the trails still exist and the owner can reach them through
    // the ball.
    if (_removeTracerCallback)
        _removeTracerCallback(*this);
    DestroyTracerFromBall();
    Owner().SetActive(false);
}

void CBall::DestroyTracerFromBall()
{
    // The ball's trail stands for both: once it is gone, a second call does nothing.
    if (!ballTrail)
        return;
    mat.reset();
    engine::Destroy(ballTrail.Get());
    if (engine::TrailRenderer* shadow = tracerShadowTrail.Get())
        engine::Destroy(shadow);
    // Clearing the references makes the later styling calls return early.
    ballTrail.Reset();
    tracerShadowTrail.Reset();
}

void CBall::DestroySelf()
{
    if (_removeTracerCallback)
        _removeTracerCallback(*this);
    engine::Destroy(&Owner());
}

engine::TrailRenderer* CBall::BallTrail() const { return ballTrail.Get(); }

engine::TrailRenderer* CBall::ShadowTrail() const { return tracerShadowTrail.Get(); }

engine::SceneObject* CBall::TracerShadow() const { return _tracerShadow.Get(); }

} // namespace simulation
