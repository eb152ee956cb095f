#pragma once

#include <cstdint>

namespace app
{

/// Settings of a challenge game, kept in memory for the process. The three common values are
/// reached from outside through the switch operations, whose values are the positions 0 and 1 of
/// the challenge setup screen's sliders.
class UserChallengeSettings
{
  public:
    enum class eShotsPerRound : std::int32_t
    {
        Three = 0,
        Six = 1,
    };
    enum class ePlayerHandedness : std::int32_t
    {
        None = 0,
        Lefty = 1,
        Righty = 2,
    };
    enum class eScoreMode : std::int32_t
    {
        TopScore = 0,
        Cumulative = 1,
    };

    virtual ~UserChallengeSettings() = default;

    /// 1 for Six, else 0.
    [[nodiscard]] float GetShotsPerRoundSwitchValue() const;
    /// Six above 0.5, else Three.
    void AssignShotsPerRound(float switchValue);
    /// 1 for Righty, 0 for Lefty, -1 for None.
    [[nodiscard]] float GetPlayerHandednessSwitchValue() const;
    /// Lefty below 0.5, else Righty.
    void AssignPlayerHandedness(float switchValue);
    /// 1 for Cumulative, else 0.
    [[nodiscard]] float GetScoreModeSwitchValue() const;
    [[nodiscard]] bool IsTopScoreMode() const;
    /// Cumulative above 0.5, else TopScore.
    void AssignScoreMode(float switchValue);

  protected:
    /// Handedness starts at None.
    UserChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode);

    eShotsPerRound ShotsPerRound;
    ePlayerHandedness PlayerHandedness = ePlayerHandedness::None;
    eScoreMode ScoreMode;
};

class ClosestToPinChallengeSettings : public UserChallengeSettings
{
  public:
    ClosestToPinChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode, int distanceToPin);

    /// Yards.
    int DistanceToPin;
};

class LongestDriveChallengeSettings : public UserChallengeSettings
{
  public:
    enum class eRangeWidth : std::int32_t
    {
        Easy = 1,
        Medium = 2,
        Hard = 3,
    };

    LongestDriveChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode, eRangeWidth rangeWidth);

    eRangeWidth RangeWidth;
};

class TargetPracticeChallengeSettings : public UserChallengeSettings
{
  public:
    enum class eTargetSize : std::int32_t
    {
        Easy = 1,
        Medium = 2,
        Hard = 3,
    };

    TargetPracticeChallengeSettings(eShotsPerRound shotsPerRound, eScoreMode scoreMode, int distanceToBullseyeCenter,
                                    eTargetSize targetSize);

    /// Yards.
    int DistanceToBullseyeCenter;
    eTargetSize TargetSize;
};

} // namespace app
