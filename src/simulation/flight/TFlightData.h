#pragma once

#include "engine/core/Object.h"
#include "engine/format/DateTime.h"
#include "engine/scene/SceneObject.h"
#include "simulation/clubs/ClubInfo.h"
#include "simulation/flight/Color32.h"
#include "simulation/flight/TFlightPoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace simulation
{

/// The record of one simulated shot: who measured it and when, the measured launch values, the
/// values derived by the flight model and the club-impact estimate, the landing and resting
/// distances, weather, ground, club and the sampled path. Distances in yards, speeds in mph unless
/// the name ends in MPS, angles in degrees, spins in rpm. Back spin is held in the flight model's
/// sense: positive lifts.
class TFlightData
{
  public:
    /// Appends a point at the position and time.
    void AddPoint(engine::Vector3 point, float time);
    /// Samples the ball: when it moved by more than 1 cm since the last call, appends its position
    /// at the game time since timeOfHit. Nothing without a ball.
    void AddBallCurrentPoint();
    /// Marks the record as held by the flights model.
    void SetFlagDataIsGood() { dataIsNotDeleted = true; }
    /// Same as PrepNodeForDelete.
    void MarkDataForDelete() { PrepNodeForDelete(); }
    /// Empties the path, identity, club and every measured and derived distance, speed, angle and
    /// spin; the impact-model angles, targets, texts of the weather and the partner values stay.
    void PrepNodeForDelete();
    [[nodiscard]] const std::vector<TFlightPoint>& GetFlightData() const { return trajectory; }

    [[nodiscard]] const std::string& clubTypeID() const { return ClubInfo.ClubId; }
    [[nodiscard]] bool isValid() const { return dataIsNotDeleted; }

    /// Sorts by ascending esnShotId with an exchange sort; equal ids never swap with each other.
    static void SortTFlightDataListByESN(std::vector<TFlightData*>& list);

    std::string ESN;
    Color32 flightColor;
    std::string timeOfHit;
    std::int32_t esnShotId = 0;
    engine::DateTime dateOfHit;
    std::vector<TFlightPoint> trajectory;
    TFlightPoint carryPoint;
    float carry = 0.0f;
    float side = 0.0f;
    float maxHeight = 0.0f;
    float travelTime = 0.0f;
    float clubSpeed = 0.0f;
    float clubSpeedMPS = 0.0f;
    float clubSpeedConfidence = 0.0f;
    float dynamicLoft = 0.0f;
    float faceAngle = 0.0f;
    float swingPath = 0.0f;
    float smashFactor = 0.0f;
    float attackAngle = 0.0f;
    float launchAngle = 0.0f;
    float descentAngle = 0.0f;
    float backSpin = 0.0f;
    float horizontalAngle = 0.0f;
    float sideSpin = 0.0f;
    float totalSpeedMPH = 0.0f;
    float totalSpeedMPS = 0.0f;
    float offline = 0.0f;
    float roll = 0.0f;
    float spinAxis = 0.0f;
    float totalSpin = 0.0f;
    float carryPosX = 0.0f;
    float carryPosY = 0.0f;
    float totalPosX = 0.0f;
    float totalPosY = 0.0f;
    std::int32_t courseConditionId = 0;
    float targetDistance = 0.0f;
    bool isLefty = false;
    std::string weatherDataJson;
    bool isClearHeatMap = false;
    float heatmapPosX = 0.0f;
    float faceToPath = 0.0f;
    float clubPath = 0.0f;
    float faceToTarget = 0.0f;
    float shotScore = 0.0f;
    float verticalImpact = 0.0f;
    float horizontalImpact = 0.0f;
    bool isIncludeShotScore = true;
    std::string remoteId3p;
    std::string partnerId3p;
    std::optional<float> clubHeadSpeed3p;
    std::optional<float> attackAngle3p;
    std::optional<float> dynamicLoft3p;
    std::optional<float> swingPath3p;
    std::optional<float> faceToPath3p;
    std::int32_t swingLength = 3;
    std::string eventPlayer;
    std::string eventPlayerEmail;
    simulation::ClubInfo ClubInfo;
    bool IsFlightDataComplete = false;
    bool IsClubDataComplete = false;
    bool dataIsNotDeleted = false;
    /// The ball that plays the shot; owned by the scene (null once it is gone).
    engine::Ref<engine::SceneObject> ballTransform;
    bool isMoving = false;
    engine::Vector3 prev{0.0f, 0.0f, 0.0f};
};

} // namespace simulation
