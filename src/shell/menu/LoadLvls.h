#pragma once

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "simulation/game/models/GameTypeModel.h"

#include <string>

namespace engine
{
class SceneObject;
class Text;
} // namespace engine

namespace app
{

/// The main menu's way into the range: each mode button records its game-rules type and, with a
/// connected launch monitor, loads the range behind the loading view; without one it shows the
/// connectivity warning for 5 seconds.
class LoadLvls : public engine::Cloneable<LoadLvls>
{
  public:
    static constexpr const char* SplashLevelName = "SplashSceneNew";
    static constexpr const char* MainMenuLevelName = "MainNew";
    static constexpr const char* GameLevelName = "RidadazAzedeZeravi";
    static constexpr const char* kConnectivityWarning = "Please Verify Device Connectivity";
    /// The warning's text key; the log keeps the English words.
    static constexpr const char* kConnectivityWarningKey = "Dashboard_VerifyDeviceConnectivity";
    static constexpr float kLoadingSeconds = 3.0f;
    static constexpr float kWarningSeconds = 5.0f;

    /// The connectivity warning's text; set in the scene.
    engine::Ref<engine::Text> _dashboardUserFeedback;

    void LoadPracticeLevel() { Start(simulation::GAME_RULES_TYPE::Practice); }
    void LoadLongDrivChallenge() { Start(simulation::GAME_RULES_TYPE::LongDrive); }
    void LoadClosestToPinChallenge() { Start(simulation::GAME_RULES_TYPE::ClosestToPin); }
    void LoadTargetPracticeChallenge() { Start(simulation::GAME_RULES_TYPE::Bullseye); }
    void LoadSkillsAssessment() { Start(simulation::GAME_RULES_TYPE::SkillsAssessment); }
    void LoadBagMapping() { Start(simulation::GAME_RULES_TYPE::BagMapping); }
    void LoadWedgeMatrix() { Start(simulation::GAME_RULES_TYPE::WedgeMatrix); }

    /// Hands the chosen type to the range and loads it.
    void LoadLevel();
    /// Clears the overlays, then loads `name` behind the loading view for 3 seconds.
    static void Load(const std::string& name);
    /// Shows the warning for 5 seconds of game time; a second call restarts the 5 seconds.
    void ShowDeviceConnectivityWarning();

    [[nodiscard]] simulation::GAME_RULES_TYPE SelectedGameType() const { return _selectedGameType; }

  private:
    void Start(simulation::GAME_RULES_TYPE type);
    engine::Routine HideObjectThrough(float seconds, engine::Ref<engine::SceneObject> object);

    simulation::GAME_RULES_TYPE _selectedGameType = simulation::GAME_RULES_TYPE::None;
};

} // namespace app
