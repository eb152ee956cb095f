/*
 * Keeps the latest probe result for `LastDetected()`; the message repeats on every fixed step for
 * as long as the probe finds a green.
 */
#include "simulation/range/devtools/RaycastTest.h"

#include "app/log/AppLog.h"
#include "engine/scene/Transform.h"
#include "simulation/range/GreensDetectService.h"

namespace simulation
{

void RaycastTest::FixedUpdate()
{
    const engine::Vector3 origin = GetTransform().Position() + engine::Vector3::Up();
    _lastDetected = GreensDetectService::ProbeGreenTexel(origin);
    if (_lastDetected)
        app::AppLog::LogError("DETECTED");
}

} // namespace simulation
