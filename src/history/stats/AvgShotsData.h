#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace simulation
{
class TFlightData;
}

namespace history
{

/// The averages of a list of shots in the user's current units. Each shot's value is converted
/// first and rounded the way the displays round it, then averaged, so an average agrees with the
/// single-shot numbers the user saw. The averages themselves are not rounded.
struct AvgShotsData
{
    using FlightPtr = std::shared_ptr<simulation::TFlightData>;

    float ballSpdAvg = 0.0f;
    float clubSpdAvg = 0.0f;
    float clubPathAvg = 0.0f;
    float clubSpdConfAvg = 0.0f;
    float backSpinAvg = 0.0f;
    float sideSpinAvg = 0.0f;
    float carryAvg = 0.0f;
    float offlineAvg = 0.0f;
    float rollAvg = 0.0f;
    float totalAvg = 0.0f;
    float spinAxisAvg = 0.0f;
    float totalSpinAvg = 0.0f;
    float descentAvg = 0.0f;
    float heightAvg = 0.0f;
    float vImpactAvg = 0.0f;
    float hImpactAvg = 0.0f;
    float launchAngleAvg = 0.0f;
    float sideAngleAvg = 0.0f;
    float ptiAvg = 0.0f;
    float flightAvg = 0.0f;
    float attackAngleAvg = 0.0f;
    float dynamicLoftAvg = 0.0f;
    float swingPathAvg = 0.0f;
    float faceToPathAvg3p = 0.0f;
    float faceToPathAvg = 0.0f;
    /// Equal to `vImpactAvg`.
    float verticalImpactAvg = 0.0f;
    /// Equal to `hImpactAvg`.
    float horizontalImpactAvg = 0.0f;
    float faceToTargetAvg = 0.0f;
    /// Over the shots counted for the shot score whose score is not 0 only.
    float shotScoreAvg = 0.0f;

    /// The averages of the shots; all 0 for an empty list. Null entries are skipped.
    [[nodiscard]] static AvgShotsData Get(std::span<const FlightPtr> shots);
    [[nodiscard]] static AvgShotsData Get(std::span<const simulation::TFlightData> shots);
    /// The shot-score average alone, as in `Get`.
    [[nodiscard]] static float GetShotScore(std::span<const FlightPtr> shots);
    [[nodiscard]] static float GetShotScore(std::span<const simulation::TFlightData> shots);
    /// True when at least one shot counts for the shot score.
    [[nodiscard]] static bool GetIncludeShotScore(std::span<const FlightPtr> shots);
    [[nodiscard]] static bool GetIncludeShotScore(std::span<const simulation::TFlightData> shots);
    /// The club type text of the first shot; empty for an empty list.
    [[nodiscard]] static std::string GetClubType(std::span<const FlightPtr> shots);
    [[nodiscard]] static std::string GetClubType(std::span<const simulation::TFlightData> shots);

    /// True when the six values of the newer edition (club path, face to path, both impacts, face
    /// to target, shot score) are all 0 or all -1: the group's shots lack them.
    [[nodiscard]] bool IsMorvanePlusDataNotAvailable() const;

    bool operator==(const AvgShotsData&) const = default;
};

} // namespace history
