#pragma once

namespace engine
{
class SceneManager;
}

namespace simulation
{

/// The driving-range scene "RidadazAzedeZeravi": the camera behind the tee, the ground, the ball
/// and shadow templates, the range's managers and views, and its composition root, which builds
/// the object graph when the scene wakes.
class RangeScene
{
  public:
    static constexpr const char* kName = "RidadazAzedeZeravi";
    static constexpr int kBuildIndex = 2;
    /// Where every ball is teed up (scene metres).
    static constexpr float kTeeX = 118.53995f;
    static constexpr float kTeeY = 0.06167692f;

    RangeScene() = delete;

    /// Registers the scene and the templates it uses; a second call does nothing.
    static void Register(engine::SceneManager& scenes);
};

} // namespace simulation
