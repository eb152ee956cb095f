#pragma once

#include "engine/format/DateTime.h"
#include "engine/math/Vector2.h"
#include "simulation/clubs/ClubInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace games
{

/// One shot at a Skills Assessment target, in yards: how far the ball came to rest from the pin
/// and its offsets (right and long are positive). Immutable once built except for the handicap
/// value, which the target writes when it is calculated. The flight record is shared with the
/// range's flights model and may be absent (a shot rebuilt without one).
class SkillAssessmentShotData
{
  public:
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    /// Half the 30-yard target: a ball resting this close or closer hits the green.
    static constexpr float HitDistance = 15.0f;

    SkillAssessmentShotData(float distanceToPin, float leftRightDistance, float shortLongDistance,
                            FlightPtr shotFlightData);

    [[nodiscard]] float DistanceToPin() const { return _distanceToPin; }
    /// Positive is right of the pin; zero or negative reads as left.
    [[nodiscard]] float LeftRightDistance() const { return _leftRightDistance; }
    /// Positive is beyond the pin; zero or negative reads as short.
    [[nodiscard]] float ShortLongDistance() const { return _shortLongDistance; }
    /// May be null.
    [[nodiscard]] const FlightPtr& ShotFlightData() const { return _shotFlightData; }
    /// The unclamped handicap value of the last calculation; 0 until then.
    [[nodiscard]] float DynamicHandicap() const { return _dynamicHandicap; }
    /// At most 15 yards from the pin (a distance that is not a number misses).
    [[nodiscard]] bool IsHit() const { return _distanceToPin <= HitDistance; }

    /// Computes, stores and returns the shot's handicap value for a target that far (yards).
    float CalculateDynamicHandicap(float targetDistanceYards);
    /// The handicap value of a ball resting `distanceToPin` from the pin of a target `targetDistance`
    /// away, unclamped: from -13.994 (in the hole) to about 43.1419.
    [[nodiscard]] static float HandicapValue(float distanceToPin, float targetDistance);

  private:
    float _distanceToPin;
    float _leftRightDistance;
    float _shortLongDistance;
    FlightPtr _shotFlightData;
    float _dynamicHandicap = 0.0f;
};

/// One target of a Skills Assessment: its distance and club, the shots hit at it and their
/// statistics (yards). The statistics are computed lazily: adding, removing or resetting marks the
/// target stale and the first read recomputes it whole. Changing `Distance` or `ClubInfo` does not.
/// A copy shares the shots of the original.
class SkillAssessmentTargetSetup
{
  public:
    using ShotPtr = std::shared_ptr<SkillAssessmentShotData>;

    static constexpr float MinHandicap = -4.0f;
    static constexpr float MaxHandicap = 36.0f;

    SkillAssessmentTargetSetup(float distance, simulation::ClubInfo clubInfo);

    /// Yards from the tee; a setup update of a running game replaces it.
    float Distance;
    simulation::ClubInfo ClubInfo;

    [[nodiscard]] const std::vector<ShotPtr>& Shots() const { return _shots; }
    /// Appends the shot unless that same record is held already.
    void AddShot(ShotPtr shot);
    /// Removes that record when it is held.
    void RemoveShot(const SkillAssessmentShotData* shot);
    /// Drops every shot and result.
    void Reset();

    [[nodiscard]] bool IsCalculated() const { return _isCalculated; }
    /// Computes everything once; nothing while calculated.
    void CalculatePerformance();
    void CheckCalculated();

    [[nodiscard]] float AvgDistanceToPin();
    [[nodiscard]] float AvgLeftRight();
    [[nodiscard]] float AvgShortLong();
    /// Mean `offline` of the flight records; a shot without one counts 0.
    [[nodiscard]] float AvgOffline();
    [[nodiscard]] std::int32_t Hits();
    [[nodiscard]] std::int32_t Misses();
    /// Hits over shots, 0 to 1.
    [[nodiscard]] float GreenAccuracy();
    /// The localised left or right word, "/", the short or long word, of the mean offsets.
    [[nodiscard]] const std::string& TendencyString();
    /// The largest distance between two shots in the left/right, short/long plane.
    [[nodiscard]] float FarthestDistance();
    /// Positions in `Shots()` of that pair; the first is never above the second.
    [[nodiscard]] std::int32_t FarthestShotIndex1();
    [[nodiscard]] std::int32_t FarthestShotIndex2();
    /// x left/right, y short/long; (0, 0) without an ellipse.
    [[nodiscard]] engine::Vector2 EllipseCenterPoint();
    /// Half the farthest distance, with 3 shots or more.
    [[nodiscard]] float EllipseAYards();
    /// The widest of the other shots across the major axis; 0 when there is no ellipse.
    [[nodiscard]] float EllipseBYards();
    /// Direction of the major axis, 0 to 180 degrees.
    [[nodiscard]] float EllipseAngle();
    /// Whether there is an ellipse to draw: 3 shots or more and a finite minor axis (shots that
    /// all lie on the line of the farthest pair give none).
    [[nodiscard]] bool HasEllipse();
    /// Mean of the shots' handicap values, each clamped to -4 .. 36 first.
    [[nodiscard]] float AvgHandicapValue();
    /// Twice the larger semi-axis of the last calculation (0 after a reset); never calculates.
    [[nodiscard]] float Dispersion() const;

    /// Sets `TendencyString` from the cached mean offsets.
    void CalculateTendency();

    [[nodiscard]] static float ApplyHandicapLimits(float calculatedHandicap);
    /// "+4" below -4, "36" at 36 or more, "+2.5" for -2.53, otherwise one decimal ("9.3"): a
    /// negative handicap reads with a plus sign.
    [[nodiscard]] static std::string GetHandicapString(float calculatedHandicap);
    [[nodiscard]] static std::string GetTendency(float leftRight, float shortLong);

  private:
    void ResetLocalValues();
    void CalculateEllipse();

    std::vector<ShotPtr> _shots;
    bool _isCalculated = false;

    float _avgDistanceToPin = 0.0f;
    float _avgLeftRight = 0.0f;
    float _avgShortLong = 0.0f;
    float _avgOffline = 0.0f;
    std::int32_t _hits = 0;
    std::int32_t _misses = 0;
    float _greenAccuracy = 0.0f;
    std::string _tendencyString;
    float _farthestDistance = 0.0f;
    std::int32_t _farthestShotIndex1 = 0;
    std::int32_t _farthestShotIndex2 = 0;
    engine::Vector2 _ellipseCenterPoint{0.0f, 0.0f};
    float _ellipseAYards = 0.0f;
    float _ellipseBYards = 0.0f;
    float _ellipseAngle = 0.0f;
    bool _hasEllipse = false;
    float _avgHandicapValue = 0.0f;
};

/// A Skills Assessment game: its targets in play order, its start and the means over the targets.
/// The means are computed lazily; `UpdateSetup` and `Reset` mark them stale, changes to single
/// targets do not (the game is calculated when its results are shown). A game without targets is
/// never calculated and reads 0 everywhere.
class SAGameData
{
  public:
    SAGameData() = default;
    SAGameData(std::vector<SkillAssessmentTargetSetup> targets, engine::DateTime gameStartTime);

    /// Target 1 first.
    std::vector<SkillAssessmentTargetSetup> Targets;
    engine::DateTime GameStartTime;

    [[nodiscard]] bool IsCalculated() const { return _isCalculated; }
    void CalculatePerformance();
    void CheckCalculated();
    /// Sets the seven means to 0.
    void ResetLocalValues();

    /// Means over the targets; a target without shots takes part with zeros.
    [[nodiscard]] float AvgTargetDistance();
    [[nodiscard]] float AvgDistanceToPin();
    [[nodiscard]] float AvgLeftRight();
    [[nodiscard]] float AvgShortLong();
    /// 0 to 1.
    [[nodiscard]] float AvgAccuracy();
    [[nodiscard]] float AvgDispersion();
    [[nodiscard]] float AvgHandicap();

    /// Copies the distance and club of each given target into the target at the same position,
    /// keeping its shots and cached results. A game without targets takes the list as it is. A
    /// list shorter than the game's targets is refused (logged, nothing changed): false.
    bool UpdateSetup(const std::vector<SkillAssessmentTargetSetup>& targetSetups);
    /// Empties every target and starts the game again now.
    void Reset();

  private:
    bool _isCalculated = false;
    float _avgTargetDistance = 0.0f;
    float _avgDistanceToPin = 0.0f;
    float _avgLeftRight = 0.0f;
    float _avgShortLong = 0.0f;
    float _avgAccuracy = 0.0f;
    float _avgDispersion = 0.0f;
    float _avgHandicap = 0.0f;
};

} // namespace games
