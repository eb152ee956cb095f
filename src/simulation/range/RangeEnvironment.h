#pragma once

#include "engine/math/FloatCurve.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>

namespace engine
{
class Camera;
class SceneObject;
} // namespace engine

namespace simulation
{

class CGolfCamera;
class CameraZoomTool;
class DashedCenterLine;
class DistanceLineManager;
class GolfPcEnvironmentController;
class GreensDetectService;
class PinView;
class RangeMarkers;
class SkyRenderer;
class TracerManager;

/// What the range's visual content consists of, as built into the scene: the camera, the ground
/// and greens, the flag, the tee, the distance boards, the centre and distance lines, sky, light,
/// fog and trees, and the components that drive them. None of it is owned here: the scene owns
/// the objects.
struct RangeEnvironment
{
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    CGolfCamera* golfCamera = nullptr;
    CameraZoomTool* zoom = nullptr;
    engine::SceneObject* ground = nullptr;
    /// The parent of the range's own greens.
    engine::SceneObject* greens = nullptr;
    GreensDetectService* greensDetect = nullptr;
    engine::SceneObject* pin = nullptr;
    engine::SceneObject* drivingPin = nullptr;
    PinView* pinView = nullptr;
    RangeMarkers* rangeMarkers = nullptr;
    DashedCenterLine* centerLine = nullptr;
    DistanceLineManager* distanceLine = nullptr;
    GolfPcEnvironmentController* graphics = nullptr;
    SkyRenderer* sky = nullptr;
    engine::SceneObject* detailedTrees = nullptr;
    engine::SceneObject* meshTrees = nullptr;
    engine::SceneObject* optimizedTrees = nullptr;
};

/// Builds the driving range's look into the scene being built: ground with rough, striped fairway
/// and tee area on the layer "Driving Range Environment" (its texture's alpha marks the greens),
/// target greens, the flag tagged "FalgGreen", the tee box and mat, distance boards at 50 to 350,
/// the dashed centre line and the distance line (both hidden until a mode shows them), the sky
/// dome, sun and fog, three sets of trees, and the range camera behind the tee with its zoom,
/// post-effects and golf camera. The scene starts at the desktop's maximum graphics level.
class RangeEnvironmentBuilder
{
  public:
    RangeEnvironmentBuilder() = delete;

    static constexpr int kEnvironmentLayer = 9;
    /// The camera's place behind the tee: the static view's anchor.
    static constexpr engine::Vector3 kCameraStartPosition{118.5399f, 2.3f, -6.5f};
    static constexpr float kZoomDistance = 280.0f;

    /// Names the environment layer; then builds everything above.
    static RangeEnvironment Build();

    /// The zoom over the normalised distance to the ball: none close by, a third of the way at
    /// half the zoom distance, 60 % at the zoom distance and beyond.
    [[nodiscard]] static engine::FloatCurve ZoomCurve();
    /// Tracer widths the range gives the tracer manager: the 45-degree camera's width for a resting
    /// ball without a saved path, and the fixed follow and downrange widths.
    static void ApplyTracerWidthCurves(TracerManager& tracers);
};

} // namespace simulation
