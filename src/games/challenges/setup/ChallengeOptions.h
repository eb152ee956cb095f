#pragma once

#include "app/screens/UIScreen.h"
#include "data/ChallengeRecords.h"
#include "engine/core/Object.h"
#include "games/challenges/ChallengePlayer.h"
#include "games/challenges/ChallengeScoring.h"
#include "games/challenges/ChallengeSession.h"
#include "games/challenges/ChallengesTurnModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class InputField;
class SceneObject;
class Text;
class Toggle;
} // namespace engine

namespace app
{
class CustomSwitch;
}

namespace hud
{
class GameUIHolder;
}

namespace games::challenges
{

class ChallengePlayersSelectionView;
class ChallengeSettingsContainer;
class CommonChallengeButtonsState;

/// The setup wizard of a challenge, shown on the range before the game: the kind of game (single
/// player, two to six players, or an event), the players and their handedness, and the settings
/// of the chosen challenge. Start hands the results to the range through `OnGameStartedCallback`;
/// the range then reads them through the getters. Main thread only.
class ChallengeOptions final : public engine::Cloneable<ChallengeOptions, app::UIScreen>
{
  public:
    /// The most players of a multi-player game.
    static constexpr int MaxPlayersNumber = 6;

    /// Builds the wizard with all its panels under `parent` (stretched over it), switched off.
    static ChallengeOptions& Build(engine::SceneObject& parent);

    /// Raised with true when Start is pressed, after the results are stored and the panels hidden.
    std::function<void(bool)> OnGameStartedCallback;
    /// Raised by the exit button after the game model is marked shut down.
    std::function<void()> OnExitSessionCallback;

    /// Keeps the range's objects, readies the six settings panels and the player selection, shows
    /// the header of the current challenge and builds the panel lists.
    void InitialSetUp(hud::GameUIHolder* gameUiHolder, simulation::GameTypeModel* gameTypeModel,
                      simulation::GameModel* gameModel);
    /// Back to the choice panel for a new setup.
    void NewGame();

    void DoSPGameOptions();
    void DoMPGameOptions();
    void DoEventGameOptions();
    void NextPage();
    void PreviousPage();
    void OnStartGameBtnClick();
    /// Marks the game as shut down; the range leaves through its own shutdown.
    void ExitSession();
    void OnChangedInputField(const std::string& text);

    /// Operations the layout may bind.
    void ClearPanelList();
    void Reset();
    void SettingsToToggles();

    // ---- Results -----------------------------------------------------------------------------
    [[nodiscard]] TurnOrderTypes GetTurnOrderType() const;
    [[nodiscard]] data::ChallengeScoringModes GetScoringMode() const;
    [[nodiscard]] std::string GetEventName() const;
    [[nodiscard]] bool IsEventEmailRequired() const;
    [[nodiscard]] const std::vector<ChallengePlayer>& Players() const { return _challengePlayers; }
    /// Fairway width of long drive in yards (100, 75 or 50).
    [[nodiscard]] int GetDifficultyLongDrive() const { return _longDriveDifficulty; }
    [[nodiscard]] TARGET_DIFFICULTY GetDifficultyTarget() const { return _targetDifficulty; }
    /// Whole yards.
    [[nodiscard]] int GetYardsToPin() const { return _yardsToPin; }
    [[nodiscard]] int GetNumberOfRounds() const { return _numberOfRounds; }
    [[nodiscard]] simulation::GAME_TYPE GameType() const { return _gameType; }
    /// The results as the challenge session takes them: players numbered from 0 in slot order,
    /// the distance 0 for long drive.
    [[nodiscard]] ChallengeSessionSetup SessionSetup() const;

