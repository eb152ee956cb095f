#pragma once

#include "data/ChallengeRecords.h"
#include "games/challenges/CGameScoreCard.h"
#include "games/challenges/ChallengesTurnModel.h"
#include "simulation/game/models/GameModel.h"
#include "simulation/game/models/GameTypeModel.h"

#include <string>
#include <vector>

namespace games::challenges
{

/// The setup of one challenge game.
struct ChallengeSessionSetup
{
    simulation::GAME_RULES_TYPE rules = simulation::GAME_RULES_TYPE::LongDrive;
    simulation::GAME_TYPE playersType = simulation::GAME_TYPE::SINGLE_PLAYER;
    TurnOrderTypes order = TurnOrderTypes::Alternate;
    data::ChallengeScoringModes scoringMode = data::ChallengeScoringModes::TopScore;
    int rounds = 3;
    /// Yards; 0 for long drive.
    float distanceToPinYards = 0.0f;
    /// Empty for an event, which gains its players one by one.
    std::vector<simulation::PLAYER> players;
};

/// The turn and score side of a running challenge, free of scene and screens: whose turn it is,
/// the score card, and the ranking after each shot. The range's controllers drive it; storage is
/// `ChallengeStorage`. Main thread only.
class ChallengeSession
{
  public:
    /// Starts a game: the turn model, the card (with the type's points type) and the players.
    void Start(const ChallengeSessionSetup& setup);
    /// The same players and setup again from the first turn (repeat challenge).
    void Repeat();
    /// Appends an event player, who is on turn next.
    const simulation::PLAYER& AddEventPlayer(const std::string& name, const std::string& shortName, bool isLefty,
                                             const std::string& eventEmail);

    /// Writes the current turn's score into the card and ranks it as the leaderboard shows it.
    void RecordScore(float score);
    /// Ends the current turn; true once every turn has been played.
    bool EndTurn();

    [[nodiscard]] bool IsComplete() const { return _turns.Complete; }
    /// The player on turn, or null when the game has no players.
    [[nodiscard]] const simulation::PLAYER* CurrentPlayer() const;
    [[nodiscard]] const ChallengesTurnModel& Turns() const { return _turns; }
    [[nodiscard]] const CGameScoreCard& ScoreCard() const { return _card; }
    /// The card the leaderboard ranks and fills.
    [[nodiscard]] CGameScoreCard& MutableScoreCard() { return _card; }
    [[nodiscard]] const ChallengeSessionSetup& Setup() const { return _setup; }
    [[nodiscard]] const std::vector<simulation::PLAYER>& Players() const { return _players; }

    /// The type's points type and ranking direction: long drive yards, higher better; closest to
    /// the pin inches, lower better; target practice points, higher better.
    [[nodiscard]] static POINTS_TYPE PointsTypeFor(simulation::GAME_RULES_TYPE rules);
    [[nodiscard]] static bool IsDescending(simulation::GAME_RULES_TYPE rules);
    /// Target practice always counts the sum of its shots.
    [[nodiscard]] static data::ChallengeScoringModes EffectiveScoringMode(simulation::GAME_RULES_TYPE rules,
                                                                          data::ChallengeScoringModes chosen);

    /// The ranking's winners: every player level with the best player (more than one is a draw).
    [[nodiscard]] std::vector<simulation::PLAYER> Winners() const;

  private:
    ChallengeSessionSetup _setup;
    std::vector<simulation::PLAYER> _players;
    ChallengesTurnModel _turns;
    CGameScoreCard _card;
};

} // namespace games::challenges
