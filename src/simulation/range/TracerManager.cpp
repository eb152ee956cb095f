/*
 * Keeps the list of balls that draw a flight ribbon, decides which ribbons are visible, and sets
 * their widths to suit the current camera. Adding, removing or selecting a ball leads to
 * ChangeTracerDisplay, which hides every ribbon, moves the window of displayed shots and fills
 * _shownIndices. Update then picks one width pass by camera behaviour, and the pass visits just
 * those indices through ForEachShownRibbon. Each pass describes what its curve depends on as
 * WidthInputs, and Resize rebuilds the curve only when that description changes. Along a ribbon,
 * curve time 0 is the ball's end and time 1 the start of the flight. Init must supply the HUD and
 * game pointers first, since selection and camera behaviour are read through them.
 */
#include "simulation/range/TracerManager.h"

#include "app/core/DeviceTypeUtility.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/TrailRenderer.h"
#include "hud/GameUIHolder.h"
#include "hud/NumericDisplays.h"
#include "hud/numeric/NumericDisplayStatic.h"
#include "simulation/game/CSimulationManager.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/range/CBall.h"

#include <algorithm>
#include <cmath>

namespace simulation
{

namespace
{

using Behavior = CGolfCamera::CAMERA_BEHAVIOR;

// Step between samples as a fraction of the flight. A ribbon drawn for the whole flight gets 101
// samples, and one drawn for half of it gets 51.
constexpr float kSampleStep = 0.01f;
/// Key time below which a ribbon's head needs no further samples.
constexpr float kHeadKeyTime = 0.005f;

/// Collects curve keys; keys without given tangents get smoothed ones from their neighbours
/// when the curve is built.
class CurveBuilder
{
  public:
    // The zero tangents are placeholders here; SortedKeys replaces them unless the key is the only
    // one.
    void AddSmooth(float time, float value) { Add(engine::CurveKey{time, value, 0.0f, 0.0f}, true); }
    // The zero tangents are final here, so the curve is level at this key whatever its neighbours
    // hold.
    void AddFlat(float time, float value) { Add(engine::CurveKey{time, value, 0.0f, 0.0f}, false); }
    [[nodiscard]] int Count() const { return static_cast<int>(_keys.size()); }

    // Works on a copy, so keys can be added in any order and the builder stays usable afterwards.
    // The samplers below add theirs from time 1 downwards, which the sort turns round.
    [[nodiscard]] std::vector<engine::CurveKey> SortedKeys() const
    {
        std::vector<Entry> entries = _keys;
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.key.time < b.key.time; });
        std::vector<engine::CurveKey> keys;
        keys.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            engine::CurveKey key = entries[i].key;
            if (entries[i].smooth && entries.size() > 1)
            {
                // The slope runs from the previous key to the next one. At either end the key
                // stands in for its missing neighbour, which makes the slope one-sided. Keys (0,
                // 1), (0.5, 2) and (1, 5) get slopes 2, 4 and 6.
                const engine::CurveKey& before = entries[i == 0 ? 0 : i - 1].key;
                const engine::CurveKey& after = entries[i + 1 < entries.size() ? i + 1 : i].key;
                const float span = after.time - before.time;
                const float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
                key.inTangent = slope;
                key.outTangent = slope;
            }
            keys.push_back(key);
        }
        return keys;
    }

    [[nodiscard]] engine::FloatCurve Build() const
    {
        const auto keys = SortedKeys();
        return engine::FloatCurve(std::span<const engine::CurveKey>(keys));
    }

  private:
    struct Entry
    {
        engine::CurveKey key;
        bool smooth = false;
    };

    void Add(const engine::CurveKey& key, bool smooth)
    {
        // Callers rely on this to discard the 0 / 0 key time that a ribbon with zero flight
        // progress produces.
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            return;
        // The first key at a given time wins. Two keys at one time would leave a zero span between
        // neighbours, and their order after the sort would be unspecified.
        for (const Entry& entry : _keys)
        {
            if (entry.key.time == key.time)
                return;
        }
        _keys.push_back(Entry{key, smooth});
    }

    std::vector<Entry> _keys;
};

/// Samples of a ribbon drawn over the fraction `t` of its flight: floor(t / 0.01) + 1, none when
/// that is not finite.
int SampleCount(float flightProgress)
{
    // A negative, infinite or NaN progress yields no samples. Progress 0 still yields one, whose
    // key time is NaN and is dropped by CurveBuilder::Add.
    const float steps = flightProgress / kSampleStep;
    if (!std::isfinite(steps) || steps < 0.0f)
        return 0;
    return static_cast<int>(std::floor(steps)) + 1;
}

// The clamp keeps rounding in the product from pushing the progress past the end of the flight.
float SampleProgress(int i) { return std::min(std::max(static_cast<float>(i) * kSampleStep, 0.0f), 1.0f); }

