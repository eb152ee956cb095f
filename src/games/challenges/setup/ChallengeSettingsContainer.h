#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace app
{
class ClosestToPinChallengeSettings;
class CustomDifficultyToggle;
class CustomSwitch;
class LongestDriveChallengeSettings;
class SliderToggle;
class TargetPracticeChallengeSettings;
class UserChallengeSettings;
} // namespace app

namespace engine
{
class ToggleGroup;
}

namespace hud
{
class DistanceSlider;
}

namespace simulation
{
class GameModel;
class GameTypeModel;
} // namespace simulation

namespace games::challenges
{

class ShotOrderSelectionView;

/// One settings page of the challenge setup: rounds, handedness, shot order, scoring, distance and
/// difficulty, each only where the page's challenge has it. Each time the page is shown it takes
/// the settings last chosen for its challenge in this run; each change is remembered at once.
/// Distances are remembered in whole yards; the slider shows the user's unit.
class ChallengeSettingsContainer final : public engine::Cloneable<ChallengeSettingsContainer>
{
  public:
    static constexpr int DefRoundsNumber = 3;
    static constexpr int MaxRoundsNumber = 6;

    engine::Ref<app::SliderToggle> _roundsNumberSwitch;
    engine::Ref<app::CustomSwitch> _playerHandednessSwitch;
    engine::Ref<app::SliderToggle> _shotOrderSwitch;
    engine::Ref<app::SliderToggle> _scoringModeSwitch;
    engine::Ref<hud::DistanceSlider> _distanceSlider;
    std::vector<engine::Ref<app::CustomDifficultyToggle>> _difficultyTogglesArray;
    engine::Ref<ShotOrderSelectionView> _shotOrderSelectionView;

    void Init(simulation::GameTypeModel* gameTypeModel, simulation::GameModel* gameModel);

    /// Whole yards.
    [[nodiscard]] int GetDistance() const { return _distanceInYds; }
    /// 1 to 3.
    [[nodiscard]] int GetDifficulty() const { return _difficulty; }
    [[nodiscard]] int GetRoundsNumber() const { return _roundsNumber; }
    [[nodiscard]] bool IsPlayerLefty() const { return _isLefty; }
    [[nodiscard]] bool IsShotOrderConsecutive() const { return _isConsecutiveShotOrder; }
    [[nodiscard]] bool IsScoringModeTopScore() const { return _isTopScoreMode; }

    /// Slider position of a remembered yard distance (metres when metric distances are on).
    [[nodiscard]] static float YardsToSliderValue(int yards, bool metres);
    /// Whole yards of a slider position.
    [[nodiscard]] static int SliderValueToYards(float value, bool metres);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void ShowDistance(bool metres);
    void ShowRounds();
    void ShowHandedness();
    void ShowShotOrder();
    void ShowScoring();
    void ShowDifficulty();
    void Subscribe();
    void Unsubscribe();

    void OnDistanceChanged(int sliderDistance);
    void OnRoundsChanged(float value);
    void OnHandednessChanged(float value);
    void OnShotOrderChanged(float value);
    void OnScoringChanged(float value);
    void OnDifficultyChanged();

    [[nodiscard]] app::UserChallengeSettings* CurrentSettings() const;
    [[nodiscard]] bool IsEvent() const;

    int _difficulty = 1;
    int _roundsNumber = DefRoundsNumber;
    bool _isConsecutiveShotOrder = false;
    bool _isTopScoreMode = true;
    int _distanceInYds = 0;
    bool _isLefty = false;
    bool _metres = false;
    /// Set while the page writes its own controls, so their handlers change nothing remembered.
    bool _applying = false;
    engine::Ref<engine::ToggleGroup> _difficultyTogglesGroup;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
    app::ClosestToPinChallengeSettings* _closestToPinSettings = nullptr;
    app::TargetPracticeChallengeSettings* _targetPracticeSettings = nullptr;
    app::LongestDriveChallengeSettings* _longestDriveSettings = nullptr;
    engine::SubscriptionId _sliderSubscription = 0;
    std::vector<std::pair<engine::Ref<app::SliderToggle>, engine::SubscriptionId>> _switchSubscriptions;
    std::vector<std::pair<engine::Ref<app::CustomDifficultyToggle>, engine::SubscriptionId>> _toggleSubscriptions;
};

} // namespace games::challenges
