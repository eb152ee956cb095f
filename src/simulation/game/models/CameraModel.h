#pragma once

#include "simulation/camera/CGolfCamera.h"

namespace simulation
{

/// The camera chosen for the coming flights.
struct CameraModel
{
    CGolfCamera::CAMERA_BEHAVIOR CameraBehaviour = CGolfCamera::CAMERA_BEHAVIOR::CAMERA_STATIC_USER_PERSPECTIVE;
    /// The watch step does not stop at the landing.
    bool IgnoreBallLand = false;
};

} // namespace simulation
