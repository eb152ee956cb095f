#pragma once

namespace engine
{
class SceneManager;
}

namespace app
{

/// The first scene of a run: it carries the scheduler, the web request client and little else, so
/// the frame loop has something to run until the application's own scenes are registered.
class BootScene
{
  public:
    static constexpr const char* kName = "Boot";
    static constexpr int kBuildIndex = 99;

    BootScene() = delete;

    /// Registers the scene under "Boot" with build index 0.
    static void Register(engine::SceneManager& scenes);
};

} // namespace app