/// Adds the samples of a whole-flight curve mapped onto the drawn part of a ribbon in flight,
/// from sample `first` on, each value scaled by `k`.
void AddRibbonSamples(CurveBuilder& curve, float t, int first, float k, const engine::FloatCurve& source)
{
    const int n = SampleCount(t);
    for (int i = first; i < n; ++i)
    {
        // Two time scales meet here: the source spans the whole flight, while the key time spans
        // only the part drawn so far. With t = 0.5, sample 25 has p = 0.25, so the source is read
        // at 0.75 and the key lands at 0.5, halfway along the visible ribbon.
        const float p = SampleProgress(i);
        const float value = source.Evaluate(1.0f - p);
        const float time = 1.0f - p / t;
        // Key times fall as i grows, so every later sample would lie in the head too. Very short
        // ribbons go on until they have two keys, so that a slope can still be formed.
        if (time <= kHeadKeyTime && curve.Count() >= 2)
            break;
        curve.AddSmooth(time, value * k);
    }
}

/// A whole-flight curve mapped onto the drawn part of a ribbon in flight.
engine::FloatCurve Rel0(float t, const engine::FloatCurve& source)
{
    CurveBuilder curve;
    AddRibbonSamples(curve, t, 0, 1.0f, source);
    return curve.Build();
}

/// As `Rel0`, but the ribbon's head keeps the source's own values.
engine::FloatCurve Rel1(float t, float k, const engine::FloatCurve& source)
{
    CurveBuilder curve;
    // Starting at sample 1 leaves out the key at time 1. With t = 0.5 the key furthest from the
    // ball is at 1 - 0.01 / 0.5 = 0.98.
    AddRibbonSamples(curve, t, 1, k, source);
    // The two head keys are read at their own times, not remapped by t and not scaled by k. They
    // go in after the samples, so a sample that already holds the same time is kept instead.
    curve.AddFlat(kHeadKeyTime, source.Evaluate(kHeadKeyTime));
    curve.AddFlat(0.0f, source.Evaluate(0.0f));
    return curve.Build();
}

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).Magnitude(); }

/// Widths proportional to the camera's distance to the two ends.
engine::FloatCurve CameraDistanceCurve(const engine::Vector3& camera, const engine::Vector3& p0, float m0,
                                       const engine::Vector3& p1, float m1)
{
    // With just two keys, both tangents equal the slope between them, so the width changes evenly
    // from one end to the other. A camera 10 from p0 and 200 from p1, with both multipliers 0.01,
    // gives widths 0.1 and 2.
    CurveBuilder curve;
    curve.AddSmooth(0.0f, Distance(camera, p0) * m0);
    curve.AddSmooth(1.0f, Distance(camera, p1) * m1);
    return curve.Build();
}

// Zero width at the ball, half of the final 0.1 already at time 0.01, then a slow widening over
// the rest of the ribbon.
engine::FloatCurve FollowCurve()
{
    return engine::FloatCurve{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.005f, 0.025f, 0.0f, 0.0f}, {0.01f, 0.05f, 0.0f, 0.0f}, {1.0f, 0.1f, 0.0f, 0.0f}};
}

engine::Vector3 ToVector(const BallTrajectory::Point& point) { return point.pos; }

/// Samples `widthAt` (a width for a point of the path) over the fraction `flightProgress` of the
/// trajectory. A ball in flight keeps its playback where it was, also at the end of its flight
/// before it is purged (progress 1); the whole-flight sampling of a ball still at rest leaves the
/// playback where the last sample puts it (back at the start), which the launch relies on.
template <class WidthAt>
CurveBuilder SampleFormula(const CBall& ball, BallTrajectory& trajectory, float flightProgress, WidthAt widthAt)
{
    // Read before sampling, because GetPosAtProgress moves the trajectory's playback position.
    const bool restore = ball.isInMotion();
    const float savedTime = trajectory.CurrentTime();
    CurveBuilder curve;
    const int n = SampleCount(flightProgress);
    for (int i = 0; i < n; ++i)
    {
        const float p = SampleProgress(i);
        // The start of the flight (p = 0) lands at key time 1 and the ball's current position at
        // about 0. A flightProgress of 0 gives a NaN time, so the builder comes back empty.
        curve.AddSmooth(1.0f - p / flightProgress, widthAt(trajectory.GetPosAtProgress(p)));
    }
    if (restore)
        trajectory.CurrentTime(savedTime);
    return curve;
}

} // namespace

