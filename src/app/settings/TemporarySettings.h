#pragma once

#include "app/settings/UserChallengeSettings.h"

namespace app
{

/// The challenge settings of this process: made once, never stored, back to these defaults after
/// a restart.
class TemporarySettings
{
  public:
    using S = UserChallengeSettings;

    app::ClosestToPinChallengeSettings ClosestToPinChallengeSettings{S::eShotsPerRound::Three, S::eScoreMode::TopScore,
                                                                     155};
    app::TargetPracticeChallengeSettings TargetPracticeChallengeSettings{
        S::eShotsPerRound::Three, S::eScoreMode::Cumulative, 155,
        app::TargetPracticeChallengeSettings::eTargetSize::Easy};
    app::LongestDriveChallengeSettings LongestDriveChallengeSettings{
        S::eShotsPerRound::Three, S::eScoreMode::TopScore, app::LongestDriveChallengeSettings::eRangeWidth::Easy};
};

} // namespace app
