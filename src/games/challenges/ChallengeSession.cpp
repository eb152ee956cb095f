/*
 * Runs a challenge from setup to winners by keeping the player list, the turn model and the score
 * card in step. A caller starts the session, then for each shot records the score and ends the
 * turn; the winners are read from the ranking that recording a score leaves on the card. The turn
 * model counts players and rounds from 1 while the list and card count from 0, so 1 is subtracted
 * wherever a turn is used as an index.
 */
#include "games/challenges/ChallengeSession.h"

#include <cassert>

namespace games::challenges
{

POINTS_TYPE ChallengeSession::PointsTypeFor(simulation::GAME_RULES_TYPE rules)
{
    switch (rules)
    {
    case simulation::GAME_RULES_TYPE::ClosestToPin:
        return POINTS_TYPE::INCHES;
    case simulation::GAME_RULES_TYPE::Bullseye:
        return POINTS_TYPE::POINTS;
    default:
        return POINTS_TYPE::YARDS;
    }
}

bool ChallengeSession::IsDescending(simulation::GAME_RULES_TYPE rules)
{
    return rules != simulation::GAME_RULES_TYPE::ClosestToPin;
}

data::ChallengeScoringModes ChallengeSession::EffectiveScoringMode(simulation::GAME_RULES_TYPE rules,
                                                                   data::ChallengeScoringModes chosen)
{
    return rules == simulation::GAME_RULES_TYPE::Bullseye ? data::ChallengeScoringModes::Cumulative : chosen;
}

void ChallengeSession::Start(const ChallengeSessionSetup& setup)
{
    assert(simulation::IsChallengeMode(setup.rules) && "A challenge session needs a challenge rules type.");
    _setup = setup;
    _setup.scoringMode = EffectiveScoringMode(setup.rules, setup.scoringMode);
    // Events play every player's rounds in one go.
    if (_setup.playersType == simulation::GAME_TYPE::EVENT)
    {
        _setup.order = TurnOrderTypes::Consecutive;
        _setup.players.clear();
    }
    // The same limit as the clamp in the turn model: of 8 players the first 6 stay, so nobody is
    // on the card without ever getting a turn.
    if (_setup.players.size() > static_cast<std::size_t>(ChallengesTurnModel::kMaxPlayers))
    {
        _setup.players.erase(_setup.players.begin() + ChallengesTurnModel::kMaxPlayers, _setup.players.end());
    }
    _players = _setup.players;
    _turns.Init(_setup.order, static_cast<int>(_players.size()), _setup.rounds);
    _card.SetUp(_setup.rounds, _players, PointsTypeFor(_setup.rules),
                _setup.rules == simulation::GAME_RULES_TYPE::LongDrive ? 0.0f : _setup.distanceToPinYards);
}

// Start emptied the setup's list for an event, so a repeated event begins without players and
// counts as complete until AddEventPlayer runs.
void ChallengeSession::Repeat()
{
    _players = _setup.players;
    _turns.Init(_setup.order, static_cast<int>(_players.size()), _setup.rounds);
    _card.ResetLeaderboard();
}

// The index is the list size before the append, so the first event player gets 0. The returned
// reference points into the player list and dangles once a later append reallocates it.
const simulation::PLAYER& ChallengeSession::AddEventPlayer(const std::string& name, const std::string& shortName,
                                                            bool isLefty, const std::string& eventEmail)
{
    _players.emplace_back(static_cast<int>(_players.size()), name, shortName, isLefty, eventEmail, engine::Color(),
                          false, nullptr);
    _card.AddNewPlayer(_players.back());
    _turns.AddNewPlayer();
    return _players.back();
}

const simulation::PLAYER* ChallengeSession::CurrentPlayer() const
{
    const int index = _turns.CurrentPlayer - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= _players.size())
    {
        return nullptr;
    }
    return &_players[static_cast<std::size_t>(index)];
}

void ChallengeSession::RecordScore(float score)
{
    if (_turns.Complete)
    {
        return;
    }
    // The position comes from the turn still running, so the score must be recorded before
    // EndTurn: player 3 in round 2 is written at round index 1, player index 2.
    _card.AddTrackSheetScore(_turns.CurrentRound - 1, _turns.CurrentPlayer - 1, score);
    _card.CreateFinalResultsByScore(IsDescending(_setup.rules), PointsTypeFor(_setup.rules), _setup.scoringMode);
}

bool ChallengeSession::EndTurn()
{
    // NextTurn does not test Complete itself; without this check a finished alternate game would
    // move on from player 1 to player 2.
    if (!_turns.Complete)
    {
        _turns.NextTurn();
    }
    return _turns.Complete;
}

std::vector<simulation::PLAYER> ChallengeSession::Winners() const
{
    std::vector<simulation::PLAYER> winners;
    const std::vector<simulation::PLAYER>& ranked = _card.RankedPlayers();
    if (ranked.empty() || !_card.SortedPlayerScores())
    {
        return winners;
    }
    const float best = _card.GetHighestScoreByPlayer(ranked.front().Index(), _setup.scoringMode);
    for (const simulation::PLAYER& player : ranked)
    {
        // A player without a valid score is skipped, so someone who has not scored yet cannot
        // share a draw.
        if (_card.GetPlayerValidScoresAmount(player.Index()) > 0 &&
            IsSameScoreLevel(_card.GetHighestScoreByPlayer(player.Index(), _setup.scoringMode), best))
        {
            winners.push_back(player);
        }
    }
    return winners;
}

} // namespace games::challenges
