#pragma once

#include "engine/core/Object.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "simulation/camera/CGolfCamera.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace hud
{
class GameUIHolder;
class NumericDisplays;
} // namespace hud

namespace simulation
{

class BallTrajectory;
class CBall;
class CGameManager;
class CSimulationManager;
class GameModel;

/// Keeps the balls that carry a tracer, in shot order, and decides which tracers show (none, the
/// selected shot's, or a window of N shots around the selected one), which is drawn as selected
/// and how wide every ribbon is along its length for the current camera. The balls belong to the
/// scene; the list holds weak references. Main thread only.
///
/// The width passes run every frame but size only the ribbons that show, and a ribbon only when
/// what its width is worked out from (the pass, the camera's position, the flight's progress, its
/// end points) differs from the last time, so a frame costs the same however many shots rest on
/// the range.
class TracerManager : public engine::Cloneable<TracerManager>
{
  public:
    /// Display amounts; `ALL` (the largest int) means only the selected shot's tracer.
    enum TRACER_AMOUNT : std::int32_t
    {
        NONE = 0,
        ONE = 1,
        FIVE = 5,
        FIFTY = 50,
        ALL = 2147483647,
    };

    engine::FloatCurve TracersThickness45DegreesCamera = engine::FloatCurve::Constant(0.0f, 1.0f, 0.05f);
    engine::FloatCurve TracersThicknessFollowCamera = engine::FloatCurve::Linear(0.0f, 0.0f, 1.0f, 0.1f);
    engine::FloatCurve TracersThicknessDownrangeCamera = engine::FloatCurve::Constant(0.0f, 1.0f, 0.3f);
    bool _newMethod = true;
    float _staticCameraMinWidth = 0.4f;
    float _staticCameraMaxWidth = 0.6f;
    float _startStaticThicknessMultiplier = 0.005f;
    float _endStaticThicknessMultiplier = 0.005f;
    float _start45DegreesThicknessMultiplier = 0.001f;
    float _end45DegreesThicknessMultiplier = 0.006f;
    float _startDownrangeThicknessMultiplier = 0.005f;
    float _endDownrangeThicknessMultiplier = 0.005f;
    float _startDynamicThicknessMultiplierClose = 0.0025f;
    float _endDynamicThicknessMultiplierClose = 0.0025f;
    float _startDynamicThicknessMultiplierFar = 0.005f;
    float _endDynamicThicknessMultiplierFar = 0.0005f;
    float _startWidthAtOneMeter = 0.02f;

    TracerManager() = default;
    TracerManager(const TracerManager& other);

    void Init(CGameManager* cGameManager, CSimulationManager* simulationManager, GameModel* gameModel,
              hud::GameUIHolder* gameUiHolder);

    /// Registers the ball's tracer, re-applies the display and caches its whole-flight widths.
    void AddBallWithTracer(CBall* ballWithTracer);
    /// Hides and forgets the ball's tracer (a ball not in the list is ignored), then re-applies the display.
    void RemoveBallWithTracer(CBall* ballWithTracer);
    void ChangeTracerDisplay(int amount);
    /// Marks the 1-based shot selected and the others dimmed, then re-applies the display.
    void UpdateSelection(int selectedShot);
    /// Moves the inclusive window [minIdx, maxIdx] of `tracersCount` tracers so that it holds the
    /// selected shot; it moves only when the selection leaves it.
    void CalulateMinMaxDisplayedTracers(int tracersCount, int maxShotsCount, int& minIdx, int& maxIdx) const;
    void DisableAll();
    /// Removes the ribbons of the newest `count` balls (the balls stay).
    void DestroyLastAmount(int count);
    /// Destroys every ribbon, switches the balls off and empties the list.
    void DeleteAllTracers();
    /// Sizes every ribbon for the current camera behaviour.
    void SetTracersThicknessDueCameraBehaviour();
    /// Caches the whole-flight width curves of the static and dynamic cameras on the ball.
    void CacheWidthCurvesForFullTrajectory(CBall& ball) const;