    // ---- State shown (for the range, the driver and tests) -------------------------------------
    [[nodiscard]] int PanelIterator() const { return _panelListIterator; }
    /// The panel now shown, or null before a kind of game is chosen and the lists are built.
    [[nodiscard]] engine::SceneObject* ShownPanel() const;
    [[nodiscard]] ChallengePlayersSelectionView* PlayerSelection() const { return _playerSelection.Get(); }
    [[nodiscard]] CommonChallengeButtonsState* Buttons() const { return _commonBtnsState.Get(); }
    /// The settings panel that Start reads for the current kind of game and challenge; null for
    /// a game type without settings.
    [[nodiscard]] ChallengeSettingsContainer* CurrentSettings() const;
    [[nodiscard]] engine::SceneObject* EventNameAlert() const { return _alertEventNameMessage.Get(); }
    [[nodiscard]] app::CustomSwitch* HandednessSwitch(int row) const;

  protected:
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    using PanelList = std::vector<engine::Ref<engine::SceneObject>>;

    void SetUpPanelList();
    [[nodiscard]] PanelList& CurrentList();
    [[nodiscard]] const PanelList& CurrentList() const;
    [[nodiscard]] ChallengeSettingsContainer* SettingsFor(bool multi) const;
    void ShowPanelAt(int index);
    void UpdateButtons(bool setCaption);
    [[nodiscard]] bool MultiPlayerCheck();
    void UpdatePlayerHandedness();
    void SetUpGame(simulation::GAME_TYPE gameType);
    void SetUpLongDrive(int rounds, int difficulty, bool consecutive, bool topScore);
    void SetUpTargetPractice(int rounds, int difficulty, int distanceYards, bool consecutive, bool topScore);
    void SetUpClosestToPin(int rounds, int distanceYards, bool consecutive, bool topScore);
    void StartGame();
    [[nodiscard]] simulation::GAME_RULES_TYPE SelectedRules() const;

    simulation::GAME_TYPE _gameType = simulation::GAME_TYPE::SINGLE_PLAYER;
    PanelList _panelListSP;
    PanelList _panelListMP;
    PanelList _panelListEvent;
    int _panelListIterator = 0;

    engine::Ref<engine::SceneObject> _playerSelectPanel;
    engine::Ref<engine::SceneObject> _numPlayersPanel;
    engine::Ref<engine::SceneObject> _handnessPanel;
    engine::Ref<engine::SceneObject> _eventNamePanel;

    engine::Ref<ChallengeSettingsContainer> _closestToPinSetting;
    engine::Ref<ChallengeSettingsContainer> _longDriveSettings;
    engine::Ref<ChallengeSettingsContainer> _targetPracticeSettings;
    engine::Ref<ChallengeSettingsContainer> _closestToPinSettingMulti;
    engine::Ref<ChallengeSettingsContainer> _longDriveSettingsMulti;
    engine::Ref<ChallengeSettingsContainer> _targetPracticeSettingsMulti;

    engine::Ref<engine::InputField> _inputFieldEventName;
    engine::Ref<engine::Toggle> _toggleEventEmail;
    engine::Ref<engine::SceneObject> _closestToPinHeader;
    engine::Ref<engine::SceneObject> _longDriveHeader;
    engine::Ref<engine::SceneObject> _targetPracticeHeader;
    std::array<engine::Ref<engine::Text>, MaxPlayersNumber> _handednessPlayerNames;
    std::array<engine::Ref<app::CustomSwitch>, MaxPlayersNumber> _customHandednessSwitches;
    engine::Ref<CommonChallengeButtonsState> _commonBtnsState;
    engine::Ref<engine::SceneObject> _anchors;
    engine::Ref<engine::SceneObject> _alertEventNameMessage;
    engine::Ref<ChallengePlayersSelectionView> _playerSelection;

    int _yardsToPin = 150;
    int _numberOfRounds = 3;
    int _longDriveDifficulty = static_cast<int>(LONGDRIVE_DIFFICULTY::EASY);
    TARGET_DIFFICULTY _targetDifficulty = TARGET_DIFFICULTY::EASY;
    std::vector<ChallengePlayer> _challengePlayers;
    bool _isShotOrderConsecutive = false;
    bool _isScoringModeTopScore = true;

    hud::GameUIHolder* _gameUiHolder = nullptr;
    simulation::GameTypeModel* _gameTypeModel = nullptr;
    simulation::GameModel* _gameModel = nullptr;
};

} // namespace games::challenges
