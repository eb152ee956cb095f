/*
 * Makes the leaderboard's decisions as free functions that work on their arguments alone and keep
 * no state. They settle how stored challenges are queried and ranked, whether a stored entry is
 * the game just played, how a walk-up player's name is checked and shortened, and which rows of
 * the end board are tied.
 */
#include "games/challenges/leaderboard/LeaderboardRules.h"

#include "app/security/Validator.h"
#include "data/Activity.h"

#include <algorithm>
#include <cmath>

namespace games::challenges::leaderboard
{

namespace
{

using Aggregate = data::DatabaseManager::QueryAggregateFunc;
using simulation::GAME_RULES_TYPE;

// In UTF-8 every byte of a character after its first has the bits 10xxxxxx, so testing the top two
// bits finds character borders.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

/// The first character (code point) of a non-empty UTF-8 text.
std::string_view FirstCharacter(std::string_view text)
{
    std::size_t end = 1;
    while (end < text.size() && IsContinuationByte(text[end]))
        ++end;
    return text.substr(0, end);
}

// The text must not be empty, or the start index would wrap around. Steps back over continuation
// bytes, so a final two-byte letter is returned whole.
std::string_view LastCharacter(std::string_view text)
{
    std::size_t start = text.size() - 1;
    while (start > 0 && IsContinuationByte(text[start]))
        --start;
    return text.substr(start);
}

// The parts are views into the name and stay valid only as long as its text does.
std::vector<std::string_view> BlankSeparatedParts(std::string_view name)
{
    std::vector<std::string_view> parts;
    std::size_t position = 0;
    while (position < name.size())
    {
        const std::size_t blank = name.find(' ', position);
        const std::size_t end = blank == std::string_view::npos ? name.size() : blank;
        // Skips the empty part between two blanks: in "Ann  Lee" the second search starts on the
        // blank at 4 and finds it at once.
        if (end > position)
            parts.push_back(name.substr(position, end - position));
        position = end + 1;
    }
    return parts;
}

} // namespace

std::int32_t ChallengeSubType(GAME_RULES_TYPE rules)
{
    return static_cast<std::int32_t>(data::Activity::GetChallengesSubTypeForGameRulesType(rules));
}

Aggregate TopEightAggregate(GAME_RULES_TYPE rules, data::ChallengeScoringModes mode)
{
    // Tested before the rules because cumulative scoring sums the shots whatever the challenge.
    if (mode == data::ChallengeScoringModes::Cumulative)
        return Aggregate::SUM;
    switch (rules)
    {
    case GAME_RULES_TYPE::LongDrive:
        return Aggregate::MAX;
    case GAME_RULES_TYPE::ClosestToPin:
        return Aggregate::MIN;
    default:
        return Aggregate::SUM;
    }
}

bool IsDescending(GAME_RULES_TYPE rules) { return rules != GAME_RULES_TYPE::ClosestToPin; }

bool IsThisGamesEntry(float entryScore, const engine::DateTime& entryDate, float bestScore,
                      const engine::DateTime& gameDate)
{
    if (std::fabs(entryScore - bestScore) >= 0.0001f)
        return false;
    const double seconds = static_cast<double>(entryDate.Ticks() - gameDate.Ticks()) /
                           static_cast<double>(engine::DateTime::kTicksPerSecond);
    // The entry may be dated before or after the game: 9.5 seconds either way matches, exactly 10
    // does not.
    return std::fabs(seconds) < kSameGameSeconds;
}

std::string TopEightDateText(const engine::DateTime& date)
{
    return std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + "/" + std::to_string(date.Year());
}

// "Mary Ann Lee" gives "MA" and "Anna" gives "Aa"; letter case is kept and parts after the second
// are ignored.
std::string MakeShortName(std::string_view name)
{
    const std::vector<std::string_view> parts = BlankSeparatedParts(name);
    if (parts.empty())
        return {};
    if (parts.size() >= 2)
        return std::string(FirstCharacter(parts[0])) + std::string(FirstCharacter(parts[1]));
    const std::string_view first = FirstCharacter(parts[0]);
    // A part of one character is returned once, so "J" does not become "JJ".
    if (first.size() == parts[0].size())
        return std::string(first);
    return std::string(first) + std::string(LastCharacter(parts[0]));
}

bool IsEventNameStartable(std::string_view name, std::span<const std::string> rankedNames)
{
    if (name.empty() || !app::Validator::IsStringLatin(name))
        return false;
    // The comparison is exact, so "Ann" and "ann" count as different players.
    return std::none_of(rankedNames.begin(), rankedNames.end(),
                        [name](const std::string& taken) { return taken == name; });
}

EndBoard MakeEndBoard(std::span<const float> rankedScores, int rowCount)
{
    EndBoard board;
    const int rows = std::min(rowCount, static_cast<int>(rankedScores.size()));
    if (rows <= 0)
        return board;
    const float leader = rankedScores[0];
    for (int i = 0; i < rows; ++i)
    {
        EndBoardRow row;
        row.rank = i + 1;
        const float score = rankedScores[static_cast<std::size_t>(i)];
        // Tested before the tie, so two players without a score are cleared and do not make a
        // draw.
        if (score < 0.0f)
            row.cleared = true;
        // Exactly level, not within the ranking's tolerance: 8.1 and 8.10004 still name a winner.
        else if (i > 0 && score == leader)
        {
            row.tiedWithLeader = true;
            if (i == 1)
            {
                // The leader's row was stored in the first pass, so it is marked in the board,
                // while the current row is still local.
                board.rows[0].tiedWithLeader = true;
                board.isDraw = true;
            }
        }
        board.rows.push_back(row);
    }
    return board;
}

} // namespace games::challenges::leaderboard
