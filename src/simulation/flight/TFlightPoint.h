#pragma once

#include "engine/math/Vector3.h"

namespace simulation
{

/// One sample of a ball's path: a scene position in metres (x off line, y up, z down the range)
/// and a time in seconds.
struct TFlightPoint
{
    TFlightPoint() = default;
    TFlightPoint(engine::Vector3 pointLocation, float pointTime) : location(pointLocation), time(pointTime) {}

    engine::Vector3 location;
    float time = 0.0f;

    /// Equal when all four numbers are equal.
    bool operator==(const TFlightPoint& other) const
    {
        return location.x == other.location.x && location.y == other.location.y && location.z == other.location.z &&
               time == other.time;
    }
};

} // namespace simulation
