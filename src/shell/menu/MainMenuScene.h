#pragma once

namespace engine
{
class SceneManager;
}

namespace app
{

/// The main-menu scene "MainNew". First form: the menu's flight model and its composition root;
/// the menu's screens join it with the screen navigation.
class MainMenuScene
{
  public:
    static constexpr const char* kName = "MainNew";
    static constexpr int kBuildIndex = 1;

    MainMenuScene() = delete;

    /// Registers the scene; a second call does nothing.
    static void Register(engine::SceneManager& scenes);
    /// Times the scene was built in this process.
    [[nodiscard]] static int TimesBuilt();
};

} // namespace app
