/*
 * Translates between slider positions and the enum values held by a challenge's settings. Getters
 * give exact positions, while setters split the range at 0.5 and so accept values in between. The
 * derived classes add their own distance, width or size, which callers read and write directly.
 */
#include "app/settings/UserChallengeSettings.h"

namespace app
{

UserChallengeSettings::UserChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode)
    : ShotsPerRound(shotsPerRound), ScoreMode(scoreMode)
{
}

float UserChallengeSettings::GetShotsPerRoundSwitchValue() const
{
    return ShotsPerRound == eShotsPerRound::Six ? 1.0f : 0.0f;
}

// Exactly 0.5 gives Three, since the test is strict.
void UserChallengeSettings::AssignShotsPerRound(float switchValue)
{
    ShotsPerRound = switchValue > 0.5f ? eShotsPerRound::Six : eShotsPerRound::Three;
}

// The -1 lies outside the slider's 0 to 1 and marks that no hand has been chosen yet.
float UserChallengeSettings::GetPlayerHandednessSwitchValue() const
{
    switch (PlayerHandedness)
    {
    case ePlayerHandedness::Righty:
        return 1.0f;
    case ePlayerHandedness::Lefty:
        return 0.0f;
    case ePlayerHandedness::None:
    default:
        return -1.0f;
    }
}

// Exactly 0.5 gives Righty here, while the other two setters choose their 0 side at that point.
// None cannot be set again through this method: passing back the -1 that the getter returns for it
// stores Lefty.
void UserChallengeSettings::AssignPlayerHandedness(float switchValue)
{
    PlayerHandedness = switchValue < 0.5f ? ePlayerHandedness::Lefty : ePlayerHandedness::Righty;
}

float UserChallengeSettings::GetScoreModeSwitchValue() const
{
    return ScoreMode == eScoreMode::Cumulative ? 1.0f : 0.0f;
}

bool UserChallengeSettings::IsTopScoreMode() const { return ScoreMode == eScoreMode::TopScore; }

// Exactly 0.5 gives TopScore. The values written by `GetScoreModeSwitchValue`, 0 and 1, come back
// as the same mode.
void UserChallengeSettings::AssignScoreMode(float switchValue)
{
    ScoreMode = switchValue > 0.5f ? eScoreMode::Cumulative : eScoreMode::TopScore;
}

// The distance is stored as given, with no range check, and stays in yards whatever units are
// displayed.
ClosestToPinChallengeSettings::ClosestToPinChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode,
                                                             int distanceToPin)
    : UserChallengeSettings(shotsPerRound, scoreMode), DistanceToPin(distanceToPin)
{
}

LongestDriveChallengeSettings::LongestDriveChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode,
                                                             eRangeWidth rangeWidth)
    : UserChallengeSettings(shotsPerRound, scoreMode), RangeWidth(rangeWidth)
{
}

// The common values go to the base class, which leaves handedness at None; the distance and size
// are kept as passed.
TargetPracticeChallengeSettings::TargetPracticeChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode,
                                                                 int distanceToBullseyeCenter, eTargetSize targetSize)
    : UserChallengeSettings(shotsPerRound, scoreMode), DistanceToBullseyeCenter(distanceToBullseyeCenter),
      TargetSize(targetSize)
{
}

} // namespace app