    [[nodiscard]] int TracersAmount() const { return tracerAmount; }
    /// 1-based: the newest ball during a replay, else the numeric displays' selection.
    [[nodiscard]] int SelectedShot() const;
    [[nodiscard]] int MinDisplayedTracerIdx() const { return _minDisplayedTracerIdx; }
    [[nodiscard]] int MaxDisplayedTracerIdx() const { return _maxDisplayedTraserIdx; }
    [[nodiscard]] int BallCount() const { return static_cast<int>(golfBalls.size()); }
    [[nodiscard]] CBall* BallAt(int index) const;
    /// Ribbon widths worked out and applied by the width passes so far (diagnostics and tests).
    [[nodiscard]] std::uint64_t WidthRebuilds() const { return _widthRebuilds; }

    /// The static camera's whole-flight width at progress `t` of a ball's trajectory.
    [[nodiscard]] engine::FloatCurve StaticFormulaCurve(CBall& ball, float flightProgress) const;
    [[nodiscard]] engine::FloatCurve DynamicFormulaCurve(CBall& ball, float flightProgress) const;

  protected:
    void Update() override;

  private:
    /// Which curve a ribbon was given.
    enum class WidthSource
    {
        StaticFlight,
        StaticFormulaFlight,
        StaticCached,
        StaticCamera,
        DownrangeFlight,
        DownrangeFixedFlight,
        DownrangeFixed,
        DownrangeCamera,
        Degrees45Flight,
        Degrees45Fixed,
        Degrees45Camera,
        DynamicFlight,
        DynamicFormulaFlight,
        DynamicCached,
        DynamicCamera,
        Follow,
    };

    /// What a ribbon's width was last worked out from.
    struct WidthInputs
    {
        WidthSource source = WidthSource::Follow;
        const BallTrajectory* flight = nullptr;
        float flightProgress = 0.0f;
        engine::Vector3 camera{0.0f, 0.0f, 0.0f};
        engine::Vector3 first{0.0f, 0.0f, 0.0f};
        engine::Vector3 second{0.0f, 0.0f, 0.0f};

        bool operator==(const WidthInputs&) const = default;
    };

    struct TracedBall
    {
        engine::Ref<CBall> ball;
        std::optional<WidthInputs> sized;
    };

    /// The scene's width settings as the ribbons were last sized with them.
    struct WidthSettings
    {
        engine::FloatCurve thickness45Degrees;
        engine::FloatCurve thicknessFollow;
        engine::FloatCurve thicknessDownrange;
        bool newMethod = true;
        std::array<float, 13> factors{};

        bool operator==(const WidthSettings&) const = default;
    };

    [[nodiscard]] WidthSettings CurrentWidthSettings() const;
    /// Calls `visit(entry, ball, flight)` for every ribbon that shows, after showing its shadow;
    /// `flight` is the trajectory of a ball in flight, null for one at rest.
    template <class Visit> void ForEachShownRibbon(Visit visit);
    /// Applies `build` unless the ribbon was last sized from the same inputs.
    template <class Build> void Resize(TracedBall& entry, const WidthInputs& inputs, Build build);

    void ShowTracer(int index);
    void RedrawLineGraphs();
    [[nodiscard]] CGolfCamera::CAMERA_BEHAVIOR CurrentCameraBehavior() const;
    [[nodiscard]] hud::NumericDisplays* Displays() const;
    [[nodiscard]] engine::Vector3 CameraPosition() const;
    void StaticPass(bool waitFrame);
    void DownrangePass();
    void Degrees45Pass();
    void DynamicPass(bool waitFrame);
    void FollowPass();

    bool _isWaitFrameUpdate = false;
    CGolfCamera::CAMERA_BEHAVIOR _lastCameraBehavior = CGolfCamera::CAMERA_BEHAVIOR::CAMERA_NO_BEHAVIOR;
    int tracerAmount = ALL;
    std::vector<TracedBall> golfBalls;
    /// Indices of the tracers the display shows, in list order.
    std::vector<int> _shownIndices;
    std::optional<WidthSettings> _sizedWith;
    std::uint64_t _widthRebuilds = 0;
    int _minDisplayedTracerIdx = 0;
    int _maxDisplayedTraserIdx = 0;
    CGameManager* _cGameManager = nullptr;
    CSimulationManager* _simulationManager = nullptr;
    GameModel* _gameModel = nullptr;
    hud::GameUIHolder* _gameUiHolder = nullptr;
};

} // namespace simulation