// Copies the tunable widths only. The ball list, the shown indices and the pointers set by Init
// are left out, so a copy needs its own Init. The listed balls hold a removal callback bound to
// the original manager and would not report to the copy.
TracerManager::TracerManager(const TracerManager& other)
    : Cloneable(other), TracersThickness45DegreesCamera(other.TracersThickness45DegreesCamera),
      TracersThicknessFollowCamera(other.TracersThicknessFollowCamera),
      TracersThicknessDownrangeCamera(other.TracersThicknessDownrangeCamera), _newMethod(other._newMethod),
      _staticCameraMinWidth(other._staticCameraMinWidth), _staticCameraMaxWidth(other._staticCameraMaxWidth),
      _startStaticThicknessMultiplier(other._startStaticThicknessMultiplier),
      _endStaticThicknessMultiplier(other._endStaticThicknessMultiplier),
      _start45DegreesThicknessMultiplier(other._start45DegreesThicknessMultiplier),
      _end45DegreesThicknessMultiplier(other._end45DegreesThicknessMultiplier),
      _startDownrangeThicknessMultiplier(other._startDownrangeThicknessMultiplier),
      _endDownrangeThicknessMultiplier(other._endDownrangeThicknessMultiplier),
      _startDynamicThicknessMultiplierClose(other._startDynamicThicknessMultiplierClose),
      _endDynamicThicknessMultiplierClose(other._endDynamicThicknessMultiplierClose),
      _startDynamicThicknessMultiplierFar(other._startDynamicThicknessMultiplierFar),
      _endDynamicThicknessMultiplierFar(other._endDynamicThicknessMultiplierFar),
      _startWidthAtOneMeter(other._startWidthAtOneMeter)
{
}

// Forgets the tracked balls without touching their ribbons, and leaves tracerAmount as it was. The
// holder, game model and simulation manager are tested for null wherever they are used here.
void TracerManager::Init(CGameManager* cGameManager, CSimulationManager* simulationManager, GameModel* gameModel,
                         hud::GameUIHolder* gameUiHolder)
{
    _cGameManager = cGameManager;
    _simulationManager = simulationManager;
    _gameModel = gameModel;
    _gameUiHolder = gameUiHolder;
    golfBalls.clear();
    _shownIndices.clear();
}

// Null means either an index outside the list or a ball that no longer exists, so callers need a
// single test for both.
CBall* TracerManager::BallAt(int index) const
{
    if (index < 0 || index >= BallCount())
        return nullptr;
    return golfBalls[static_cast<std::size_t>(index)].ball.Get();
}

hud::NumericDisplays* TracerManager::Displays() const
{
    return _gameUiHolder != nullptr ? _gameUiHolder->NumericDisplaysView() : nullptr;
}

// One-based shot number: shot 3 is golfBalls[2]. A replay counts as having the newest ball
// selected, and 0 stands for no selection when there are no displays.
int TracerManager::SelectedShot() const
{
    if (_gameModel != nullptr && _gameModel->IsReplay)
        return BallCount();
    const hud::NumericDisplays* displays = Displays();
    return displays != nullptr ? displays->selectedShot : 0;
}

void TracerManager::AddBallWithTracer(CBall* ballWithTracer)
{
    if (ballWithTracer == nullptr)
        return;
    // The callback captures this manager, so the manager has to outlive any call the ball makes to
    // it.
    ballWithTracer->RegisterRemoveTracerCallback([this](CBall& ball) { RemoveBallWithTracer(&ball); });
    golfBalls.push_back(TracedBall{engine::Ref<CBall>(ballWithTracer), std::nullopt});
    // Runs after the push so that the new ball counts towards the window of displayed shots.
    ChangeTracerDisplay(tracerAmount);
    // The ball needs its trajectory by now. Without one, both formula curves come back empty and
    // are cached that way. Sampling also leaves the playback of a resting ball at the start, ready
    // for launch.
    CacheWidthCurvesForFullTrajectory(*ballWithTracer);
}

// Also serves as the removal callback registered in AddBallWithTracer. A null or unlisted ball
// removes nothing but still refreshes the display.
void TracerManager::RemoveBallWithTracer(CBall* ballWithTracer)
{
    if (ballWithTracer != nullptr)
    {
        const auto found = std::find_if(golfBalls.begin(), golfBalls.end(),
                                        [&](const TracedBall& entry)
                                        {
                                            const CBall* ball = entry.ball.Get();
                                            // Compares the scene objects that own the balls, so
                                            // another CBall on the same object matches too.
                                            // Expired entries are passed over, which is why
                                            // found->ball can be used below without a test.
                                            return ball != nullptr && &ball->Owner() == &ballWithTracer->Owner();
                                        });
        if (found != golfBalls.end())
        {
            found->ball->SetTrailActive(false);
            golfBalls.erase(found);
        }
    }
    // Erasing shifts the indices of all later balls, so _shownIndices has to be rebuilt.
    ChangeTracerDisplay(tracerAmount);
}

