#pragma once

#include "data/ChallengeRecords.h"
#include "games/challenges/ChallengePlayer.h"
#include "games/challenges/ChallengeScoring.h"
#include "games/challenges/ChallengeSession.h"
#include "simulation/game/CGameManager.h"
#include "simulation/game/IChallengeGame.h"

#include <memory>
#include <string>
#include <vector>

namespace hud
{
class PreAndPostShotPillView;
}

namespace simulation
{
class DistanceLineManager;
}

namespace games::challenges
{

class ChallengeGameType;
class ChallengeLeaderboard;
class ChallengeOptions;
class LeaderboardMenuView;
class MiniScoreBoardManager;
class NextPlayerPopUp;
class RoundsAndTurnsView;

/// What the setup screen chose for one challenge game.
struct ChallengeSetupChoice
{
    simulation::GAME_TYPE playersType = simulation::GAME_TYPE::SINGLE_PLAYER;
    TurnOrderTypes order = TurnOrderTypes::Alternate;
    data::ChallengeScoringModes scoringMode = data::ChallengeScoringModes::TopScore;
    int rounds = 3;
    /// Whole yards; not used by long drive.
    int yardsToPin = 150;
    /// The fairway width in the display unit: 100, 75 or 50.
    int longDriveWidth = static_cast<int>(LONGDRIVE_DIFFICULTY::EASY);
    TARGET_DIFFICULTY targetDifficulty = TARGET_DIFFICULTY::EASY;
    std::string eventName;
    bool eventEmailRequired = false;
    /// Multi-player games only.
    std::vector<ChallengePlayer> players;
    /// The single player's handedness.
    bool singlePlayerLefty = false;

    /// The choice the setup screen holds now.
    [[nodiscard]] static ChallengeSetupChoice From(const ChallengeOptions& options, bool singlePlayerLefty);
};

/// The session controller of a challenge on the range: it shows the setup screen, runs the mode
/// setup, the tee, shot and post-shot steps of each turn through the current type, keeps the
/// scores (in the shot rows of a signed-in user, else in memory), shows the HUD pieces and the
/// leaderboard, and offers new, repeat and exit when the game is over. One per range scene with
/// a challenge; main thread only.
class ChallengesGameController final : public simulation::IChallengeGame
{
  public:
    using Collaborators = simulation::CGameManager::Collaborators;

    ChallengesGameController(simulation::CGameManager& gameManager, const Collaborators& collaborators);
    ~ChallengesGameController() override;
    ChallengesGameController(const ChallengesGameController&) = delete;
    ChallengesGameController& operator=(const ChallengesGameController&) = delete;

    /// Receives the current type's object.
    void Init(std::unique_ptr<ChallengeGameType> type);

    // The range loop's steps.
    void SetUp() override;
    [[nodiscard]] bool PrepareTee() override;
    [[nodiscard]] bool TakeShot() override;
    void PostShot() override;
    void SetNextTurn() override;
    [[nodiscard]] bool GameOver() override;
    void ResetGame() override;
    void RequestExitGame() override;
    void AddNewPlayer(const std::string& name, const std::string& shortName, bool isLefty, data::User* playerUser,
                      const engine::Color& playerColor, const std::string& eventEmail) override;
    void ShutDownCleanUp() override;

    /// The setup screen's start: keeps its choice, builds the rounds strip and lets the range
    /// run the mode setup.
    void OnGameStarted(bool started);

    /// Places the pin `yards` from the tee along the tee-to-pin line, on the ground.
    void MovePinToDistance(float yards);
    void DoPillPreShot();
    /// Writes the shot's score into the card at the current turn and ranks it.
    void RecordScore(float cardScore);
    /// Keeps the score of the shot just played (`storedScore` in the stored unit: yards, points).
    void UpdateChallengeScore(float storedScore);
    /// Ranks the card and fills the leaderboard up to the turn just played.
    void PopulateLeaderboard();

    /// The exit panel's actions.
    void NewGame();
    void RepeatGame();
    void ExitGame();
    /// The new-challenge steps: the challenge left, the game reset, the setup screen shown again.
    void ResetForNewGame();
    void ShowStartScreen();

    [[nodiscard]] const ChallengeSession& Session() const { return _session; }
    [[nodiscard]] const ChallengeSetupChoice& Choice() const { return _choice; }
    [[nodiscard]] simulation::GAME_RULES_TYPE Rules() const;
    [[nodiscard]] float DistanceToPinYards() const { return _distanceToPinYards; }
    [[nodiscard]] ChallengeGameType* Type() const { return _type.get(); }
    [[nodiscard]] const Collaborators& C() const { return _c; }
    [[nodiscard]] bool IsMetric() const;
    [[nodiscard]] bool IsMultiPlayer() const;
    [[nodiscard]] bool IsEvent() const;
    /// The range's record of the player on turn (with the club they chose), or null.
    [[nodiscard]] const simulation::PLAYER* GamePlayerOnTurn() const;

    [[nodiscard]] ChallengeOptions* Options() const;
    [[nodiscard]] ChallengeLeaderboard* Leaderboard() const;
    [[nodiscard]] LeaderboardMenuView* Menu() const;
    [[nodiscard]] MiniScoreBoardManager* MiniBoard() const;
    [[nodiscard]] RoundsAndTurnsView* RoundsStrip() const;
    [[nodiscard]] NextPlayerPopUp* PopUp() const { return _popUp; }
    [[nodiscard]] hud::PreAndPostShotPillView* Pill() const;
    [[nodiscard]] simulation::DistanceLineManager* DistanceLine() const { return _distanceLine; }
    [[nodiscard]] CGameScoreCard& Card() { return _session.MutableScoreCard(); }

    /// How often the controller disarmed the launch monitor (game over, new challenge, exit).
    [[nodiscard]] int DisarmCount() const { return _disarmCount; }

  private:
    /// The rounds strip and the leaderboard made ready for the game just chosen.
    void PrepareViewsForChoice();

    void DisarmBox();
    void ChallengeGameSetup();
    [[nodiscard]] std::vector<simulation::PLAYER> PlayersForSetup() const;
    void SetUpLeaderboard();
    void ResetChallengeUi();
    void ShowDials(bool show);
    [[nodiscard]] bool IsExitPanelOrLeaderboardOpen() const;

    simulation::CGameManager& _gameManager;
    Collaborators _c;
    std::unique_ptr<ChallengeGameType> _type;
    ChallengeSession _session;
    ChallengeSetupChoice _choice;
    bool _hasChoice = false;
    bool _stripBuilt = false;
    float _distanceToPinYards = 0.0f;
    NextPlayerPopUp* _popUp = nullptr;
    simulation::DistanceLineManager* _distanceLine = nullptr;
    int _disarmCount = 0;
    /// The end of this game was shown (the monitor disarmed once for it).
    bool _endShown = false;
};

} // namespace games::challenges
