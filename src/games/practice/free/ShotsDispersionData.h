#pragma once

#include "engine/math/Vector2.h"
#include "simulation/clubs/ClubInfo.h"

#include <memory>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace games
{

/// How widely a group of shots scatters: an ellipse around the carry landing points and one
/// around the resting points (centre, semi-axes, rotation) and the dispersion value, the
/// ellipse's largest diameter. Points are the range's ground coordinates in yards (x lateral,
/// y downrange). The figures are computed lazily, and only for three shots or more; with fewer
/// they keep the values of the last calculation.
///
/// When every shot but the farthest pair lies on one of the pair's points no minor axis can be
/// found: the dispersion value is then the major axis and `HasTotalEllipse()` /
/// `HasCarryEllipse()` say that there is no ellipse to draw.
class ShotsDispersionData
{
  public:
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    void AddShot(FlightPtr flight);
    void RemoveShot(const simulation::TFlightData* flight);
    void RemoveShotAt(int index);
    void Clear();

    [[nodiscard]] int ShotsCount() const { return static_cast<int>(_shotList.size()); }
    [[nodiscard]] bool IsDispersionAvailable() const { return ShotsCount() >= 3; }
    /// The club of the first shot; the empty club for an empty set.
    [[nodiscard]] simulation::ClubInfo GetClub() const;
    [[nodiscard]] const std::vector<FlightPtr>& Shots() const { return _shotList; }

    [[nodiscard]] float EllipseTotalAYards();
    [[nodiscard]] float EllipseCarryAYards();
    [[nodiscard]] float EllipseTotalBYards();
    [[nodiscard]] float EllipseCarryBYards();
    [[nodiscard]] float EllipseTotalAngle();
    [[nodiscard]] float EllipseCarryAngle();
    [[nodiscard]] engine::Vector2 EllipseTotalCenterPoint();
    [[nodiscard]] engine::Vector2 EllipseCarryCenterPoint();
    [[nodiscard]] engine::Vector2 ShotsTotalAvgPoint();
    [[nodiscard]] engine::Vector2 ShotsCarryAvgPoint();
    [[nodiscard]] float ShotTotalDispersion();
    [[nodiscard]] float ShotCarryDispersion();
    /// A minor axis was found for the total (carry) ellipse.
    [[nodiscard]] bool HasTotalEllipse();
    [[nodiscard]] bool HasCarryEllipse();

    void CheckCalculated();
    void Calculate();

    /// Degrees in [0, 180] between +x and the line of `direction`; 0 for a direction shorter than 1e-5.
    [[nodiscard]] static float CalculateAngle(engine::Vector2 direction);
    /// The minor semi-axis of the ellipse of major semi-axis `a` along the angle through the point.
    [[nodiscard]] static float CalcEllipseB(engine::Vector2 point, engine::Vector2 centre, float a, float angleRadians);

  private:
    struct Ellipse
    {
        float a = 0.0f;
        float b = 0.0f;
        float angle = 0.0f;
        engine::Vector2 centre{0.0f, 0.0f};
        bool hasB = false;
    };

    void CalculateDispersionEllipse(bool total, int index1, int index2, float farthest, engine::Vector2 mean,
                                    Ellipse& out) const;

    std::vector<FlightPtr> _shotList;
    Ellipse _total;
    Ellipse _carry;
    engine::Vector2 _shotsTotalAvgPoint{0.0f, 0.0f};
    engine::Vector2 _shotsCarryAvgPoint{0.0f, 0.0f};
    bool _isCalculated = false;
};

} // namespace games