void TracerManager::ShowTracer(int index)
{
    if (CBall* ball = BallAt(index))
    {
        // Only a live ball is recorded, so _shownIndices gains no entry for one that has gone.
        ball->SetTrailActive(true);
        _shownIndices.push_back(index);
    }
}

void TracerManager::ChangeTracerDisplay(int amount)
{
    // Stored even when the list is empty, so the amount applies to balls added later.
    tracerAmount = amount;
    if (golfBalls.empty())
    {
        _shownIndices.clear();
        return;
    }
    // Everything is hidden first, so an amount of 0 or less simply leaves no ribbon visible.
    DisableAll();
    if (tracerAmount > 0)
    {
        const int count = BallCount();
        CalulateMinMaxDisplayedTracers(tracerAmount, count, _minDisplayedTracerIdx, _maxDisplayedTraserIdx);
        if (amount == ALL)
        {
            // ALL lights a single ribbon: the selected shot's, or the newest when the selection is
            // outside 1 to count. With 5 balls, selecting shot 3 shows index 2, and a selection of
            // 0 shows index 4.
            const int selected = SelectedShot();
            ShowTracer(selected >= 1 && selected <= count ? selected - 1 : count - 1);
        }
        else
        {
            for (int i = _minDisplayedTracerIdx; i <= _maxDisplayedTraserIdx; ++i)
                ShowTracer(i);
        }
    }
    // While a ball is launched the line graphs are left as they are; the ribbons above have
    // already been updated.
    if (_simulationManager != nullptr && _simulationManager->ballLaunched())
        return;
    RedrawLineGraphs();
}

void TracerManager::RedrawLineGraphs()
{
    if (hud::NumericDisplays* displays = Displays())
        displays->DrawLines();
    if (_gameUiHolder == nullptr)
        return;
    // The static panel of the edition in use draws the same number of lines as tracers.
    hud::NumericDisplayStatic* panel =
        app::DeviceTypeUtility::IsOriginalMorvane()
            ? static_cast<hud::NumericDisplayStatic*>(_gameUiHolder->NumericDisplaysStatic.Get())
            : _gameUiHolder->NumericDisplaysStaticDARudi.Get();
    if (panel != nullptr)
        panel->DrawLines();
}

// The indices are both input and output: the previous window stays put while the selected shot is
// inside it and its size still fits, so stepping through shots scrolls only at the edges. At least
// one ball is required, which ChangeTracerDisplay ensures by returning early on an empty list.
void TracerManager::CalulateMinMaxDisplayedTracers(int tracersCount, int maxShotsCount, int& minIdx, int& maxIdx) const
{
    // Sums in 64 bits: the count may be the largest int.
    const long long k = tracersCount;
    const long long n = maxShotsCount;
    const long long s = SelectedShot();
    const auto limit = [n](long long v) -> int
    {
        if (v < 0)
            return 0;
        if (v >= n)
            return static_cast<int>(n - 1);
        return static_cast<int>(v);
    };
    // The selection or the old window reaches past the list, for instance after balls were
    // removed, so the newest shots are shown. With 10 balls and 3 tracers this gives indices 7 to
    // 9.
    if (s > n || maxIdx >= n)
    {
        maxIdx = static_cast<int>(n - 1);
        minIdx = limit(n - k);
    }
    else if (s - 1 > maxIdx)
    {
        // Scrolls forward just enough to make the selected shot the last one. From window 2 to 4
        // with 3 tracers, selecting shot 8 of 10 gives 5 to 7.
        maxIdx = limit(s - 1);
        minIdx = limit(maxIdx - k + 1);
    }
    else if (s - 1 < minIdx)
    {
        // Scrolls back so that the selected shot comes first. With 3 tracers out of 10 balls,
        // selecting shot 2 gives indices 1 to 3. Near the end of the list the upper limit cuts in
        // and the window starts earlier.
        maxIdx = limit(s + k - 2);
        minIdx = limit(maxIdx - k + 1);
    }
    else if (static_cast<long long>(maxIdx) - minIdx + 1 != k)
    {
        // Only the window's size is off, so it is laid out again to end at the selected shot. Shot
        // 8 of 10 with 5 tracers gives indices 3 to 7.
        minIdx = limit(s - k);
        maxIdx = limit(minIdx + k - 1);
    }
}

// The argument sets only the highlight. The window of displayed shots reads SelectedShot() afresh,
// so the displays must already hold the new selection for the two to agree.
void TracerManager::UpdateSelection(int selectedShot)
{
    for (int i = 0; i < BallCount(); ++i)
    {
        if (CBall* ball = BallAt(i))
            ball->SetTracerSelected(selectedShot == i + 1);
    }
    ChangeTracerDisplay(tracerAmount);
}

