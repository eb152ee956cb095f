#pragma once

namespace engine
{
class SceneManager;
}

namespace app
{

/// The splash scene "SplashSceneNew": the brand, the version line, the start-up progress bar with
/// its percentage and the panel shown while the database is migrated, driven by `UISplashScene`.
class SplashScene
{
  public:
    static constexpr const char* kName = "SplashSceneNew";
    static constexpr int kBuildIndex = 0;

    SplashScene() = delete;

    /// Registers the scene; a second call does nothing.
    static void Register(engine::SceneManager& scenes);
};

} // namespace app
