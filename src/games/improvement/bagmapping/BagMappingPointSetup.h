#pragma once

#include "engine/math/Vector2.h"
#include "games/improvement/bagmapping/BagMappingShotData.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/TFlightPoint.h"

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace games
{

/// One club (point) of a Bag Mapping game with its shots and their statistics. Everything is
/// computed lazily: adding, removing or resetting marks the point stale, and the first read of a
/// statistic recomputes the whole point. Distances marked "display unit" are in the user's
/// distance unit at calculation time; positions, spreads and ellipses are in yards.
class BagMappingPointSetup
{
  public:
    using ShotPtr = std::shared_ptr<const BagMappingShotData>;

    explicit BagMappingPointSetup(simulation::ClubInfo club);

    simulation::ClubInfo ClubInfo;

    /// Adds the shot unless it is held already.
    void AddShot(ShotPtr shot);
    /// Removes the shot when it is held.
    void RemoveShot(const BagMappingShotData* shot);
    /// Drops every shot and result.
    void Reset();
    /// The shot resting farthest from the mean rest position of the shots held now (the earliest
    /// on a tie); none without shots. The game drops it first when it keeps the best shots.
    [[nodiscard]] ShotPtr GetRemotenessShot();

    [[nodiscard]] const std::vector<ShotPtr>& Shots() const { return _shots; }
    [[nodiscard]] bool IsCalculated() const { return _isCalculated; }
    void CheckCalculated();

    // Averages (display unit, whole numbers) and means of the flights.
    [[nodiscard]] float AvgCarry();
    [[nodiscard]] float AvgRoll();
    [[nodiscard]] float AvgTotal();
    /// Yards.
    [[nodiscard]] float AvgOffline();
    /// Mean side spin, rpm.
    [[nodiscard]] float AvgTendency();
    /// Mean side angle, degrees.
    [[nodiscard]] float AvgSideAngle();
    [[nodiscard]] const std::string& TendencyString();
    [[nodiscard]] float LongestShotCarry();
    [[nodiscard]] float LongestShotTotal();
    [[nodiscard]] float ShortestShotCarry();
    [[nodiscard]] float ShortestShotTotal();

    // Spread of the rest (total) and first-bounce (carry) positions, yards.
    [[nodiscard]] float TotalFarthestDistance();
    [[nodiscard]] float CarryFarthestDistance();
    [[nodiscard]] float TotalEllipseAYards();
    [[nodiscard]] float TotalEllipseBYards();
    [[nodiscard]] float CarryEllipseAYards();
    [[nodiscard]] float CarryEllipseBYards();
    [[nodiscard]] float TotalEllipseAngle();
    [[nodiscard]] float CarryEllipseAngle();
    /// Whether there is an ellipse to draw: at least 3 shots and a minor axis was found (shots
    /// that all lie on the line of the farthest pair give none).
    [[nodiscard]] bool HasTotalEllipse();
    [[nodiscard]] bool HasCarryEllipse();
    [[nodiscard]] engine::Vector2 TotalCenterPoint();
    [[nodiscard]] engine::Vector2 CarryCenterPoint();
    /// Relative to the centre point.
    [[nodiscard]] engine::Vector2 TotalEllipseCenterPoint();
    [[nodiscard]] engine::Vector2 CarryEllipseCenterPoint();

    // Gaps to the neighbouring clubs in sorted order (display unit); set by the game's calculation.
    [[nodiscard]] float GAPCarryPrevPoint();
    [[nodiscard]] float GAPTotalPrevPoint();
    [[nodiscard]] float GAPCarryNextPoint();
    [[nodiscard]] float GAPTotalNextPoint();
    [[nodiscard]] bool HasPrevPoint();
    [[nodiscard]] bool HasNextPoint();

    /// Average flight path of the shots (at most 100 samples); empty without shots.
    [[nodiscard]] std::vector<simulation::TFlightPoint> AvgTotalTrajectory();
    [[nodiscard]] std::vector<simulation::TFlightPoint> AvgCarryTrajectory();

    /// Twice the larger ellipse semi-axis of the last calculation; never calculates.
    [[nodiscard]] float TotalDispersion() const;
    [[nodiscard]] float CarryDispersion() const;

    /// Written by the game's calculation only.
    void SetGaps(float carryPrev, float totalPrev, bool hasPrev, float carryNext, float totalNext, bool hasNext);

    [[nodiscard]] static std::string GetTendency(float sideSpin, bool isLefty);
    [[nodiscard]] static std::string GetSideAngleString(float sideAngle, bool isLefty);
    [[nodiscard]] static std::string GetOfflineString(float offline);

    static constexpr int kMaxTrajectoryPoints = 100;

  private:
    struct Spread
    {
        engine::Vector2 centre{0.0f, 0.0f};
        float farthestDistance = 0.0f;
        int farthestFirst = 0;
        int farthestSecond = 0;
        float a = 0.0f;
        float b = 0.0f;
        float angle = 0.0f;
        engine::Vector2 ellipseCentre{0.0f, 0.0f};
        bool hasEllipse = false;
    };

    void Calculate();
    void ClearResults();
    void CalculateSpread(bool total, Spread& spread) const;
    void CheckTrajectory();

    std::vector<ShotPtr> _shots;
    bool _isCalculated = false;

    float _avgCarry = 0.0f;
    float _avgRoll = 0.0f;
    float _avgTotal = 0.0f;
    float _avgOffline = 0.0f;
    float _avgTendency = 0.0f;
    float _avgSideAngle = 0.0f;
    std::string _tendencyString;
    float _longestCarry = std::numeric_limits<float>::lowest();
    float _longestTotal = std::numeric_limits<float>::lowest();
    float _shortestCarry = std::numeric_limits<float>::max();
    float _shortestTotal = std::numeric_limits<float>::max();
    Spread _total;
    Spread _carry;

    float _gapCarryPrev = 0.0f;
    float _gapTotalPrev = 0.0f;
    float _gapCarryNext = 0.0f;
    float _gapTotalNext = 0.0f;
    bool _hasPrev = false;
    bool _hasNext = false;

    // The average path re-simulates every shot, so it is built only when first read.
    bool _isTrajectoryCalculated = false;
    std::vector<simulation::TFlightPoint> _avgCarryTrajectory;
    std::vector<simulation::TFlightPoint> _avgTotalTrajectory;
};

} // namespace games
