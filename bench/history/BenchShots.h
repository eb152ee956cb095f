#pragma once

#include "simulation/flight/TFlightData.h"

#include <memory>

namespace bench
{

/// A plausible measured shot of `club` for the history benchmarks: its values spread over 97 steps
/// by `index`, so a long session holds many different rows.
inline std::shared_ptr<simulation::TFlightData> HistoryShot(const simulation::ClubInfo& club, int index)
{
    auto shot = std::make_shared<simulation::TFlightData>();
    shot->ClubInfo = club;
    const float f = static_cast<float>(index % 97) / 97.0f;
    shot->totalSpeedMPH = 110.0f + 40.0f * f;
    shot->launchAngle = 10.0f + 8.0f * f;
    shot->backSpin = 2500.0f + 4000.0f * f;
    shot->sideSpin = -400.0f + 800.0f * f;
    shot->side = -3.0f + 6.0f * f;
    shot->offline = -10.0f + 20.0f * f;
    shot->carry = 140.0f + 100.0f * f;
    shot->roll = 5.0f + 20.0f * f;
    shot->travelTime = 5.0f + 2.0f * f;
    shot->descentAngle = 35.0f + 15.0f * f;
    shot->maxHeight = 25.0f + 10.0f * f;
    shot->clubSpeed = 80.0f + 30.0f * f;
    shot->smashFactor = 1.3f + 0.2f * f;
    shot->clubPath = -2.0f + 4.0f * f;
    shot->faceToTarget = -1.0f + 2.0f * f;
    shot->faceToPath = 0.5f;
    shot->shotScore = 60.0f + 40.0f * f;
    return shot;
}

} // namespace bench
