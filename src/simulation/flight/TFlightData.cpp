/*
 * Fills, empties and sorts shot records. While a ball plays, repeated sampling calls compare its
 * position with the one kept from the call before and extend the path only when it moved; emptying
 * a record also makes it invalid.
 */
#include "simulation/flight/TFlightData.h"

#include "engine/core/Time.h"
#include "engine/format/NumberParser.h"
#include "engine/scene/Transform.h"

#include <utility>

namespace simulation
{

void TFlightData::AddPoint(engine::Vector3 point, float time) { trajectory.emplace_back(point, time); }

void TFlightData::AddBallCurrentPoint()
{
    const engine::SceneObject* ball = ballTransform.Get();
    if (ball == nullptr)
    {
        // isMoving and prev keep their last values when the ball is gone.
        return;
    }
    const engine::Vector3 position = ball->GetTransform().Position();
    // Squared metres: the ball moved by more than 1 cm.
    isMoving = (position - prev).SqrMagnitude() > 0.0001f;
    // Updated even when no point is added, so movement is measured between consecutive calls: a
    // ball creeping 0.5 cm per call never adds a point.
    prev = position;
    if (isMoving)
    {
        // A hit time of "12.5" at game time 14.0 stores 1.5 s; text that does not parse counts as
        // 0, which stores the plain game time.
        const float launchTime = engine::number_parse::ParseFloat(timeOfHit).value_or(0.0f);
        AddPoint(position, engine::Time::GameTime() - launchTime);
    }
}

void TFlightData::PrepNodeForDelete()
{
    trajectory.clear();
    timeOfHit.clear();
    ESN.clear();
    ClubInfo = simulation::ClubInfo{};
    dataIsNotDeleted = false;
    carryPoint = TFlightPoint{};
    carry = 0.0f;
    side = 0.0f;
    maxHeight = 0.0f;
    travelTime = 0.0f;
    clubSpeed = 0.0f;
    clubSpeedMPS = 0.0f;
    clubSpeedConfidence = 0.0f;
    smashFactor = 0.0f;
    attackAngle = 0.0f;
    launchAngle = 0.0f;
    descentAngle = 0.0f;
    backSpin = 0.0f;
    horizontalAngle = 0.0f;
    sideSpin = 0.0f;
    totalSpeedMPH = 0.0f;
    offline = 0.0f;
    roll = 0.0f;
    spinAxis = 0.0f;
    totalSpin = 0.0f;
    carryPosX = 0.0f;
    carryPosY = 0.0f;
    totalPosX = 0.0f;
    totalPosY = 0.0f;
    courseConditionId = 0;
    faceToPath = 0.0f;
    clubPath = 0.0f;
    faceToTarget = 0.0f;
    shotScore = 0.0f;
    verticalImpact = 0.0f;
    horizontalImpact = 0.0f;
}

void TFlightData::SortTFlightDataListByESN(std::vector<TFlightData*>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        // After each outer pass, position i holds the smallest remaining id: 3, 1, 2 becomes 1, 3,
        // 2 and then 1, 2, 3. Entries must not be null.
        for (std::size_t j = i; j < list.size(); ++j)
        {
            if (list[j]->esnShotId < list[i]->esnShotId)
            {
                std::swap(list[i], list[j]);
            }
        }
    }
}

} // namespace simulation
