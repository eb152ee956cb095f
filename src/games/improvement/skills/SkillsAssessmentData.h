#pragma once

#include "engine/format/DateTime.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/TFlightData.h"

#include <utility>
#include <vector>

namespace games
{

/// One shot at a Skills Assessment target.
class SkillAssessmentShotData
{
  public:
    SkillAssessmentShotData(float distanceToPin, float leftRightDistance, float shortLongDistance,
                            simulation::TFlightData flightData)
        : DistanceToPin(distanceToPin), LeftRightDistance(leftRightDistance), ShortLongDistance(shortLongDistance),
          FlightData(std::move(flightData))
    {
    }

    float DistanceToPin;
    float LeftRightDistance;
    float ShortLongDistance;
    simulation::TFlightData FlightData;
};

/// One target of a Skills Assessment: its distance, the club played and the shots at it.
class SkillAssessmentTargetSetup
{
  public:
    SkillAssessmentTargetSetup(float targetDistance, simulation::ClubInfo club)
        : TargetDistance(targetDistance), Club(std::move(club))
    {
    }

    void AddShot(SkillAssessmentShotData shot) { Shots.push_back(std::move(shot)); }

    float TargetDistance;
    simulation::ClubInfo Club;
    std::vector<SkillAssessmentShotData> Shots;
};

/// A Skills Assessment game: its targets in play order and its start.
class SAGameData
{
  public:
    SAGameData() = default;
    SAGameData(std::vector<SkillAssessmentTargetSetup> targets, engine::DateTime gameStartTime)
        : Targets(std::move(targets)), GameStartTime(gameStartTime)
    {
    }

    std::vector<SkillAssessmentTargetSetup> Targets;
    engine::DateTime GameStartTime;
};

} // namespace games