void TracerManager::DisableAll()
{
    _shownIndices.clear();
    // Goes through every ball and not just the shown ones, so a trail switched on elsewhere is
    // hidden as well.
    for (const TracedBall& entry : golfBalls)
    {
        if (CBall* live = entry.ball.Get())
            live->SetTrailActive(false);
    }
}

void TracerManager::DestroyLastAmount(int count)
{
    // Limits the loop to the balls there are, so back() is not called on an empty list. A negative
    // count does nothing but refresh the display.
    count = std::min(count, BallCount());
    for (int i = 0; i < count; ++i)
    {
        CBall* newest = golfBalls.back().ball.Get();
        // An expired entry has no ribbon to destroy and could not be found by its owner, so it is
        // dropped directly. It still uses up one of the count.
        if (newest == nullptr)
        {
            golfBalls.pop_back();
            continue;
        }
        newest->DestroyTracerFromBall();
        RemoveBallWithTracer(newest);
    }
    // Needed when the last entries were expired ones, since popping them does not update
    // _shownIndices.
    ChangeTracerDisplay(tracerAmount);
}

void TracerManager::DeleteAllTracers()
{
    for (const TracedBall& entry : golfBalls)
    {
        if (CBall* live = entry.ball.Get())
        {
            live->DestroyTracerFromBall();
            // The ball's whole scene object is switched off here, a step DestroyLastAmount does
            // not take itself.
            live->Owner().SetActive(false);
        }
    }
    golfBalls.clear();
    _shownIndices.clear();
}

void TracerManager::Update() { SetTracersThicknessDueCameraBehaviour(); }

// Without a holder or camera the result is CAMERA_NO_BEHAVIOR, which falls into the default branch
// and so into StaticPass.
Behavior TracerManager::CurrentCameraBehavior() const
{
    if (_gameUiHolder != nullptr)
    {
        if (const CGolfCamera* camera = _gameUiHolder->GolfCamera.Get())
            return camera->GetCurrentBehavior();
    }
    return Behavior::CAMERA_NO_BEHAVIOR;
}

