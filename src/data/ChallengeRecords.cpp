/*
 * Interprets challenge data: it maps scoring-mode text to its enum value, matches a leaderboard
 * entry's rules to a numeric sub type, and reduces a list of shot scores to one result.
 */
#include "data/ChallengeRecords.h"

#include <algorithm>

namespace data
{

std::optional<ChallengeScoringModes> ParseChallengeScoringMode(std::string_view name)
{
    if (name == "TopScore")
        return ChallengeScoringModes::TopScore;
    if (name == "Cumulative")
        return ChallengeScoringModes::Cumulative;
    return std::nullopt;
}

bool ChallengeTopScore::IsEqualGameRuleType(std::int32_t challengeSubType) const
{
    using Rules = simulation::GAME_RULES_TYPE;
    switch (challengeSubType)
    {
    case 101: return GameRulesType == Rules::ClosestToPin;
    case 102: return GameRulesType == Rules::LongDrive;
    case 103: return GameRulesType == Rules::Bullseye;
    default: return false;
    }
}

float ChallengeHistoryData::GetBestScore(std::int32_t challengeType)
{
    constexpr std::int32_t kClosestToPin = 101;
    constexpr std::int32_t kLongestDrive = 102;
    constexpr std::int32_t kTargetPractice = 103;

    // The override stays in the object, so a later call with another sub type sums as well.
    if (challengeType == kTargetPractice)
        ScoringMode = ChallengeScoringModes::Cumulative;
    if (ScoringMode == ChallengeScoringModes::Cumulative)
    {
        float sum = 0.0f;
        for (const float score : AllShotScores)
        {
            // Negative scores are left out of the sum: 5, -1 and 3 give 8.
            if (score >= 0.0f)
                sum += score;
        }
        return sum;
    }
    // On an empty list the algorithms below would return the end iterator, which must not be
    // dereferenced.
    if (AllShotScores.empty())
        return 0.0f;
    if (challengeType == kLongestDrive)
        return *std::max_element(AllShotScores.begin(), AllShotScores.end());
    if (challengeType == kClosestToPin)
        return *std::min_element(AllShotScores.begin(), AllShotScores.end());
    return 0.0f;
}

} // namespace data
