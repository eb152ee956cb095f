#include "data/ChallengeRecords.h"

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

} // namespace data
