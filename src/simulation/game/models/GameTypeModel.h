#pragma once

#include <cstdint>
#include <string_view>

namespace simulation
{

/// The rules of the game played on the range. 2 to 4 are the challenges, 5 to 7 the improvement modes.
enum class GAME_RULES_TYPE : std::int32_t
{
    None = 0,
    Practice = 1,
    LongDrive = 2,
    ClosestToPin = 3,
    Bullseye = 4, // target practice
    SkillsAssessment = 5,
    BagMapping = 6,
    WedgeMatrix = 7,
};

/// The value's name as written in logs ("None", "Practice", ...).
[[nodiscard]] std::string_view ToString(GAME_RULES_TYPE type);

/// True for Skills Assessment, Bag Mapping and Wedge Matrix.
[[nodiscard]] constexpr bool IsImprovementMode(GAME_RULES_TYPE type)
{
    return type == GAME_RULES_TYPE::SkillsAssessment || type == GAME_RULES_TYPE::BagMapping ||
           type == GAME_RULES_TYPE::WedgeMatrix;
}

/// True for long drive, closest to pin and target practice.
[[nodiscard]] constexpr bool IsChallengeMode(GAME_RULES_TYPE type)
{
    return type == GAME_RULES_TYPE::LongDrive || type == GAME_RULES_TYPE::ClosestToPin ||
           type == GAME_RULES_TYPE::Bullseye;
}

/// The current mode of the range (one per range scene).
class GameTypeModel
{
  public:
    [[nodiscard]] GAME_RULES_TYPE CurrentGameType() const { return _currentGameType; }

    /// Every assignment is logged as "GameType " followed by the value's name.
    void SetCurrentGameType(GAME_RULES_TYPE type);

  private:
    GAME_RULES_TYPE _currentGameType = GAME_RULES_TYPE::None;
};

} // namespace simulation