engine::Vector3 TracerManager::CameraPosition() const
{
    const engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->GetTransform().Position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

// A snapshot compared on each update to notice tuning changes. A new setting that affects widths
// has to be listed here too, or ribbons whose other inputs stay the same keep their old curve.
TracerManager::WidthSettings TracerManager::CurrentWidthSettings() const
{
    return WidthSettings{TracersThickness45DegreesCamera,
                         TracersThicknessFollowCamera,
                         TracersThicknessDownrangeCamera,
                         _newMethod,
                         {_staticCameraMinWidth, _staticCameraMaxWidth, _startStaticThicknessMultiplier,
                          _endStaticThicknessMultiplier, _start45DegreesThicknessMultiplier,
                          _end45DegreesThicknessMultiplier, _startDownrangeThicknessMultiplier,
                          _endDownrangeThicknessMultiplier, _startDynamicThicknessMultiplierClose,
                          _endDynamicThicknessMultiplierClose, _startDynamicThicknessMultiplierFar,
                          _endDynamicThicknessMultiplierFar, _startWidthAtOneMeter}};
}

template <class Visit> void TracerManager::ForEachShownRibbon(Visit visit)
{
    // Only the tracers the display shows, oldest first; the others are not drawn.
    for (const int index : _shownIndices)
    {
        if (index < 0 || index >= BallCount())
            continue;
        // The visitor receives references into golfBalls during a walk over _shownIndices, so it
        // must not add, remove or re-display balls.
        TracedBall& entry = golfBalls[static_cast<std::size_t>(index)];
        CBall* ball = entry.ball.Get();
        // A hidden ribbon is not drawn; it is sized when it shows again.
        const engine::TrailRenderer* trail = ball != nullptr ? ball->BallTrail() : nullptr;
        if (trail == nullptr || !trail->IsActiveAndEnabled())
            continue;
        ball->SetTracerShadowVisible(true);
        BallTrajectory* trajectory = ball->GetTrajectory();
        // The trajectory is passed only while the ball moves. The passes take null to mean a
        // resting ball and use its saved points instead.
        visit(entry, *ball, ball->isInMotion() ? trajectory : nullptr);
    }
}

template <class Build> void TracerManager::Resize(TracedBall& entry, const WidthInputs& inputs, Build build)
{
    // An empty `sized` never equals the inputs, so resetting it forces a rebuild. A moving ball's
    // progress is among its inputs in most passes, so it is resized as it advances, while a
    // resting ball under a still camera costs one comparison.
    if (entry.sized == inputs)
        return;
    build();
    entry.sized = inputs;
    ++_widthRebuilds;
}

void TracerManager::SetTracersThicknessDueCameraBehaviour()
{
    const Behavior behavior = CurrentCameraBehavior();
    // On the first update after a change of behaviour, StaticPass and DynamicPass give resting
    // ribbons their cached curve instead of one based on the camera's position. Those passes clear
    // the flag as they read it, so this lasts for one update.
    if (behavior != _lastCameraBehavior)
    {
        _isWaitFrameUpdate = true;
        _lastCameraBehavior = behavior;
    }
    // Settings changed since the ribbons were sized: size them all again.
    WidthSettings settings = CurrentWidthSettings();
    // Must come before the passes, so that visible ribbons are rebuilt in this same update. Hidden
    // ones are reset as well and pick up the new settings when they are next shown.
    if (_sizedWith != settings)
    {
        for (TracedBall& entry : golfBalls)
            entry.sized.reset();
        _sizedWith = std::move(settings);
    }
    switch (behavior)
    {
    case Behavior::CAMERA_STATIC_CUT_BEHIND_BALL:
    case Behavior::CAMERA_LAND_DYNAMIC:
        DynamicPass(std::exchange(_isWaitFrameUpdate, false));
        break;
    case Behavior::CAMERA_FOLLOW_BEHIND_BALL:
        FollowPass();
        break;
    case Behavior::CAMERA_45_DEGREES:
        Degrees45Pass();
        break;
    case Behavior::CAMERA_STATIC_DOWNRANGE:
        DownrangePass();
        break;
    default:
        StaticPass(std::exchange(_isWaitFrameUpdate, false));
        break;
    }
}

// Serves every behaviour without a pass of its own. With _newMethod, widths follow the camera's
// distance to both ends of the flight; otherwise they come from the height and depth formula.
void TracerManager::StaticPass(bool waitFrame)
{
    const engine::Vector3 camera = CameraPosition();
    ForEachShownRibbon(
        [&](TracedBall& entry, CBall& ball, BallTrajectory* flight)
        {
            if (flight != nullptr)
            {
                const float t = flight->FlightProgress();
                const engine::Vector3 start = flight->StartPosition();
                const engine::Vector3 end = flight->EndPosition();
                if (_newMethod)
                    Resize(entry, {WidthSource::StaticFlight, flight, t, camera, end, start},
                           [&]
                           {
                               ball.SetTrailWidthCurve(Rel0(t, CameraDistanceCurve(camera, end,
                                                                                   _endStaticThicknessMultiplier,
                                                                                   start, _startStaticThicknessMultiplier)));
                           });
                else
                    Resize(entry, {WidthSource::StaticFormulaFlight, flight, t, {}, end, start},
                           [&] { ball.SetTrailWidthCurve(StaticFormulaCurve(ball, t)); });
                return;
            }
            const auto& saved = ball.SavedTrajectoryPoints;
            // A resting ball falls back to the curve cached when it was added if the formula
            // method is on, the camera behaviour has just changed, or there is no flown path to
            // measure from.
            if (!_newMethod || waitFrame || saved.empty())
            {
                // The source tag alone identifies this curve. It differs from DynamicCached, so
                // switching between the two cameras still triggers a resize.
                Resize(entry, {WidthSource::StaticCached},
                       [&] { ball.SetCachedWidthCurve(Behavior::CAMERA_STATIC_USER_PERSPECTIVE); });
                return;
            }
            const engine::Vector3 rest = ToVector(saved.back());
            const engine::Vector3 tee = ToVector(saved.front());
            Resize(entry, {WidthSource::StaticCamera, nullptr, 0.0f, camera, rest, tee},
                   [&]
                   {
                       ball.SetTrailWidthCurve(CameraDistanceCurve(camera, rest, _endStaticThicknessMultiplier, tee,
                                                                   _startStaticThicknessMultiplier));
                   });
        });
}

// Unlike StaticPass, flight curves go through Rel1, so the ribbon's head takes the source curve's
// own head width rather than the width at the ball's current point of the flight.
void TracerManager::DownrangePass()
{
    const engine::Vector3 camera = CameraPosition();
    ForEachShownRibbon(
        [&](TracedBall& entry, CBall& ball, BallTrajectory* flight)
        {
            if (flight != nullptr)
            {
                const float t = flight->FlightProgress();
                const engine::Vector3 start = flight->StartPosition();
                const engine::Vector3 end = flight->EndPosition();
                if (_newMethod)
                    Resize(entry, {WidthSource::DownrangeFlight, flight, t, camera, end, start},
                           [&]
                           {
                               ball.SetTrailWidthCurve(Rel1(
                                   t, 1.0f,
                                   CameraDistanceCurve(camera, end, _endDownrangeThicknessMultiplier, start,
                                                       _startDownrangeThicknessMultiplier)));
                           });
                else
                    Resize(entry, {WidthSource::DownrangeFixedFlight, flight, t},
                           [&] { ball.SetTrailWidthCurve(Rel1(t, 1.0f, TracersThicknessDownrangeCamera)); });
                return;
            }
            // The fixed curve depends on neither the camera nor the path, so one resize lasts
            // until the source or the settings change.
            if (!_newMethod)
            {
                Resize(entry, {WidthSource::DownrangeFixed},
                       [&] { ball.SetTrailWidthCurve(TracersThicknessDownrangeCamera); });
                return;
            }
            const auto& saved = ball.SavedTrajectoryPoints;
            // A resting ball without a flown path keeps its width.
            if (saved.empty())
                return;
            const engine::Vector3 rest = ToVector(saved.back());
            const engine::Vector3 tee = ToVector(saved.front());
            Resize(entry, {WidthSource::DownrangeCamera, nullptr, 0.0f, camera, rest, tee},
                   [&]
                   {
                       ball.SetTrailWidthCurve(CameraDistanceCurve(camera, rest, _endDownrangeThicknessMultiplier, tee,
                                                                   _startDownrangeThicknessMultiplier));
                   });
        });
}

// Here the start of the flight supplies the distance for time 0 and the far end the one for time
// 1, the reverse of the static and downrange passes. _newMethod plays no part.
void TracerManager::Degrees45Pass()
{
    const engine::Vector3 camera = CameraPosition();
    ForEachShownRibbon(
        [&](TracedBall& entry, CBall& ball, BallTrajectory* flight)
        {
            if (flight != nullptr)
            {
                const float t = flight->FlightProgress();
                const engine::Vector3 start = flight->StartPosition();
                const engine::Vector3 end = flight->EndPosition();
                Resize(entry, {WidthSource::Degrees45Flight, flight, t, camera, start, end},
                       [&]
                       {
                           ball.SetTrailWidthCurve(Rel1(t, 1.0f,
                                                        CameraDistanceCurve(camera, start,
                                                                            _end45DegreesThicknessMultiplier, end,
                                                                            _start45DegreesThicknessMultiplier)));
                       });
                return;
            }
            const auto& saved = ball.SavedTrajectoryPoints;
            if (saved.empty())
            {
                Resize(entry, {WidthSource::Degrees45Fixed},
                       [&] { ball.SetTrailWidthCurve(TracersThickness45DegreesCamera); });
                return;
            }
            const engine::Vector3 tee = ToVector(saved.front());
            const engine::Vector3 rest = ToVector(saved.back());
            Resize(entry, {WidthSource::Degrees45Camera, nullptr, 0.0f, camera, tee, rest},
                   [&]
                   {
                       ball.SetTrailWidthCurve(CameraDistanceCurve(camera, tee, _end45DegreesThicknessMultiplier, rest,
                                                                   _start45DegreesThicknessMultiplier));
                   });
        });
}

void TracerManager::DynamicPass(bool waitFrame)
{
    const engine::Vector3 camera = CameraPosition();
    // p0 is the end at time 0. If the camera is closer to it, the Close multipliers apply and the
    // second key sits at 0.5, so the width for p1 is reached halfway along. Otherwise, equal
    // distances included, the Far multipliers span the full length. Distances of 20 and 180
    // therefore put keys at 0 and 0.5.
    const auto dynamicCurve = [&](const engine::Vector3& p0, const engine::Vector3& p1)
    {
        const float d0 = Distance(camera, p0);
        const float d1 = Distance(camera, p1);
        CurveBuilder curve;
        if (d0 < d1)
        {
            curve.AddSmooth(0.0f, d0 * _endDynamicThicknessMultiplierClose);
            curve.AddSmooth(0.5f, d1 * _startDynamicThicknessMultiplierClose);
        }
        else
        {
            curve.AddSmooth(0.0f, d0 * _endDynamicThicknessMultiplierFar);
            curve.AddSmooth(1.0f, d1 * _startDynamicThicknessMultiplierFar);
        }
        return curve.Build();
    };
    ForEachShownRibbon(
        [&](TracedBall& entry, CBall& ball, BallTrajectory* flight)
        {
            if (flight != nullptr)
            {
                const float t = flight->FlightProgress();
                const engine::Vector3 start = flight->StartPosition();
                const engine::Vector3 end = flight->EndPosition();
                if (_newMethod)
                    Resize(entry, {WidthSource::DynamicFlight, flight, t, camera, end, start},
                           [&] { ball.SetTrailWidthCurve(Rel1(t, 1.0f, dynamicCurve(end, start))); });
                else
                    Resize(entry, {WidthSource::DynamicFormulaFlight, flight, t, {}, end, start},
                           [&] { ball.SetTrailWidthCurve(DynamicFormulaCurve(ball, t)); });
                return;
            }
            const auto& saved = ball.SavedTrajectoryPoints;
            if (!_newMethod || waitFrame || saved.empty())
            {
                Resize(entry, {WidthSource::DynamicCached},
                       [&] { ball.SetCachedWidthCurve(Behavior::CAMERA_LAND_DYNAMIC); });
                return;
            }
            const engine::Vector3 rest = ToVector(saved.back());
            const engine::Vector3 tee = ToVector(saved.front());
            Resize(entry, {WidthSource::DynamicCamera, nullptr, 0.0f, camera, rest, tee},
                   [&] { ball.SetTrailWidthCurve(dynamicCurve(rest, tee)); });
        });
}

void TracerManager::FollowPass()
{
    // The same curve suits moving and resting balls, so the inputs hold only the tag. Changing
    // _newMethod still takes effect, because the settings check resets every entry first.
    const engine::FloatCurve fixed = _newMethod ? FollowCurve() : TracersThicknessFollowCamera;
    ForEachShownRibbon([&](TracedBall& entry, CBall& ball, BallTrajectory*)
                       { Resize(entry, {WidthSource::Follow}, [&] { ball.SetTrailWidthCurve(fixed); }); });
}

engine::FloatCurve TracerManager::StaticFormulaCurve(CBall& ball, float flightProgress) const
{
    BallTrajectory* trajectory = ball.GetTrajectory();
    if (trajectory == nullptr)
        return {};
    return SampleFormula(ball, *trajectory, flightProgress,
                         [&](const engine::Vector3& position)
                         {
                             // The limits grow with depth z and the wanted width with the square
                             // of height y. At z = 175, f is 1.5, so the limits are 1.5 times the
                             // minimum and maximum widths. At y = 10 the wanted width is 0.2 times
                             // their difference.
                             const float f = position.z * 3.0f / 350.0f;
                             const float lower = std::max(_startWidthAtOneMeter, _staticCameraMinWidth * f);
                             const float upper = _staticCameraMaxWidth * f;
                             const float e = (_staticCameraMaxWidth - _staticCameraMinWidth) / 100.0f * position.y *
                                             position.y * 0.2f;
                             // The lower limit is tested first because it can exceed the upper
                             // one: at z = 0 the upper limit is 0. std::clamp would be undefined
                             // in that case.
                             return e < lower ? lower : std::min(e, upper);
                         })
        .Build();
}

engine::FloatCurve TracerManager::DynamicFormulaCurve(CBall& ball, float flightProgress) const
{
    BallTrajectory* trajectory = ball.GetTrajectory();
    if (trajectory == nullptr)
        return {};
    const float zEnd = trajectory->EndPosition().z;
    const CurveBuilder curve = SampleFormula(ball, *trajectory, flightProgress,
                                             [&](const engine::Vector3& position)
                                             {
                                                 // The share of the depth still to go, 1 at z = 0 and
                                                 // 0 at the end point. With zEnd = 200 and z = 50 it
                                                 // is 0.75, so the upper limit is 0.45, and a height
                                                 // of 20 gives 400 * 0.0055 * 0.15 = 0.33, which fits
                                                 // below it.
                                                 const float c = (zEnd - position.z) / zEnd;
                                                 const float lower = std::max(_startWidthAtOneMeter, c * 0.05f);
                                                 const float upper = c * 0.6f;
                                                 const float e = position.y * position.y * 0.0055f * 0.15f;
                                                 return e < lower ? lower : std::min(e, upper);
                                             });
    // The ribbon tapers towards the ball.
    std::vector<engine::CurveKey> keys = curve.SortedKeys();
    // Sorted keys start at the ball, so the first five are scaled by 0.2, 0.4, 0.6, 0.8 and 1,
    // with a floor of twice _startWidthAtOneMeter. A second key of 0.5 becomes 0.2 if the floor is
    // lower. The last key is never touched, and tangents keep the slopes computed before the
    // taper.
    for (int j = 0; j < 5 && j + 1 < static_cast<int>(keys.size()); ++j)
    {
        engine::CurveKey& key = keys[static_cast<std::size_t>(j)];
        key.value = std::max(key.value * 0.2f * static_cast<float>(j + 1), 2.0f * _startWidthAtOneMeter);
    }
    return engine::FloatCurve(std::span<const engine::CurveKey>(keys));
}

// Samples the whole flight once for each formula. The two behaviours used as keys must match those
// that StaticPass and DynamicPass hand to SetCachedWidthCurve.
void TracerManager::CacheWidthCurvesForFullTrajectory(CBall& ball) const
{
    ball.CacheWidthCurve(Behavior::CAMERA_STATIC_USER_PERSPECTIVE, StaticFormulaCurve(ball, 1.0f));
    ball.CacheWidthCurve(Behavior::CAMERA_LAND_DYNAMIC, DynamicFormulaCurve(ball, 1.0f));
}

} // namespace simulation
